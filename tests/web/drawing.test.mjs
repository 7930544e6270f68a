// The drawing area at the screen's device pixels: at a device pixel ratio of
// 2 and 3 the canvas holds that many device pixels per CSS pixel and its
// curve is drawn at them (not CSS pixels blown up into blocks), while the
// mouse, the plotted columns, the readouts and the links stay in CSS pixels.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { DesignViewport, canvasPixels, launchBrowser, openPage, readReadouts, sampledColumns, singlePageUrl, waitFor }
  from "./harness.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

async function withPage(url, viewport, body) {
  const page = await openPage(browser, url, viewport);
  try {
    await body(page);
    assert.deepEqual(page.problems, [], `console of ${url}`);
  } finally {
    await page.close();
  }
}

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
  await waitFor(page, () => document.getElementById("state-line").textContent.includes("released"));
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
