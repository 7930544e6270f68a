// The drawing area at the screen's device pixels: at a device pixel ratio of
// 2 and 3 the canvas holds that many device pixels per CSS pixel and its
// curve is drawn at them (not CSS pixels blown up into blocks), while the
// mouse, the plotted columns, the readouts and the links stay in CSS pixels.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  DesignViewport, canvasPixels, decodePng, desktopBatch, readReadouts, sampledColumns, singlePageUrl, waitFor,
  testBrowser,
} from "./harness.mjs";

const { withPage } = testBrowser();

// The density's yellow pen, solidly covered.
const isCurve = (data, i) => data[i] >= 160 && data[i + 1] >= 160 && data[i + 2] < Math.min(data[i], data[i + 1]) / 2;

// The top row of the curve in each device column (−1 where none), from row `fromRow` down.
function curveTops(image, fromRow) {
  const tops = [];
  for (let x = 0; x < image.width; ++x) {
    let top = -1;
    for (let y = fromRow; y < image.height && top < 0; ++y) if (isCurve(image.data, (y * image.width + x) * 4)) top = y;
    tops.push(top);
  }
  return tops;
}

test("at device pixel ratios 2 and 3 the drawing area holds device pixels and draws its curve at them", async () => {
  const link = "release=204,247&time=0.3&stopped";
  let plain;
  await withPage(`${singlePageUrl}#${link}`, DesignViewport, async (page) => { plain = await canvasPixels(page); });
  const plainTops = curveTops(plain, 30);
  for (const ratio of [2, 3]) {
    await withPage(`${singlePageUrl}#${link}`, { ...DesignViewport, deviceScaleFactor: ratio }, async (page) => {
      const sizes = await page.$eval("#paint-box", (canvas) =>
        ({ backing: [canvas.width, canvas.height], css: [canvas.clientWidth, canvas.clientHeight] }));
      assert.deepEqual(sizes, { backing: [408 * ratio, 348 * ratio], css: [408, 348] }, `ratio ${ratio}`);
      const shown = await canvasPixels(page);
      const tops = curveTops(shown, 30 * ratio);
      // Blown-up CSS pixels would start every edge on a multiple of the ratio.
      const drawn = tops.filter((top) => top >= 0);
      const between = drawn.filter((top) => top % ratio !== 0).length;
      assert.ok(drawn.length > 300 * ratio, `ratio ${ratio}: the curve in ${drawn.length} device columns`);
      assert.ok(between > drawn.length / 5, `ratio ${ratio}: ${between} of ${drawn.length} edges between CSS pixels`);
      // The same curve: at every plotted column within 1 CSS px of the picture at ratio 1.
      for (const column of sampledColumns(408)) {
        const top = tops[column * ratio + Math.trunc(ratio / 2)];
        if (plainTops[column] < 0) continue;
        assert.ok(Math.abs(top / ratio - plainTops[column]) <= 1,
                  `ratio ${ratio}, column ${column}: row ${top / ratio} against ${plainTops[column]}`);
      }
    });
  }
});

// What Copy readouts and Copy link hand over, after a drag at the same CSS pixels.
async function readoutsAndLinkAfterADrag(page) {
  await page.evaluate(() => {
    navigator.clipboard.writeText = async (text) => { window.copiedText = text; };
  });
  const box = await (await page.$("#paint-box")).boundingBox();
  await page.mouse.move(box.x + 150.5, box.y + 220.5);
  await page.mouse.down();
  await page.mouse.move(box.x + 160.5, box.y + 190.5, { steps: 4 });
  await page.mouse.up();
  await waitFor(page, () => document.getElementById("state-line").dataset.shown.includes("released"));
  await page.keyboard.press("F2");
  await page.click("#copy-readouts");
  const readouts = readReadouts(await page.evaluate(() => window.copiedText));
  await page.mouse.click(box.x + 50, box.y + 50, { button: "right" });
  const items = await page.$$("#context-menu [role^=menuitem]");
  const texts = await Promise.all(items.map((item) => item.evaluate((element) => element.firstChild.textContent)));
  await items[texts.indexOf("Copy link")].click();
  return { readouts, link: await page.evaluate(() => location.hash) };
}

test("a drag at ratio 2 makes the state, the readouts and the link it makes at ratio 1", async () => {
  const made = [];
  for (const ratio of [1, 2])
    await withPage(`${singlePageUrl}#stopped`, { width: 1300, height: 800, deviceScaleFactor: ratio }, async (page) => {
      made.push(await readoutsAndLinkAfterADrag(page));
    });
  assert.match(made[0].link, /gaussian=/);
  assert.equal(made[1].link, made[0].link);
  assert.deepEqual(made[1].readouts, made[0].readouts);
});

// ---- Texts: placed by the engine on the page's measurements

// The axis' light grey labels, not the dim ladder.
const isLabel = (data, i) => data[i] > 150 && Math.abs(data[i] - data[i + 1]) < 10 && Math.abs(data[i + 1] - data[i + 2]) < 10;

// Runs [first, last] of CSS px along one direction where any pixel of the
// image's `across` band (CSS px) is a label's, runs closer than `gap` joined.
function inkRuns(image, ratio, { alongX, from, to, across, gap = 1 }) {
  const inked = [];
  for (let a = from * ratio; a < to * ratio; ++a) {
    let any = false;
    for (let b = across[0] * ratio; b < across[1] * ratio && !any; ++b) {
      const [x, y] = alongX ? [a, b] : [b, a];
      any = isLabel(image.data, (y * image.width + x) * 4);
    }
    inked.push(any);
  }
  const runs = [];
  inked.forEach((on, a) => {
    if (!on) return;
    const css = Math.floor((a + from * ratio) / ratio);
    const last = runs.at(-1);
    if (last && css - last[1] <= gap) last[1] = css;
    else runs.push([css, css]);
  });
  return runs;
}

test("the page's texts are where the desktop's are, at device pixel ratios 1 and 2, and grow with the text size", async () => {
  const cases = [
    { link: "release=200,240&time=0.3&overlay=A", args: ["--release", "200,240", "--time", "0.3", "--overlay", "A"] },
    { link: "eigenstate=3&time=0.3&view=phase&overlay=A,L",
      args: ["--eigenstate", "3", "--time", "0.3", "--view", "phase", "--overlay", "A,L"] },
  ];
  for (const c of cases) {
    let desktop = null;
    for (const ratio of [1, 2]) {
      await withPage(`${singlePageUrl}#${c.link}&stopped`, { ...DesignViewport, deviceScaleFactor: ratio }, async (page) => {
        desktop ??= await decodePng(page, desktopBatch(c.args).png);
        const shown = await canvasPixels(page);
        const { width, height } = { width: desktop.width, height: desktop.height };
        // Each axis label centred over its tick by its own font's width: its ink within 2 px of the
        // desktop's (a label's glyphs lie closer than 12 px, labels further apart).
        const band = { alongX: true, from: 6, to: width, across: [height - 22, height - 8], gap: 12 };
        const [labels, expected] = [inkRuns(shown, ratio, band), inkRuns(desktop, 1, band)];
        assert.ok(expected.length >= 4, `${c.link}: ${expected.length} axis labels`);
        assert.equal(labels.length, expected.length, `${c.link} at ${ratio}: ${JSON.stringify([labels, expected])}`);
        labels.forEach((run, i) => assert.ok(Math.abs(run[0] - expected[i][0]) <= 2 && Math.abs(run[1] - expected[i][1]) <= 2,
                                             `${c.link} at ${ratio}: ${JSON.stringify([run, expected[i]])}`));
        // The density's labels beside their ticks, down the left edge: rows within 1 px.
        const column = { alongX: false, from: 0, to: height - 24, across: [8, 40], gap: 4 };
        const [rows, expectedRows] = [inkRuns(shown, ratio, column), inkRuns(desktop, 1, column)];
        assert.ok(expectedRows.length >= 3, `${c.link}: ${expectedRows.length} density labels`);
        assert.equal(rows.length, expectedRows.length, `${c.link} at ${ratio}: ${JSON.stringify([rows, expectedRows])}`);
        rows.forEach((run, i) => assert.ok(Math.abs(run[0] - expectedRows[i][0]) <= 1,
                                           `${c.link} at ${ratio}: ${JSON.stringify([run, expectedRows[i]])}`));
      });
    }
  }
  // Larger texts in the lesson layout: the engine places them at the size the page writes them in.
  await withPage(`${singlePageUrl}#release=200,240&time=0.3&overlay=A&stopped`, { width: 1366, height: 768 }, async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.down("Control");
    await page.keyboard.press("l");
    await page.keyboard.up("Control");
    const tallest = async () => {
      const shown = await canvasPixels(page);
      const rows = inkRuns(shown, 1, { alongX: false, from: 0, to: shown.height - 30, across: [8, 60], gap: 4 });
      return Math.max(...rows.map(([first, last]) => last - first + 1));
    };
    const before = await tallest();
    for (let i = 0; i < 4; ++i) await page.click("#toolbar [data-command=larger-text]");
    await waitFor(page, () => getComputedStyle(document.documentElement).getPropertyValue("--text-scale") === "1.4");
    const after = await tallest();
    assert.ok(after >= before + 2, `a density label's ink ${before} px tall, then ${after} px`);
  });
});

test("a kicking drag writes its velocity above its arrow, where the engine puts it", async () => {
  await withPage(`${singlePageUrl}#stopped`, DesignViewport, async (page) => {
    const box = await (await page.$("#paint-box")).boundingBox();
    await page.mouse.move(box.x + 150.5, box.y + 220.5);
    await page.keyboard.down("Control");
    await page.mouse.down();
    await page.mouse.move(box.x + 230.5, box.y + 220.5, { steps: 4 });
    const shown = await canvasPixels(page);
    await page.mouse.up();
    await page.keyboard.up("Control");
    // White letters between the text's top (a line and the head's half width over the row) and the arrow.
    let letters = 0;
    for (let y = 220 - 13 - 4 - 2; y < 220 - 4 - 2; ++y)
      for (let x = 150; x < 260; ++x) {
        const i = (y * shown.width + x) * 4;
        if (shown.data[i] > 200 && shown.data[i + 1] > 200 && shown.data[i + 2] > 200) ++letters;
      }
    assert.ok(letters >= 20, `${letters} white pixels of the velocity's text`);
  });
});
