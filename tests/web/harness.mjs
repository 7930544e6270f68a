// What the browser edition's tests share: the built page, the desktop
// program's batch mode to compare with, headless Chromium through
// puppeteer-core, and reading curves out of pictures.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";

const repository = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(join(repository, "web/package.json"));
const puppeteer = require("puppeteer-core");

export const webBuild = process.env.ZERTHANE_WEB_BUILD ?? join(repository, "build-web");
export const desktopProgram = process.env.ZERTHANE_PROGRAM ?? join(repository, "build/app/zerthane");
export const singlePageUrl = pathToFileURL(join(webBuild, "zerthane.html")).href;

// The design-time window: a 408 x 348 drawing area beside the 159-px panel.
export const DesignViewport = { width: 567, height: 348 };

// ---- The desktop program

// Runs the batch mode with `args` and returns its PNG, CSV and printed lines.
export function desktopBatch(args) {
  const folder = mkdtempSync(join(tmpdir(), "zerthane-web-"));
  try {
    const png = join(folder, "frame.png");
    const csv = join(folder, "state.csv");
    const stdout = execFileSync(desktopProgram, [...args, "--png", png, "--csv", csv], {
      env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, stdio: ["ignore", "pipe", "pipe"], encoding: "utf8",
    });
    return { png: readFileSync(png), csv: readFileSync(csv, "utf8"), stdout };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The line the batch mode refuses `args` with (it must refuse them), without its
// "zerthane: --": "release: given more than once (give it once)".
export function desktopRefusal(args) {
  const folder = mkdtempSync(join(tmpdir(), "zerthane-web-"));
  try {
    const run = spawnSync(desktopProgram, [...args, "--csv", join(folder, "state.csv")], {
      env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, encoding: "utf8",
    });
    if (run.status !== 2) throw new Error(`the batch mode took ${args.join(" ")} (exit ${run.status})`);
    return run.stderr.trim().replace(/^zerthane: --/, "");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The desktop's Analysis readouts for a link's state (its `name=value` parts),
// as rows [label, value, unit] with the value's 17 digits read back.
export const desktopReadoutsProgram = process.env.ZERTHANE_READOUTS ?? join(repository, "build/tests/web/desktop_readouts");
export function desktopReadouts(link) {
  return readReadouts(execFileSync(desktopReadoutsProgram, link.split("&"), { encoding: "utf8" }));
}
export function readReadouts(text) {
  return text.trim().split("\n").map((line) => {
    const [label, value, unit] = line.split("\t");
    return [label, Number(value), unit];
  });
}

// The CSV's two tables: densities by column (1 ..) and coefficients by n.
export function readCsv(text) {
  const lines = text.split("\n").filter((line) => line && !line.startsWith("#"));
  const densities = [];
  const coefficients = [];
  let table = null;
  for (const line of lines) {
    if (line.startsWith("x_m,")) { table = densities; continue; }
    if (line.startsWith("n,")) { table = coefficients; continue; }
    const fields = line.split(",").map(Number);
    if (table === densities) densities.push(fields[1]);
    else if (table === coefficients) coefficients.push({ re: fields[1], im: fields[4] });
  }
  return { densities, coefficients };
}

// The CSV's '#' header: the basis share.
export function readCsvHeader(text) {
  return { basisShare: Number(/^# basis share: (\S+)/m.exec(text)[1]) };
}

// ---- The browser

export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.ZERTHANE_CHROMIUM ?? "/usr/bin/chromium",
    headless: "new",
    // As root Chromium runs only without its sandbox.
    args: ["--no-sandbox", "--disable-gpu", "--allow-file-access-from-files"],
  });
}

// Opens `url` and waits until the page has drawn its first frame. Every
// console message and page error is kept in `page.problems`, so a test can
// insist there was none.
export async function openPage(browser, url, viewport = DesignViewport) {
  // A context of its own: what one test's page remembers (localStorage) is
  // no other test's first visit.
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  const close = page.close.bind(page);
  page.close = async () => {
    await close();
    await context.close();
  };
  page.problems = [];
  page.on("console", (message) => {
    if (["error", "warning", "warn", "assert"].includes(message.type()))
      page.problems.push(`${message.type()}: ${message.text()}`);
  });
  page.on("pageerror", (error) => page.problems.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => page.problems.push(`request failed: ${request.url()}`));
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForSelector("body[data-ready]");
  return page;
}

// One browser for the test file that calls it, launched before its first
// test and closed after its last. `open(url, viewport)` is openPage in it;
// `withPage(url, viewport, body)` runs `body(page)` on a page of its own,
// insists the page logged no problem and closes it whatever happened.
export function testBrowser() {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser?.close(); });
  const open = (url, viewport) => openPage(browser, url, viewport);
  async function withPage(url, viewport, body) {
    const page = await open(url, viewport);
    try {
      await body(page);
      assert.deepEqual(page.problems, [], `console of ${url}`);
    } finally {
      await page.close();
    }
  }
  return { open, withPage };
}

// The drawing area's pixels: { width, height, data } with RGBA bytes.
export async function canvasPixels(page) {
  const { width, height, base64 } = await page.evaluate(async () => {
    // Read from a copy, so the page's own canvas is never read back.
    const canvas = document.getElementById("paint-box");
    const copy = new OffscreenCanvas(canvas.width, canvas.height);
    const context = copy.getContext("2d", { willReadFrequently: true });
    context.drawImage(canvas, 0, 0);
    const bytes = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  });
  return { width, height, data: Buffer.from(base64, "base64") };
}

// A PNG's pixels, decoded by the browser: { width, height, data }.
export async function decodePng(page, png) {
  const { width, height, base64 } = await page.evaluate(async (encoded) => {
    const blob = await (await fetch(`data:image/png;base64,${encoded}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const bytes = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, base64: btoa(text) };
  }, png.toString("base64"));
  return { width, height, data: Buffer.from(base64, "base64") };
}

// The density curve's pen is yellow; antialiased edges are darker yellow.
// A solid pixel is at least mostly covered; a visible one at least faintly.
function yellowAtLeast(data, index, level) {
  const r = data[index];
  const g = data[index + 1];
  const b = data[index + 2];
  return r >= level && g >= level && b < Math.min(r, g) / 2;
}
const isCurvePixel = (data, index) => yellowAtLeast(data, index, 160);
const isVisibleCurvePixel = (data, index) => yellowAtLeast(data, index, 96);

// The rows of a column whose pixels pass `isPixel`, from `fromRow` down.
function rowsWhere(image, column, isPixel, fromRow) {
  const rows = [];
  for (let row = fromRow; row < image.height; ++row)
    if (isPixel(image.data, (row * image.width + column) * 4)) rows.push(row);
  return rows;
}

// Where the page's curve (antialiased) and the desktop's (aliased) disagree
// by more than 1 px at the sampled columns: every row the desktop's curve
// covers must show the page's curve within 1 px, and every row the page's
// curve solidly covers must lie within 1 px of the desktop's. Rows above
// `fromRow` are not compared. The result lists the columns that disagree.
export function curveDifferences(shown, desktop, fromRow = 0, step = 3) {
  const near = (rows, row) => rows.some((other) => Math.abs(other - row) <= 1);
  const differences = [];
  for (const column of sampledColumns(shown.width, step)) {
    const desktopRows = rowsWhere(desktop, column, isCurvePixel, fromRow);
    const visible = rowsWhere(shown, column, isVisibleCurvePixel, fromRow);
    const solid = rowsWhere(shown, column, isCurvePixel, fromRow);
    const missing = desktopRows.filter((row) => !near(visible, row));
    const extra = solid.filter((row) => !near(desktopRows, row));
    // Both may lack the curve where it passes above the area.
    if ((desktopRows.length === 0) !== (solid.length === 0) || missing.length || extra.length)
      differences.push(`column ${column}: desktop rows ${span(desktopRows)}, page ${span(solid)} (faint ${span(visible)})`);
  }
  return differences;
}
const span = (rows) => (rows.length ? `${rows[0]}–${rows[rows.length - 1]}` : "none");

// The added curves' pens, told apart by the ratios of their channels (an
// antialiased edge is the same colour, darker): Re Ψ sky blue (86, 180, 233),
// Im Ψ orange (230, 159, 0).
export function isRealPartPixel(data, index) {
  const [r, g, b] = [data[index], data[index + 1], data[index + 2]];
  return b >= 96 && r < 0.55 * b && g > 0.6 * b && g < 0.95 * b;
}
export function isImaginaryPartPixel(data, index) {
  const [r, g, b] = [data[index], data[index + 1], data[index + 2]];
  return r >= 96 && b < 0.2 * r && g > 0.55 * r && g < 0.8 * r;
}

// The top and bottom rows of the curve in `column`, or null where it has none.
export function curveExtent(image, column, isPixel = isCurvePixel) {
  let top = null;
  let bottom = null;
  for (let row = 0; row < image.height; ++row) {
    if (!isPixel(image.data, (row * image.width + column) * 4)) continue;
    if (top === null) top = row;
    bottom = row;
  }
  return top === null ? null : { top, bottom };
}

// The first and last rows holding any of the curve's yellow, or null.
export function yellowRowSpan(image) {
  let first = null;
  let last = null;
  for (let row = 0; row < image.height; ++row)
    for (let column = 0; column < image.width; ++column)
      if (isCurvePixel(image.data, (row * image.width + column) * 4)) {
        if (first === null) first = row;
        last = row;
        break;
      }
  return first === null ? null : { first, last };
}

// The columns a frame samples at a column step: 1, 1 + step, … below the width.
export function sampledColumns(width, step = 3) {
  const columns = [];
  for (let column = 1; column < width; column += step) columns.push(column);
  return columns;
}

export async function waitFor(page, predicate, ...args) {
  await page.waitForFunction(predicate, { timeout: 10000 }, ...args);
}
