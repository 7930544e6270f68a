// Times the page in headless Chromium and prints medians; a measurement, not
// a test. The page marks each release (expansion, table and first frame) and
// each frame (clock step and composition) with performance.measure; this
// reads those marks after real mouse drags and a few seconds of playback.
// Usage: node bench.mjs [page URL]   (default: build-web/zerthane.html)
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(join(here, "package.json"))("puppeteer-core");
const url = process.argv[2] ?? pathToFileURL(join(here, "../build-web/zerthane.html")).href;

const Releases = 15;
const PlaySeconds = 3;
const PanelWidth = 159;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function measure(browser, width, height) {
  const page = await browser.newPage();
  await page.setViewport({ width: width + PanelWidth, height });
  await page.goto(url);
  await page.waitForSelector("body[data-ready]");
  const box = await (await page.$("#paint-box")).boundingBox();
  // Releases at (204, 247) with the defaults, held by "Stopped" so only the release is timed.
  await page.click("#stopped");
  for (let i = 0; i < Releases; ++i) {
    await page.mouse.move(box.x + 204.5, box.y + 247.5);
    await page.mouse.down();
    await page.mouse.up();
  }
  const releases = await page.evaluate(() =>
    performance.getEntriesByName("zerthane-release").map((entry) => entry.duration));
  // Then it plays.
  await page.click("#stopped");
  await new Promise((done) => setTimeout(done, PlaySeconds * 1000));
  const frames = await page.evaluate(() =>
    performance.getEntriesByName("zerthane-frame").map((entry) => entry.duration));
  await page.close();
  return { releases, frames };
}

// A packet playing in the phase view on a 3840 x 2160 area (a 4K screen):
// the whole frame (clock step, plan, drawing) and the drawing alone.
async function measurePhase(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 800 });
  await page.goto(`${url}#size=3840x2160&release=2600,1500&view=phase`);
  await page.waitForSelector("body[data-ready]");
  await new Promise((done) => setTimeout(done, PlaySeconds * 1000));
  const durations = (name) => page.evaluate((n) => performance.getEntriesByName(n).map((e) => e.duration), name);
  const frames = await durations("zerthane-frame");
  const draws = await durations("zerthane-draw");
  await page.close();
  return { frames, draws };
}

// The main thread's share of a core while a packet plays at a laptop's
// 1366 × 768, with the Analysis open or not: Chromium's own count of the
// time its tasks took, over the wall time of the playing.
async function mainThreadShare(browser, width, height, analysisOpen) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  await page.goto(`${url}#mass-position=3&spring-position=20&release=120,200`);
  await page.waitForSelector("body[data-ready]");
  if (analysisOpen) await page.keyboard.press("F2");
  const session = await page.target().createCDPSession();
  await session.send("Performance.enable");
  const taskSeconds = async () =>
    (await session.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "TaskDuration").value;
  await new Promise((done) => setTimeout(done, 1000));  // past the opening
  const [busyFrom, wallFrom] = [await taskSeconds(), performance.now()];
  await new Promise((done) => setTimeout(done, PlaySeconds * 1000));
  const [busyTo, wallTo] = [await taskSeconds(), performance.now()];
  await page.close();
  return (busyTo - busyFrom) / ((wallTo - wallFrom) / 1000);
}

const browser = await puppeteer.launch({
  executablePath: process.env.ZERTHANE_CHROMIUM ?? "/usr/bin/chromium",
  headless: "new",
  args: ["--no-sandbox"],
});
try {
  console.log(`page: ${url}`);
  for (const [width, height] of [[408, 348], [1441, 1000]]) {
    const { releases, frames } = await measure(browser, width, height);
    console.log(`${width} x ${height} area: release at (204, 247), defaults: median ${median(releases).toFixed(2)} ms ` +
                `(${releases.length} releases); frame: median ${median(frames).toFixed(3)} ms ` +
                `(${frames.length} frames in ${PlaySeconds} s)`);
  }
  const { frames, draws } = await measurePhase(browser);
  console.log(`3840 x 2160 area, phase view: frame median ${median(frames).toFixed(3)} ms, of which drawing ` +
              `${draws.length ? median(draws).toFixed(3) : "(not marked)"} ms (${frames.length} frames in ${PlaySeconds} s)`);
  for (const open of [false, true]) {
    const shares = [];
    for (let i = 0; i < 3; ++i) shares.push(await mainThreadShare(browser, 1366, 768, open));
    console.log(`1366 x 768 page, playing with the Analysis ${open ? "open" : "closed"}: main thread busy ` +
                `${(100 * median(shares)).toFixed(1)} % of a core (median of ${shares.length} runs of ${PlaySeconds} s)`);
  }
} finally {
  await browser.close();
}
