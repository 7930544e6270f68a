// Makes the README's pictures of the page in headless Chromium, each opened
// by its link from the single file:
//   docs/web.png          the classic window, a drawn packet 0.6 s after its release
//   docs/web-laptop.png   the lesson layout on a 1366 x 768 laptop, the readouts and charts beside it
//   docs/web-phone.png    the lesson layout on a 390 x 844 phone by touch, the panes under it
// Usage: node web/screenshot.mjs   (after scripts/web.sh --build)
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(join(here, "package.json"))("puppeteer-core");
const page_ = pathToFileURL(join(here, "../build-web/zerthane.html")).href;
const docs = join(here, "../docs");

// A coherent packet a quarter period after its release at the left, held there.
const lessonLink = "#coherent-at=-1.5&time=0.4&stopped";
const pictures = [
  { file: "web.png", viewport: { width: 567, height: 348 }, link: "#spring-position=4&release=110,230&time=0.6&stopped" },
  { file: "web-laptop.png", viewport: { width: 1366, height: 768 }, link: lessonLink, lesson: true },
  { file: "web-phone.png", viewport: { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
    link: lessonLink },
];

const browser = await puppeteer.launch({
  executablePath: process.env.ZERTHANE_CHROMIUM ?? "/usr/bin/chromium", headless: "new",
  args: ["--no-sandbox", "--allow-file-access-from-files"],
});
try {
  for (const picture of pictures) {
    // A context of its own: no picture sees what another left in localStorage.
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    await page.setViewport(picture.viewport);
    await page.goto(`${page_}${picture.link}`);
    await page.waitForSelector("body[data-ready]");
    // A laptop with a mouse opens the classic window: the lesson layout is chosen, as Ctrl+L chooses it.
    if (picture.lesson && !(await page.evaluate(() => document.body.classList.contains("lesson")))) {
      await page.focus("#paint-box");
      await page.keyboard.down("Control");
      await page.keyboard.press("l");
      await page.keyboard.up("Control");
    }
    await page.evaluate(() => document.activeElement?.blur());
    // The charts' traces and the readouts settle on the next frames.
    await new Promise((done) => setTimeout(done, 500));
    const output = join(docs, picture.file);
    await page.screenshot({ path: output });
    console.log(`wrote ${output}`);
    await context.close();
  }
} finally {
  await browser.close();
}
