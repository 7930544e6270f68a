// A lesson's states in the page: a quench made by hand copies as a link that
// opens the same state as the desktop, the state editor has a row for each
// level of the basis, and the phasors' numbers stand apart.
import assert from "node:assert/strict";
import { test } from "node:test";

import { desktopReadouts, readReadouts, singlePageUrl, waitFor, testBrowser } from "./harness.mjs";

const pages = testBrowser();
const withPage = (url, body) => pages.withPage(url, Viewport, body);

const Viewport = { width: 1300, height: 800 };

async function chooseMenuEntry(page, text) {
  const box = await (await page.$("#paint-box")).boundingBox();
  await page.mouse.click(box.x + 50, box.y + 50, { button: "right" });
  const items = await page.$$("#context-menu [role^=menuitem]");
  for (const item of items)
    if (await item.evaluate((element, wanted) => element.firstChild.textContent === wanted, text))
      return item.click();
  throw new Error(`no menu entry ${text}`);
}

async function copiedReadouts(page) {
  await page.evaluate(() => {
    navigator.clipboard.writeText = async (text) => { window.copiedText = text; };
  });
  await page.keyboard.press("F2");
  await page.click("#copy-readouts");
  return readReadouts(await page.evaluate(() => window.copiedText));
}

function assertSameReadouts(shown, desktop, what) {
  const scaleOf = (unit) => Math.max(...desktop.filter((row) => row[2] === unit).map((row) => Math.abs(row[1])));
  assert.deepEqual(shown.map(([label]) => label), desktop.map(([label]) => label), what);
  desktop.forEach(([label, expected, unit], i) => {
    const allowed = 1e-12 * Math.max(Math.abs(expected), scaleOf(unit));
    assert.ok(Math.abs(shown[i][1] - expected) <= allowed, `${what}: ${label} ${shown[i][1]} vs ${expected}`);
  });
}

const setBar = (page, id, value) =>
  page.$eval(`#${id}`, (bar, v) => { bar.value = v; bar.dispatchEvent(new Event("input")); }, String(value));

// Keep the State, then a spring change: the link copied after it is the
// state before with quench=K,T (a measured one in its physical terms), and
// the desktop's readouts of that link are the page's. A change of mass keeps
// the state too, but no link can ask for it.
test("a quench made by hand copies as a link that opens the same state", async () => {
  const cases = [
    ["spring-position=2&levels=0:1,1:0.5@90&time=0.3125", 18,
     /^#spring-position=2&levels=0:1,1:0\.5@90&quench=18,0\.3125&time=0\.\d+&stopped$/],
    ["superpose=0,3&measure=position:42@0.5", 10,
     /^#gaussian=[-\d.e]+,[\d.e-]+&quench=10,0&time=0\.\d+&stopped$/],
  ];
  for (const [link, spring, expected] of cases) {
    await withPage(`${singlePageUrl}#${link}&stopped`, async (page) => {
      await chooseMenuEntry(page, "Keep the State When Mass or Spring Change");
      await setBar(page, "spring", spring);
      await page.focus("#paint-box");
      await page.keyboard.press(".");
      await chooseMenuEntry(page, "Copy link");
      const copied = await page.evaluate(() => location.hash);
      assert.match(copied, expected, link);
      assertSameReadouts(await copiedReadouts(page), desktopReadouts(copied.slice(1)), copied);
    });
  }
  await withPage(`${singlePageUrl}#eigenstate=0&stopped`, async (page) => {
    await chooseMenuEntry(page, "Keep the State When Mass or Spring Change");
    await setBar(page, "mass", 4);
    await chooseMenuEntry(page, "Copy link");
    assert.equal(await page.evaluate(() => location.hash), "#mass-position=4&stopped", "no state a link can ask for");
  });
});

// On the basis of 200 the editor has a row for each level, its note says so,
// and a level past 99 typed into the table plays, as one typed into the
// dialog of two levels does; on 100 the rows follow.
test("the state editor follows the basis size", async () => {
  await withPage(`${singlePageUrl}#states=200&eigenstate=0&stopped`, async (page) => {
    const openEditor = async () => {
      await chooseMenuEntry(page, "Superposition of Chosen Levels…");
      await page.waitForSelector("#levels-box[open]");
    };
    const rowCount = () => page.$$eval("#levels-table tbody tr", (rows) => rows.length);
    const how = () => page.$eval("#levels-how", (p) => p.textContent);
    await openEditor();
    assert.equal(await rowCount(), 200);
    assert.match(await how(), /^Each level n \(0 to 199\) as n:amplitude/);
    assert.equal(await page.$eval("#levels-alpha", (field) => field.max), "9.8");
    await page.keyboard.press("Escape");
    await chooseMenuEntry(page, "Small: 100 States");
    await openEditor();
    assert.equal(await rowCount(), 100);
    assert.match(await how(), /\(0 to 99\)/);
    assert.equal(await page.$eval("#levels-alpha", (field) => field.max), "7");
    await page.keyboard.press("Escape");
    await chooseMenuEntry(page, "Medium: 200 States");
    await openEditor();
    assert.equal(await rowCount(), 200);

    const field = await page.$("#levels-table tbody tr:nth-child(151) input");
    await field.click({ clickCount: 3 });
    await field.type("1");
    await page.keyboard.press("Tab");
    // The state the editor opens with, and level 150.
    assert.equal(await page.$eval("#levels-text", (input) => input.value), "0:1,1:1@90,150:1");
    await page.click("#levels-box button[value=ok]");
    await waitFor(page, () => !document.getElementById("levels-box").open);
    await chooseMenuEntry(page, "Copy link");
    assert.equal(await page.evaluate(() => location.hash), "#states=200&levels=0:1,1:1@90,150:1&stopped");

    // The dialog of two levels takes one past 99 too.
    await chooseMenuEntry(page, "Superposition of n and m…");
    await page.waitForSelector("#superposition-box[open]");
    await page.$eval("#superposition-n", (f) => { f.value = "150"; f.dispatchEvent(new Event("input")); });
    await page.click("#superposition-box button[value=ok]");
    await waitFor(page, () => !document.getElementById("superposition-box").open);
    await chooseMenuEntry(page, "Copy link");
    assert.equal(await page.evaluate(() => location.hash), "#states=200&superpose=150,1&stopped");
  });
});

// A cat state's arrows all lie on the real axis: in the phasor view and on
// the editor's wheel each number stands apart from the others, inside the canvas.
test("the phasors' numbers of a cat state stand apart", async () => {
  const overlapping = (boxes) => {
    const pairs = [];
    boxes.forEach((a, i) => boxes.slice(0, i).forEach((b, j) => {
      if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height) pairs.push([j, i]);
    }));
    return pairs;
  };
  await withPage(`${singlePageUrl}#stopped`, async (page) => {
    await chooseMenuEntry(page, "Superposition of Chosen Levels…");
    await page.waitForSelector("#levels-box[open]");
    await page.select("#levels-preset", await page.$$eval("#levels-preset option",
      (options) => options.find((o) => o.textContent.startsWith("A cat state")).value));
    const editorLabels = await page.evaluate(() => window.zerthaneEditor.labels());
    assert.ok(editorLabels.length >= 6, `${editorLabels.length} arrows`);
    assert.deepEqual(overlapping(editorLabels), []);
    await page.click("#levels-box button[value=ok]");
    await waitFor(page, () => !document.getElementById("levels-box").open);
    await chooseMenuEntry(page, "Phasors…");
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById("phasor-view");
      return { labels: window.zerthanePlanes.lastPhasors().labels, width: canvas.width, height: canvas.height };
    });
    assert.ok(shown.labels.length >= 6);
    assert.deepEqual(overlapping(shown.labels), []);
    for (const box of shown.labels)
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= shown.width && box.y + box.height <= shown.height);
  });
});
