// Makes docs/web.png: the page in headless Chromium, a drawn packet 0.6 s
// after its release, opened by its link from the single file.
// Usage: node web/screenshot.mjs   (after scripts/web.sh --build)
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(join(here, "package.json"))("puppeteer-core");
const page_ = pathToFileURL(join(here, "../build-web/zerthane.html")).href;
const output = join(here, "../docs/web.png");

const browser = await puppeteer.launch({
  executablePath: process.env.ZERTHANE_CHROMIUM ?? "/usr/bin/chromium", headless: "new", args: ["--no-sandbox"],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 567, height: 348 });
  await page.goto(`${page_}#spring-position=4&release=110,230&time=0.6&stopped`);
  await page.waitForSelector("body[data-ready]");
  await page.screenshot({ path: output });
  console.log(`wrote ${output}`);
} finally {
  await browser.close();
}
