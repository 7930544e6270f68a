// The page in headless Chromium, opened as the single file from disk (no
// server, no network) unless a test says otherwise. No test may leave a
// console error or warning behind.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { join } from "node:path";

import {
  canvasPixels, curveExtent, decodePng, desktopBatch, launchBrowser, openPage, sampledColumns,
  singlePageUrl, waitFor, webBuild, yellowRowSpan,
} from "./harness.mjs";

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

const messageOf = (page) => page.$eval("#message", (m) => (m.hidden ? "" : m.textContent));
const stateLineOf = (page) => page.$eval("#state-line", (m) => m.textContent);

// The rows the curve covers at each sampled column, or null where it has none.
function curveRows(image) {
  return sampledColumns(image.width).map((column) => ({ column, extent: curveExtent(image, column) }));
}

test("a link shows the desktop batch picture's curve within 1 px at every plotted column", async () => {
  const cases = [
    { link: "release=204,247", args: ["--release", "204,247"] },
    { link: "mass-position=3&spring-position=20&release=120,200&time=0.7",
      args: ["--mass-position", "3", "--spring-position", "20", "--release", "120,200", "--time", "0.7"] },
    { link: "mass-position=25&spring-position=50&release=350,300&time=1.3",
      args: ["--mass-position", "25", "--spring-position", "50", "--release", "350,300", "--time", "1.3"] },
    { link: "spring-position=9&release=204,100&kick=1.5&time=0.2",
      args: ["--spring-position", "9", "--release", "204,100", "--kick", "1.5", "--time", "0.2"] },
    { link: "mass-position=2&coherent=150&time=3", args: ["--mass-position", "2", "--coherent", "150", "--time", "3"] },
    { link: "mass-position=4&spring-position=16&superpose=0,1&time=0.3927&view=density",
      args: ["--mass-position", "4", "--spring-position", "16", "--superpose", "0,1", "--time", "0.3927"] },
    { link: "eigenstate=12", args: ["--eigenstate", "12"] },
    // The window grown: the drawing area takes what the panel leaves.
    { link: "release=900,700&time=0.5", args: ["--size", "1441x1000", "--release", "900,700", "--time", "0.5"],
      viewport: { width: 1441 + 159, height: 1000 } },
  ];
  for (const c of cases) {
    await withPage(`${singlePageUrl}#${c.link}&stopped`, c.viewport, async (page) => {
      const shown = await canvasPixels(page);
      const desktop = await decodePng(page, desktopBatch(c.args).png);
      assert.deepEqual([shown.width, shown.height], [desktop.width, desktop.height], c.link);
      assert.equal(await messageOf(page), "", c.link);
      const expected = curveRows(desktop);
      curveRows(shown).forEach(({ column, extent }, i) => {
        const want = expected[i].extent;
        assert.ok(want && extent, `${c.link}: curve missing at column ${column}: ${JSON.stringify([extent, want])}`);
        assert.ok(Math.abs(extent.top - want.top) <= 1 && Math.abs(extent.bottom - want.bottom) <= 1,
                  `${c.link}: column ${column} rows ${extent.top}-${extent.bottom}, desktop ${want.top}-${want.bottom}`);
      });
    });
  }
});

test("the specified window: texts, ranges, defaults, the prompt and About", async () => {
  await withPage(singlePageUrl, undefined, async (page) => {
    const controls = await page.evaluate(() => [...document.querySelectorAll("#panel input")].map((input) => ({
      label: input.labels[0].textContent.trim(), type: input.type, min: input.min, max: input.max,
      value: input.type === "checkbox" ? input.checked : input.value,
    })));
    assert.deepEqual(controls, [
      { label: "Stopped", type: "checkbox", min: "", max: "", value: false },
      { label: "Resolution", type: "range", min: "1", max: "20", value: "18" },
      { label: "Simulation Speed", type: "range", min: "1", max: "100", value: "50" },
      { label: "Particle Mass", type: "range", min: "1", max: "25", value: "1" },
      { label: "Spring Constant", type: "range", min: "1", max: "50", value: "1" },
    ]);
    const area = await canvasPixels(page);
    assert.deepEqual([area.width, area.height], [408, 348]);
    // Before any packet only the yellow prompt shows, centred.
    const prompt = yellowRowSpan(area);
    assert.ok(prompt.first >= 160 && prompt.last <= 190, JSON.stringify(prompt));
    // The field is black and the potential blue: V(±2.5 m) lies 102 px above the bottom row.
    const at = (x, y) => [...area.data.subarray((y * area.width + x) * 4, (y * area.width + x) * 4 + 3)];
    assert.deepEqual(at(10, 10), [0, 0, 0]);
    const blueRows = [];
    for (let y = 0; y < area.height; ++y) if (at(1, y)[2] > 100) blueRows.push(y);
    assert.ok(blueRows.some((y) => Math.abs(y - (347 - 102)) <= 1), `potential at column 1: ${blueRows}`);

    await page.click("#about");
    const about = await page.$eval("#about-box", (box) => ({ open: box.open, text: box.innerText }));
    assert.ok(about.open);
    assert.match(about.text, /^About\s+Zerthane\nVersion 1\.0\n\nProgrammer: .+\nE-mail: .+\n\n.+\s+OK$/);
    await page.click("#about-box button");
    assert.equal(await page.$eval("#about-box", (box) => box.open), false);
  });
});

// Presses at `from`, moves to `to` and releases, as a mouse or a finger.
async function drag(page, pointer, from, to) {
  const box = await (await page.$("#paint-box")).boundingBox();
  const at = ([x, y]) => ({ x: box.x + x + 0.5, y: box.y + y + 0.5 });
  if (pointer === "mouse") {
    await page.mouse.move(at(from).x, at(from).y);
    await page.mouse.down();
    await page.mouse.move(at(to).x, at(to).y, { steps: 4 });
    return () => page.mouse.up();
  }
  await page.touchscreen.touchStart(at(from).x, at(from).y);
  await page.touchscreen.touchMove(at(to).x, at(to).y);
  return () => page.touchscreen.touchEnd();
}

test("a drawn packet previews under the pointer, then plays until Stopped holds it", async () => {
  for (const pointer of ["mouse", "touch"]) {
    await withPage(singlePageUrl, undefined, async (page) => {
      const release = await drag(page, pointer, [204, 247], [180, 240]);
      // The preview's peak follows the pointer: its top row there is the pointer's.
      const preview = await canvasPixels(page);
      assert.ok(Math.abs(curveExtent(preview, 180).top - 240) <= 1, `${pointer}: preview peak`);
      await release();
      await waitFor(page, () => document.getElementById("state-line").textContent.includes("released"));
      assert.match(await stateLineOf(page), /^Drawn Gaussian released at x = -0\.2\d m\. Playing\.$/, pointer);
      const first = await canvasPixels(page);
      await new Promise((done) => setTimeout(done, 300));
      const later = await canvasPixels(page);
      assert.notDeepEqual(later.data, first.data, `${pointer}: the density moves`);

      await page.click("#stopped");
      assert.match(await stateLineOf(page), /^Stopped at t = \d+\.\d{3} s\.$/);
      const held = await canvasPixels(page);
      await new Promise((done) => setTimeout(done, 200));
      assert.deepEqual((await canvasPixels(page)).data, held.data, `${pointer}: Stopped holds the frame`);
    });
  }
});

test("a bad link shows one line naming what is wrong, over the default window", async () => {
  const cases = [
    ["mass-position=30", /^This link could not be opened: mass-position: 30 is out of range 1–25\./],
    ["release=1,2&eigenstate=3", /eigenstate: the state is already made by release/],
    ["kick=2", /kick: needs release=X,Y/],
    ["release=10,346", /release: row 346 is in the bottom two rows of a 348-pixel-high area/],
    ["release=ten,20", /release: "ten,20" is not of the form X,Y with whole numbers/],
    ["time=soon&release=1,1", /time: "soon" is not a number of seconds/],
    ["superpose=4,4", /superpose: "4,4" names level 4 twice/],
    ["measure=energy", /measure: not an option of a link/],
    ["stopped=yes", /stopped: takes no value/],
    ["eigenstate=%E0%A4%A", /is not a valid part of a link/],
  ];
  for (const [link, expected] of cases) {
    await withPage(`${singlePageUrl}#spring-position=7&${link}`, undefined, async (page) => {
      const line = await messageOf(page);
      assert.match(line, expected, link);
      assert.doesNotMatch(line, /\n/, link);
      assert.equal(await page.$eval("#spring", (s) => s.value), "1", `${link}: default spring`);
      const prompt = yellowRowSpan(await canvasPixels(page));
      assert.ok(prompt && prompt.first >= 160 && prompt.last <= 190, `${link}: the prompt alone`);
    });
  }
});

test("Copy link in the menu writes the fragment of what is on screen, which opens the same picture", async () => {
  const link = "mass-position=3&spring-position=20&release=120,200&time=0.7&stopped";
  let copied;
  let picture;
  await withPage(`${singlePageUrl}#${link}`, undefined, async (page) => {
    // The Menu key's menu (Shift+F10) opens over the area and Escape closes it.
    await page.focus("#paint-box");
    await page.keyboard.down("Shift");
    await page.keyboard.press("F10");
    await page.keyboard.up("Shift");
    assert.equal(await page.$eval("#context-menu", (m) => m.hidden), false);
    await page.keyboard.press("Escape");
    assert.equal(await page.$eval("#context-menu", (m) => m.hidden), true);

    // A new packet drawn while stopped, then its link.
    (await drag(page, "mouse", [300, 200], [310, 150]))();
    await waitFor(page, () => document.getElementById("state-line").textContent.includes("released"));
    const box = await (await page.$("#paint-box")).boundingBox();
    await page.mouse.click(box.x + 50, box.y + 50, { button: "right" });
    await page.click("#context-menu [data-command=copy-link]");
    copied = await page.evaluate(() => location.hash);
    assert.equal(copied, "#mass-position=3&spring-position=20&release=310,150&stopped");
    picture = await canvasPixels(page);
  });
  await withPage(`${singlePageUrl}${copied}`, undefined, async (page) => {
    assert.deepEqual((await canvasPixels(page)).data, picture.data);
  });
});

test("the static folder works served over http", async () => {
  const { serve } = await import(join(webBuild, "..", "web", "serve.mjs")).catch(() => import("../../web/serve.mjs"));
  const server = await serve(join(webBuild, "site"), 0);
  try {
    const url = `http://127.0.0.1:${server.address().port}/#mass-position=2&spring-position=25&release=300,150&time=0.4&stopped`;
    await withPage(url, undefined, async (page) => {
      const desktop = await decodePng(page, desktopBatch(["--mass-position", "2", "--spring-position", "25",
                                                          "--release", "300,150", "--time", "0.4"]).png);
      const shown = await canvasPixels(page);
      for (const column of sampledColumns(shown.width)) {
        const [a, b] = [curveExtent(shown, column), curveExtent(desktop, column)];
        assert.ok(a && b && Math.abs(a.top - b.top) <= 1 && Math.abs(a.bottom - b.bottom) <= 1, `column ${column}`);
      }
    });
  } finally {
    server.close();
  }
});
