// Assembles the page from web/ and the engine built by emcmake:
//   <out>/site/        the static folder for any web server
//   <out>/zerthane.html one file with the styles, the scripts and the wasm
//                       (base64) inlined, which works opened from disk
// Usage: node build-page.mjs <engine build dir> <out dir>
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const source = dirname(fileURLToPath(import.meta.url));
const [engineDir, outDir] = process.argv.slice(2);
if (!engineDir || !outDir) {
  console.error("usage: node build-page.mjs <engine build dir> <out dir>");
  process.exit(2);
}

const site = join(outDir, "site");
mkdirSync(join(site, "src"), { recursive: true });
const pageFiles = ["index.html", "style.css", "src/drawing.js", "src/sound.js", "src/charts.js", "src/analysis.js",
                   "src/planes.js", "src/editor.js", "src/menu.js", "src/dialogs.js", "src/layout.js", "src/touch.js",
                   "src/page.js"];
for (const file of pageFiles) copyFileSync(join(source, file), join(site, file));
for (const file of ["zerthane-engine.js", "zerthane-engine.wasm"]) copyFileSync(join(engineDir, file), join(site, file));

// Inline text may not close its own element early.
const scriptText = (text) => text.replace(/<\/script/gi, "<\\/script");
const inlineSources = { "zerthane-engine.js": join(engineDir, "zerthane-engine-inline.js") };
let html = readFileSync(join(source, "index.html"), "utf8");
html = html.replace(/<link rel="stylesheet" href="([^"]+)">/g,
                    (_, href) => `<style>\n${readFileSync(join(source, href), "utf8")}</style>`);
html = html.replace(/<script src="([^"]+)"><\/script>/g, (_, src) => {
  const path = inlineSources[src] ?? join(source, src);
  return `<script>\n${scriptText(readFileSync(path, "utf8"))}\n</script>`;
});
if (/<(script|link)[^>]+(src|href)="(?!data:)/.test(html)) {
  console.error("build-page.mjs: zerthane.html still refers to a file");
  process.exit(1);
}
writeFileSync(join(outDir, "zerthane.html"), html);
console.log(`built ${site}/ and ${join(outDir, "zerthane.html")}`);
