// The page in headless Chromium, opened as the single file from disk (no
// server, no network) unless a test says otherwise. No test may leave a
// console error or warning behind.
import assert from "node:assert/strict";
import { test } from "node:test";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import {
  canvasPixels, curveDifferences, curveExtent, decodePng, readCsvHeader, readReadouts, desktopReadouts,
  desktopRefusal, isImaginaryPartPixel, isRealPartPixel, desktopBatch, desktopReadoutsProgram, sampledColumns,
  singlePageUrl, waitFor, webBuild, yellowRowSpan, testBrowser,
} from "./harness.mjs";

const { open, withPage } = testBrowser();

const messageOf = (page) => page.$eval("#message", (m) => (m.hidden ? "" : m.textContent));
const stateLineOf = (page) => page.$eval("#state-line", (m) => m.dataset.shown);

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
    // Measured at `time`, shown at the collapse; the outcome's line (rows
    // above 24) is written in each program's own font.
    { link: "release=300,150&time=0.4&measure=position&seed=42",
      args: ["--release", "300,150", "--time", "0.4", "--measure", "position", "--seed", "42"], fromRow: 24 },
    { link: "superpose=0,7&time=0.25&measure=energy&seed=7",
      args: ["--superpose", "0,7", "--time", "0.25", "--measure", "energy", "--seed", "7"], fromRow: 24 },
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
      assert.deepEqual(curveDifferences(shown, desktop, c.fromRow), [], c.link);
    });
  }
});

// What Copy readouts hands the clipboard (which a page opened from disk may not read back).
async function copiedReadouts(page) {
  await page.evaluate(() => {
    navigator.clipboard.writeText = async (text) => { window.copiedText = text; };
  });
  await page.click("#copy-readouts");
  return page.evaluate(() => window.copiedText);
}

// The readout table's rows as a reader sees them: [key, text of the value].
const shownReadouts = (page) => page.$$eval("#readouts tbody tr", (rows) =>
  rows.map((row) => [row.dataset.key, row.cells[1].textContent]));

// A readout's text back as a number in SI, with what its last digit may be
// off by: "−5.44578 × 10⁻³⁴ J" → { value: -5.44578e-34, halfDigit: 5e-40 }.
// Null when the text is not a number in `unit`, with a power of ten shared
// by its unit's rows ("× 10⁻³⁴ J") or none.
function readShownQuantity(text, unit) {
  const suffix = unit === "1" ? "" : ` ${unit}`;
  if (!text.endsWith(suffix)) return null;
  const Superscripts = "⁰¹²³⁴⁵⁶⁷⁸⁹";
  const shown = /^(-?\d+(?:\.(\d+))?)(?: ×\u200910(⁻?)([⁰¹²³⁴⁵⁶⁷⁸⁹]+))?$/u.exec(text.slice(0, text.length - suffix.length));
  if (!shown) return null;
  const exponent = shown[4] ? Number([...shown[4]].map((d) => Superscripts.indexOf(d)).join("")) * (shown[3] ? -1 : 1) : 0;
  const decimals = shown[2]?.length ?? 0;
  return { value: Number(`${shown[1]}e${exponent}`), halfDigit: 0.5 * 10 ** (exponent - decimals) };
}

// The desktop's readout of each row (the turning point from the classical
// particle's x and p).
function desktopRow(desktop, key) {
  const row = (name) => desktop.find(([label]) => label === name);
  if (key !== "turning_point") return row(key);
  const [x, p, m, omega] = ["classical_x", "classical_p", "m", "omega"].map((name) => row(name)[1]);
  return [key, Math.hypot(x, p / (m * omega)), "m"];
}

test("a link's readouts equal the desktop's within 1e-12 relative, every row, and read so in the table", async () => {
  const links = [
    "release=204,247",
    "mass-position=3&spring-position=20&release=120,200&time=0.7",
    "mass-position=25&spring-position=50&release=350,300&time=1.3",
    "spring-position=9&release=204,100&kick=1.5&time=0.2",
    "mass-position=2&coherent=150&time=3",
    "mass-position=4&spring-position=16&superpose=0,1&time=0.3927",
    "eigenstate=12&time=0.5",
    "release=300,150&time=0.4&measure=position&seed=42",
    "superpose=0,7&time=0.25&measure=energy&seed=7",
  ];
  for (const link of links) {
    const desktop = desktopReadouts(`size=408x348&${link}`);
    // A value near zero (⟨x⟩ of a centred state, say) is compared against the
    // largest readout of its unit, which its rounding noise scales with.
    const scaleOf = (unit) => Math.max(...desktop.filter((row) => row[2] === unit).map((row) => Math.abs(row[1])));
    await withPage(`${singlePageUrl}#${link}&size=408x348&stopped`, { width: 1300, height: 800 }, async (page) => {
      await page.keyboard.press("F2");
      const shown = readReadouts(await copiedReadouts(page));
      assert.deepEqual(shown.map(([label, , unit]) => [label, unit]), desktop.map(([label, , unit]) => [label, unit]), link);
      desktop.forEach(([label, expected, unit], i) => {
        const value = shown[i][1];
        const allowed = 1e-12 * Math.max(Math.abs(expected), scaleOf(unit));
        assert.ok(Math.abs(value - expected) <= allowed, `${link}: ${label} ${value} vs ${expected}`);
      });
      // The text a reader sees: the desktop's number to the digits shown,
      // a unit's rows sharing one power of ten.
      const table = await shownReadouts(page);
      assert.equal(table.length, 18, link);
      for (const [label, text] of table) {
        const [, expected, unit] = desktopRow(desktop, label);
        const read = readShownQuantity(text, unit);
        assert.ok(read, `${link}: ${label} reads "${text}"`);
        const allowed = read.halfDigit * (1 + 1e-9) + 1e-12 * Math.max(Math.abs(expected), scaleOf(unit));
        assert.ok(Math.abs(read.value - expected) <= allowed, `${link}: ${label} reads "${text}", the desktop's ${expected}`);
      }
    });
  }
});

test("the added views of a link show the desktop's curves and colours", async () => {
  const LegendWidth = 110;  // px at the right edge kept for the legends, whose font differs
  await withPage(`${singlePageUrl}#mass-position=2&spring-position=9&release=150,180&kick=0.8&time=0.6&view=reim&stopped`,
                 undefined, async (page) => {
    const shown = await canvasPixels(page);
    const desktop = await decodePng(page, desktopBatch(["--mass-position", "2", "--spring-position", "9",
      "--release", "150,180", "--kick", "0.8", "--time", "0.6", "--view", "reim"]).png);
    for (const [part, isPixel] of [["Re", isRealPartPixel], ["Im", isImaginaryPartPixel]]) {
      let compared = 0;
      for (const column of sampledColumns(shown.width).filter((c) => c < shown.width - LegendWidth)) {
        const [a, b] = [curveExtent(shown, column, isPixel), curveExtent(desktop, column, isPixel)];
        // Where the curve drawn later hides this one, at most a sliver of it shows.
        if (!a || !b) {
          const seen = a ?? b;
          assert.ok(!seen || seen.bottom - seen.top <= 2, `${part} Ψ at column ${column}: ${JSON.stringify([a, b])}`);
          continue;
        }
        assert.ok(Math.abs(a.top - b.top) <= 1 && Math.abs(a.bottom - b.bottom) <= 1,
                  `${part} Ψ at column ${column}: ${JSON.stringify([a, b])}`);
        ++compared;
      }
      assert.ok(compared >= 30, `${part} Ψ: ${compared} columns compared`);
    }
  });
  await withPage(`${singlePageUrl}#mass-position=4&spring-position=16&superpose=0,1&time=0.3927&view=phase&stopped`,
                 undefined, async (page) => {
    const shown = await canvasPixels(page);
    const desktop = await decodePng(page, desktopBatch(["--mass-position", "4", "--spring-position", "16",
      "--superpose", "0,1", "--time", "0.3927", "--view", "phase"]).png);
    // The fill's colour one row above the bottom, where neither the curve
    // (whose antialiased edge may reach into it) nor the potential is.
    const row = shown.height - 2;
    const pixel = (image, column, y = row) => [...image.data.subarray((y * image.width + column) * 4, (y * image.width + column) * 4 + 3)];
    const isFill = ([r, g, b]) => !(r === 0 && g === 0 && b === 0) && !(r > 200 && g > 200 && b < 60) && !(r < 40 && g < 40);
    let compared = 0;
    for (let column = 1; column < shown.width - LegendWidth; ++column) {
      const [a, b] = [pixel(shown, column), pixel(desktop, column)];
      // Only where the fill reaches 4 rows higher in both, clear of the
      // curve's and the dotted potential's antialiased edges.
      if (!isFill(b) || pixel(desktop, column, row - 4).join() !== b.join()) continue;
      if (pixel(shown, column, row - 4).join() !== a.join()) continue;
      assert.ok(a.every((value, i) => Math.abs(value - b[i]) <= 1), `column ${column}: ${a} vs ${b}`);
      ++compared;
    }
    assert.ok(compared >= 60, `${compared} columns of fill compared`);
    // The density stays drawn over its colours: its top row in each column
    // as the desktop's, told from the fill (whose ochre is yellow's neighbour) by its equal red and green.
    const isDensity = (data, i) => data[i] >= 200 && data[i + 1] >= 200 && Math.abs(data[i] - data[i + 1]) <= 25 && data[i + 2] < 80;
    let curveColumns = 0;
    for (const column of sampledColumns(shown.width).filter((c) => c < shown.width - LegendWidth)) {
      const [a, b] = [curveExtent(shown, column, isDensity), curveExtent(desktop, column, isDensity)];
      assert.equal(a === null, b === null, `density at column ${column}: ${JSON.stringify([a, b])}`);
      if (!a) continue;
      assert.ok(Math.abs(a.top - b.top) <= 1, `density at column ${column}: ${JSON.stringify([a, b])}`);
      ++curveColumns;
    }
    assert.ok(curveColumns >= 30, `${curveColumns} columns of the density compared`);
  });
});

test("the classic window: texts, ranges, defaults, the prompt and About", async () => {
  await withPage(singlePageUrl, undefined, async (page) => {
    // What the classic window shows; the lesson layout's own controls are hidden in it.
    const controls = await page.evaluate(() => [...document.querySelectorAll("#panel input")]
      .filter((input) => input.checkVisibility()).map((input) => ({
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

// Clicks the menu's entry that reads `text`, as a user does.
async function chooseMenuEntry(page, text) {
  const items = await page.$$("#context-menu [role^=menuitem]");
  for (const item of items)
    if (await item.evaluate((element, wanted) => element.firstChild.textContent === wanted, text))
      return item.click();
  throw new Error(`no menu entry ${text}`);
}

// Presses at `from`, moves to `to` and releases, as a mouse, a finger or the
// keyboard (whose cursor starts at the area's middle and steps a hundredth of
// it, as the desktop's does).
async function drag(page, pointer, from, to) {
  if (pointer === "keyboard") {
    await page.focus("#paint-box");
    const size = await page.$eval("#paint-box", (canvas) => [canvas.width, canvas.height]);
    assert.deepEqual(from, [Math.trunc(size[0] / 2), Math.trunc(size[1] / 2)]);
    const step = [Math.max(1, Math.trunc(size[0] / 100)), Math.max(1, Math.trunc(size[1] / 100))];
    for (const [keys, count] of [["ArrowLeft", (from[0] - to[0]) / step[0]], ["ArrowRight", (to[0] - from[0]) / step[0]],
                                 ["ArrowUp", (from[1] - to[1]) / step[1]], ["ArrowDown", (to[1] - from[1]) / step[1]]])
      for (let i = 0; i < count; ++i) await page.keyboard.press(keys);
    return () => page.keyboard.press("Enter");
  }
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
  for (const [pointer, from] of [["mouse", [204, 247]], ["touch", [204, 247]], ["keyboard", [204, 174]]]) {
    await withPage(singlePageUrl, undefined, async (page) => {
      const release = await drag(page, pointer, from, [180, 240]);
      // The preview's peak follows the pointer: its top row there is the pointer's.
      const preview = await canvasPixels(page);
      assert.ok(Math.abs(curveExtent(preview, 180).top - 240) <= 1, `${pointer}: preview peak`);
      await release();
      await waitFor(page, () => document.getElementById("state-line").dataset.shown.includes("released"));
      assert.match(await stateLineOf(page), /^Drawn Gaussian released at x = -0\.2\d m, height [\d.]+ per m\. Playing\.$/, pointer);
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
    ["eigenstate=2&time=1e15",
     /time: 1e\+15 s is past \d[\d.e+]* s, beyond which the levels' phases are off by more than 0\.001 rad at this mass and spring\. The default/],
    ["eigenstate=2&time=-1", /time: -1 s is before the release: the time cannot be negative\. The default/],
    ["eigenstate=2&time=-1e15", /time: -1e\+15 s is before the release: the time cannot be negative\. The default/],
    ["superpose=4,4", /superpose: "4,4" names level 4 twice/],
    ["measure=energy", /measure: needs a state/],
    ["release=1,1&seed=5", /seed: needs measure=energy or measure=position/],
    ["eigenstate=2&measure=height", /measure: "height" is not one of energy, position/],
    ["size=1x1", /size: 1x1 is too small to draw/],
    ["stopped=yes", /stopped: takes no value/],
    ["eigenstate=2&replay-at=3,4", /replay-at: needs measure=energy or measure=position/],
    ["eigenstate=2&measure=energy&replay-at=60,4", /replay-at: 60 is out of range 1–25 for the mass position/],
    ["eigenstate=2&measure=energy&replay-at=26,4", /replay-at: 26 is out of range 1–25 for the mass position/],
    ["eigenstate=2&measure=energy&replay-at=3,0", /replay-at: 0 is out of range 1–50 for the spring position/],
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

test("a bad link is refused in the batch mode's words for the same options", async () => {
  const cases = [
    ["release=1,2&release=3,4", ["--release", "1,2", "--release", "3,4"]],
    ["eigenstate=2&time=1&time=2", ["--eigenstate", "2", "--time", "1", "--time", "2"]],
    ["release=1x5,20", ["--release", "1x5,20"]],
    ["release=20,1x5", ["--release", "20,1x5"]],
    ["eigenstate=2&measure=energy&seed=18446744073709551616",
     ["--eigenstate", "2", "--measure", "energy", "--seed", "18446744073709551616"]],
    // A state the 100 states hold almost nothing of.
    ["mass-position=25&spring-position=50&release=-500,300&measure=energy&seed=1",
     ["--mass-position", "25", "--spring-position", "50", "--release", "-500,300", "--measure", "energy", "--seed", "1"]],
  ];
  for (const [link, args] of cases) {
    const reason = desktopRefusal(args);
    await withPage(`${singlePageUrl}#${link}`, undefined, async (page) => {
      assert.equal(await messageOf(page), `This link could not be opened: ${reason}. The default window is shown.`, link);
    });
  }
});

test("a refusal echoes only the start of a long value, and its line stays in the message box", async () => {
  const long = "9".repeat(200000);
  for (const link of [`release=${long},1`, `${long}=1`, `eigenstate=${long}`]) {
    await withPage(`${singlePageUrl}#${link}`, undefined, async (page) => {
      const line = await messageOf(page);
      // (The line itself is shown cut, or a failure would print all of it.)
      // The echoed value is cut; the reason may list every option of a link.
      assert.ok(/^This link could not be opened: .{0,140}…"?:? .{0,300}\. The default window is shown\.$/u.test(line), line.slice(0, 300));
      const box = await page.$eval("#message", (m) => ({ scroll: m.scrollWidth, client: m.clientWidth, bottom: m.getBoundingClientRect().bottom }));
      assert.ok(box.scroll <= box.client && box.bottom <= 348, JSON.stringify(box));
    });
  }
});

test("the largest seed is a seed", async () => {
  await withPage(`${singlePageUrl}#eigenstate=2&measure=energy&seed=18446744073709551615&stopped`, undefined, async (page) => {
    assert.equal(await messageOf(page), "");
    assert.match(await stateLineOf(page), /seed 18446744073709551615\./);
  });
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
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.includes("released"));
    const box = await (await page.$("#paint-box")).boundingBox();
    await page.mouse.click(box.x + 50, box.y + 50, { button: "right" });
    await chooseMenuEntry(page, "Copy link");
    copied = await page.evaluate(() => location.hash);
    // The packet in metres, its centre and spread, not the pixel it was drawn at.
    assert.match(copied, /^#mass-position=3&spring-position=20&gaussian=-?[\d.]+(e-?\d+)?,[\d.]+(e-?\d+)?&stopped$/);
    picture = await canvasPixels(page);
  });
  await withPage(`${singlePageUrl}${copied}`, undefined, async (page) => {
    const opened = await canvasPixels(page);
    assert.deepEqual(curveDifferences(opened, picture, 0, 1), [], copied);
  });
  // The same state on a phone, a projector or the desktop's batch mode: the
  // same readouts, whatever the area.
  const laptop = desktopReadouts(`size=408x348&${copied.slice(1)}`);
  for (const size of ["231x700", "865x500"]) {
    const other = desktopReadouts(`size=${size}&${copied.slice(1)}`);
    for (const [i, [label, value]] of laptop.entries())
      if (label !== "t")
        assert.ok(Math.abs(other[i][1] - value) <= 1e-12 * Math.abs(value) + 1e-300, `${label} at ${size}`);
  }
});

// A link names the packet in metres: a Chromebook's link opens the same state on a projector and a phone.
test("a link made at one page size opens the same state at three others", async () => {
  const copyLink = async (page) => {
    const box = await (await page.$("#paint-box")).boundingBox();
    await page.mouse.click(box.x + 20, box.y + 20, { button: "right" });
    await chooseMenuEntry(page, "Copy link");
    return page.evaluate(() => location.hash);
  };
  let link, said;
  await withPage(singlePageUrl, { width: 1366, height: 768 }, async (page) => {
    await page.click("#stopped");
    (await drag(page, "mouse", [500, 450], [520, 300]))();
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.includes("released"));
    said = await stateLineOf(page);
    link = await copyLink(page);
  });
  assert.match(link, /gaussian=/);
  for (const viewport of [{ width: 1024, height: 768 }, { width: 390, height: 844 }, { width: 700, height: 400 }])
    await withPage(`${singlePageUrl}${link}`, viewport, async (page) => {
      assert.equal(await messageOf(page), "");
      assert.equal(await stateLineOf(page), said, JSON.stringify(viewport));
      assert.equal(await copyLink(page), link, JSON.stringify(viewport));
    });
});

test("Copy link after replaying a measured state at a new mass opens its collapse there, not a new measurement", async () => {
  const cases = [
    ["spring-position=4&release=300,150&time=0.4&measure=position&seed=42", "replay-at=9,4"],
    ["superpose=0,7&time=0.25&measure=energy&seed=7", "replay-at=9,1"],
  ];
  for (const [measured, replayAt] of cases) {
    let copied;
    let picture;
    await withPage(`${singlePageUrl}#${measured}&stopped`, undefined, async (page) => {
      await page.$eval("#mass", (bar) => { bar.value = "9"; bar.dispatchEvent(new Event("input")); });
      await page.focus("#paint-box");
      await press(page, "Ctrl+R");
      const box = await (await page.$("#paint-box")).boundingBox();
      await page.mouse.click(box.x + 50, box.y + 50, { button: "right" });
      await chooseMenuEntry(page, "Copy link");
      copied = await page.evaluate(() => location.hash);
      assert.equal(copied, `#${measured}&${replayAt}&stopped`);
      picture = await canvasPixels(page);
    });
    await withPage(`${singlePageUrl}${copied}`, undefined, async (page) => {
      assert.equal(await page.$eval("#mass", (bar) => bar.value), "9", copied);
      assert.equal(await messageOf(page), "", copied);
      assert.deepEqual((await canvasPixels(page)).data, picture.data, copied);
    });
  }
});

test("the static folder works served over http", async () => {
  const { serve } = await import("../../web/serve.mjs");
  const server = await serve(join(webBuild, "site"), 0);
  try {
    const url = `http://127.0.0.1:${server.address().port}/#mass-position=2&spring-position=25&release=300,150&time=0.4&stopped`;
    await withPage(url, undefined, async (page) => {
      const desktop = await decodePng(page, desktopBatch(["--mass-position", "2", "--spring-position", "25",
                                                          "--release", "300,150", "--time", "0.4"]).png);
      assert.deepEqual(curveDifferences(await canvasPixels(page), desktop), []);
    });
  } finally {
    server.close();
  }
});

async function press(page, keys) {
  const parts = keys.split("+");
  for (const modifier of parts.slice(0, -1)) await page.keyboard.down(modifier === "Ctrl" ? "Control" : modifier);
  await page.keyboard.press(parts.at(-1));
  for (const modifier of parts.slice(0, -1).reverse()) await page.keyboard.up(modifier === "Ctrl" ? "Control" : modifier);
}

async function waitForFile(path) {
  for (let i = 0; i < 100 && !existsSync(path); ++i) await new Promise((done) => setTimeout(done, 50));
  return readFileSync(path);
}

test("every shortcut does what its menu entry does", async () => {
  const downloads = mkdtempSync(join(tmpdir(), "zerthane-downloads-"));
  try {
    await withPage(`${singlePageUrl}#release=204,247&stopped`, undefined, async (page) => {
      const session = await page.target().createCDPSession();
      await session.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
      // What the page hands the clipboard.
      await page.evaluate(() => {
        navigator.clipboard.write = async (items) => { window.copiedTypes = items.flatMap((item) => item.types); };
      });
      await page.focus("#paint-box");
      const hasPixel = async (isPixel) => {
        const image = await canvasPixels(page);
        return sampledColumns(image.width).some((column) => curveExtent(image, column, isPixel));
      };
      // Each step: keys, then what the state line says, then a check of the page.
      const steps = [
        ["2", /^View: Real and Imaginary Parts\.$/, async () => assert.ok(await hasPixel(isRealPartPixel))],
        ["3", /^View: Phase as Colour\.$/, async () => {
          // A packet at rest has phase 0 everywhere: ochre under the curve.
          const image = await canvasPixels(page);
          const at = ((image.height - 6) * image.width + 204) * 4;
          const [r, g, b] = image.data.subarray(at, at + 3);
          assert.ok(r > 150 && g > 90 && g < 0.8 * r && b < 0.5 * g, `${[r, g, b]} is not ochre`);
        }],
        ["1", /^View: Density\.$/, null],
        [".", /^t = 0\.017 s\.$/, null],
        [".", /^t = 0\.033 s\.$/, null],
        [",", /^t = 0\.017 s\.$/, null],
        // An eighth of the period π s, from the instant shown and back to it.
        [">", /^t = 0\.409 s\.$/, null],
        ["<", /^t = 0\.017 s\.$/, null],
        ["Ctrl+G", null, async () => {
          // Rounded as the readout shows it, not all 17 digits.
          assert.match(await page.$eval("#time-value", (input) => input.value), /^0\.017$/, "the instant shown offered");
          await page.select("#time-unit", "T");
          await page.$eval("#time-value", (input) => { input.value = ""; });
          await page.type("#time-value", "0.25");
          await page.keyboard.press("Enter");
        }],
        [null, /^t = 0\.785 s\.$/, null],
        ["Ctrl+G", null, async () => {
          await page.$eval("#time-value", (input) => { input.value = ""; });
          await page.type("#time-value", "-1");
          await page.keyboard.press("Enter");
          // The dialog's close, and with it the refusal, comes a task later.
          await waitFor(page, () => !document.getElementById("message").hidden);
          assert.match(await messageOf(page), /negative|before/i);
          await page.focus("#paint-box");
        }],
        ["Ctrl+Home", /^t = 0\.000 s\.$/, null],
        ["Ctrl+R", /^Drawn Gaussian released at x = 0\.00 m, height [\d.]+ per m\. Stopped at t = 0\.000 s\.$/, null],
        ["E", null, async () => {
          await page.$eval("#eigenstate-n", (input) => { input.value = ""; });
          await page.type("#eigenstate-n", "3");
          await page.keyboard.press("Enter");
        }],
        [null, /^Playing: Eigenstate n = 3\. Stopped/, null],
        ["S", null, async () => {
          await page.$eval("#superposition-m", (input) => { input.value = ""; });
          await page.type("#superposition-m", "0");
          assert.ok(await page.$eval("#superposition-box button[value=ok]", (ok) => ok.disabled), "n = m refused");
          await page.$eval("#superposition-m", (input) => { input.value = ""; });
          await page.type("#superposition-m", "5");
          await page.click("#superposition-box button[value=ok]");
        }],
        [null, /^Playing: Superposition of n = 0 and m = 5, beat period [\d.]+ s\. Stopped/, null],
        ["M", /^Measured: E = \((0|5) \+ ½\)ħω = \d\.\d\de-3[34] J, seed \d+\. Stopped at t = 0\.000 s\.$/, null],
        ["P", /^Measured: x = −?-?\d\.\d{3} m, Δx = 0\.\d{3} m \(basis share \d\.\d{4}\), seed \d+\. Stopped at t = 0\.000 s\.$/, null],
        ["F2", null, async () => {
          assert.ok(await page.$eval("#analysis", (box) => box.open));
          await page.keyboard.press("Escape");
          assert.equal(await page.$eval("#analysis", (box) => box.open), false);
          await page.focus("#paint-box");
        }],
        ["F1", null, async () => {
          const help = await page.$eval("#help-box", (box) => ({ open: box.open, text: box.innerText }));
          assert.ok(help.open);
          // The desktop's keys, from the one command table: Shift+. as the desktop writes it.
          for (const row of ["Ctrl+S\tSave Image…", "F1\tKeyboard Shortcuts", "3\tPhase as Colour", "Shift+.\tStep Forward T/8"])
            assert.ok(help.text.includes(row), row);
          await page.keyboard.press("Escape");
          assert.equal(await page.$eval("#help-box", (box) => box.open), false);
        }],
        ["Ctrl+Shift+C", /^The picture is copied\.$/, async () => {
          await waitFor(page, () => window.copiedTypes !== undefined);
          assert.deepEqual(await page.evaluate(() => window.copiedTypes), ["image/png"]);
        }],
        ["Ctrl+S", /^The picture is saved as zerthane\.png\.$/, async () => {
          const png = await waitForFile(join(downloads, "zerthane.png"));
          assert.deepEqual([...png.subarray(1, 4)], [...Buffer.from("PNG")]);
        }],
        ["Ctrl+E", /^The state at t = 0\.000 s is saved as zerthane\.csv\.$/, async () => {
          const csv = (await waitForFile(join(downloads, "zerthane.csv"))).toString();
          assert.match(csv, /^# Zerthane data at one instant\n/);
          const states = csv.split("\nn,c_n,c_n_squared,energy_J,c_n_im\n")[1];
          assert.equal(states.trim().split("\n").length, 100, "a row per state");
        }],
      ];
      for (const [keys, said, then] of steps) {
        if (keys) await press(page, keys);
        if (then) await then();
        if (said) await waitFor(page, (pattern) => new RegExp(pattern).test(document.getElementById("state-line").dataset.shown), said.source);
      }
    });
  } finally {
    rmSync(downloads, { recursive: true, force: true });
  }
});

test("the Analysis panel reads the state out, charts it with descriptions, and measures 1000 copies", async () => {
  const link = "mass-position=3&spring-position=20&release=120,200&time=0.7&size=408x348&stopped";
  const desktop = readCsvHeader(desktopBatch(["--mass-position", "3", "--spring-position", "20", "--release", "120,200",
                                              "--time", "0.7"]).csv);
  await withPage(`${singlePageUrl}#${link}`, { width: 1300, height: 800 }, async (page) => {
    await page.keyboard.press("F2");
    const readouts = await page.$$eval("#readouts tbody tr", (rows) => rows.map((row) => ({
      key: row.dataset.key, text: row.cells[1].textContent, drawn: row.cells[2].textContent })));
    const values = await page.$eval("#analysis", (box) =>
      Object.fromEntries(box.zerthaneReadouts.state.map((row) => [row.key, row.si])));
    const byKey = Object.fromEntries(readouts.map((row) => [row.key, row]));
    assert.equal(values.t, 0.7);
    const share = values.basis_share;
    assert.ok(Math.abs(share - desktop.basisShare) <= 1e-12 * desktop.basisShare, `share ${share} vs ${desktop.basisShare}`);
    assert.equal(byKey.T.text, "1.21673 s");  // 2π √(m/k), m = 3e-34 kg, k = 8e-33 N/m
    assert.match(byKey.uncertainty_ratio.drawn, /^1\.0+$/);  // a Gaussian is a minimum-uncertainty packet
    assert.match(byKey.x_mean.drawn, /^-1\.029\d+ m$/);   // (120 − 204)/81.6 m

    // One description each, in the caption; the canvas is named, not described again.
    for (const id of ["weights", "mean", "path", "momentum", "spreads"]) {
      const description = await page.$eval(`#${id}-description`, (caption) => caption.textContent);
      assert.doesNotMatch(description, /empty until/, id);
      assert.notEqual(await page.$eval(`#${id}-chart`, (chart) => chart.getAttribute("aria-label")), description, id);
    }

    const copied = await copiedReadouts(page);
    const lines = copied.trim().split("\n").map((line) => line.split("\t"));
    assert.deepEqual(lines.map(([label]) => label), ["t", "m", "k", "T", "omega", "hbar_omega", "natural_length", "basis_share", "E",
      "E_over_hbar_omega", "x_mean", "x_sd", "p_mean", "p_sd", "uncertainty_ratio", "classical_x", "classical_p"]);
    assert.deepEqual(lines[0], ["t", "0.69999999999999996", "s"]);
    assert.equal(Number(lines[7][1]), share);

    await page.click("#measure-copies");
    assert.match(await page.$eval("#copies-summary", (p) => p.textContent),
                 /^χ² = \d+\.\d\d with \d+ degrees of freedom, p = [\d.e-]+; seed \d+$/);
    assert.match(await page.$eval("#copies-description", (p) => p.textContent), /^Histogram of the energy levels found in 1000 copies: n = \d+ found \d+ times/);
  });
});

test("each overlay's key draws its mark over the frame and takes it away again", async () => {
  // A low packet, much wider than the ground state, left of the middle: held
  // at t = 0; a quarter period on it narrows to a peak far above the area.
  await withPage(`${singlePageUrl}#release=144,340&stopped`, undefined, async (page) => {
    await page.focus("#paint-box");
    const count = async (isColour) => {
      const image = await canvasPixels(page);
      let pixels = 0;
      for (let i = 0; i < image.data.length; i += 4) if (isColour(image.data[i], image.data[i + 1], image.data[i + 2])) ++pixels;
      return pixels;
    };
    const yellow = (r, g, b) => r > 200 && g > 200 && b < 60;
    const cases = [
      ["T", "Time Readout", (r, g, b) => r === 230 && g === 230 && b === 230],
      ["X", "Mean Position and Spread", (r, g, b) => r === 150 && g === 150 && b === 150],
      ["C", "Classical Particle", (r, g, b) => r === 204 && g === 121 && b === 167],
      ["B", "Bright Potential", (r, g, b) => r === 120 && g === 150 && b === 255],
      ["A", "Axes", (r, g, b) => r === 200 && g === 200 && b === 200],
      ["L", "Energy Ladder", (r, g, b) => r === 0 && g === 158 && b === 115],
    ];
    for (const [key, name, isMark] of cases) {
      assert.equal(await count(isMark), 0, `${name} before`);
      await page.keyboard.press(key);
      assert.equal(await stateLineOf(page), `${name} on.`);
      assert.ok(await count(isMark) > 5, `${name} drawn`);
      await page.keyboard.press(key);
      assert.equal(await count(isMark), 0, `${name} taken away`);
    }
    const drawn = await count(yellow);
    await page.keyboard.press("H");
    assert.equal(await count(yellow), 0, "Hide Density");
    await page.keyboard.press("H");
    // Fit Height scales the density so that peak would fit: now it stands lower.
    const before = curveExtent(await canvasPixels(page), 145).top;
    await page.keyboard.press("F");
    const fitted = curveExtent(await canvasPixels(page), 145).top;
    assert.ok(fitted > before, `peak row ${before} → ${fitted}`);
    assert.equal(await count(yellow) > 0, drawn > 0);
  });
});

test("a packet the 100 states hold under 99 % of is said so in the corner; a held one is not", async () => {
  const notice = (r, g, b) => r === 240 && g === 160 && b === 90;
  const cases = [
    { link: "mass-position=25&spring-position=50&release=350,300", shown: true },
    { link: "release=204,247", shown: false },
  ];
  for (const c of cases) {
    await withPage(`${singlePageUrl}#${c.link}&stopped`, undefined, async (page) => {
      const image = await canvasPixels(page);
      let pixels = 0;
      for (let i = 0; i < image.data.length; i += 4) if (notice(image.data[i], image.data[i + 1], image.data[i + 2])) ++pixels;
      assert.equal(pixels > 20, c.shown, `${c.link}: ${pixels} pixels of the notice`);
    });
  }
});

test("a window narrower than the panel leaves the area empty but playing, and it draws again when it has room", async () => {
  await withPage(`${singlePageUrl}#release=204,247`, undefined, async (page) => {
    await page.setViewport({ width: 150, height: 500 });
    await waitFor(page, () => document.getElementById("paint-box").width === 0);
    // A few frames with nothing to draw on.
    await page.evaluate(() => new Promise((done) => {
      let frames = 5;
      const next = () => (--frames ? requestAnimationFrame(next) : done());
      requestAnimationFrame(next);
    }));
    await page.setViewport({ width: 567, height: 348 });
    await waitFor(page, () => document.getElementById("paint-box").width === 408);
    assert.equal(await page.$eval("#stopped", (box) => box.checked), false);
    // Playing again: a later frame differs from this one.
    const first = await canvasPixels(page);
    let moved = false;
    for (let i = 0; i < 50 && !moved; ++i) {
      await new Promise((done) => setTimeout(done, 50));
      moved = !(await canvasPixels(page)).data.equals(first.data);
    }
    assert.ok(moved, "the density moves after the area comes back");
    assert.ok(curveExtent(await canvasPixels(page), 204), "the density is drawn");
  });
});

test("the superposition dialog takes two different whole levels 0–99, compared as numbers", async () => {
  await withPage(singlePageUrl, undefined, async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.press("S");
    const typed = async (id, text) => {
      await page.$eval(id, (input) => { input.value = ""; input.dispatchEvent(new Event("input")); });
      await page.type(id, text);
    };
    const cases = [
      ["3", "4", true], ["3", "3.0", false], ["3", "03", false], ["7", "7e0", false], ["03", "4.0", true],
      ["3", "3.5", false], ["3", "100", false], ["-1", "3", false], ["0", "99", true], ["3", "", false],
    ];
    for (const [n, m, takes] of cases) {
      await typed("#superposition-n", n);
      await typed("#superposition-m", m);
      const ok = await page.$eval("#superposition-box button[value=ok]", (button) => !button.disabled);
      assert.equal(ok, takes, `n = ${n}, m = ${m}`);
      const note = await page.$eval("#superposition-note", (p) => p.textContent);
      assert.equal(note === "", takes, `n = ${n}, m = ${m}: "${note}"`);
    }
    await typed("#superposition-n", "02");
    await typed("#superposition-m", "5.0");
    await page.click("#superposition-box button[value=ok]");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("Playing: Superposition"));
    assert.match(await stateLineOf(page), /^Playing: Superposition of n = 2 and m = 5, beat period [\d.]+ s\./);
  });
});

test("the mean-position chart keeps the last three periods of ⟨x⟩", async () => {
  await withPage(`${singlePageUrl}#mass-position=3&spring-position=20&release=120,200&size=408x348&stopped`,
                 { width: 1300, height: 800 }, async (page) => {
    await page.keyboard.press("F2");
    await page.focus("#paint-box");
    // Four periods in eighths: the chart spans the last three, from t = T.
    for (let i = 0; i < 32; ++i) await page.keyboard.press(">");
    // The traces catch up at their pace once the steps stop.
    await waitFor(page, () => document.getElementById("analysis").zerthanePlans.mean.series[0].x.length === 151);
    const columns = await page.$eval("#mean-chart", (chart) => {
      const { data, width, height } = chart.getContext("2d").getImageData(0, 0, chart.width, chart.height);
      const found = [];
      for (let x = 0; x < width; ++x)
        for (let y = 0; y < height; ++y) {
          const [r, g, b] = data.subarray((y * width + x) * 4, (y * width + x) * 4 + 3);
          // The state's blue, also where antialiased over white.
          if (b > 150 && r < 0.6 * b && g < 0.85 * b && g > 0.5 * r) { found.push(x); break; }
        }
      return { first: found[0], last: found.at(-1), width };
    });
    // The plot runs from 58 px to 10 px before the right edge.
    const plotWidth = columns.width - 58 - 10;
    assert.ok(columns.first <= 58 + 0.05 * plotWidth, JSON.stringify(columns));
    assert.ok(columns.last >= 58 + 0.95 * plotWidth, JSON.stringify(columns));
  });
});

test("a refusal too long for the area's width is broken into lines inside it", async () => {
  // A packet far left of the area: the 100 states hold almost none of it.
  await withPage(`${singlePageUrl}#mass-position=25&spring-position=50&release=-500,300&stopped`, undefined, async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.press("M");
    assert.match(await stateLineOf(page), /^Not measured: .* \(at least 1e-06\)\.$/);
    const image = await canvasPixels(page);
    // The line's yellow, in the top rows: its right-most pixel and its rows.
    let right = -1;
    const rows = new Set();
    for (let y = 0; y < 60; ++y)
      for (let x = 0; x < image.width; ++x) {
        const [r, g, b] = image.data.subarray((y * image.width + x) * 4, (y * image.width + x) * 4 + 3);
        if (r > 160 && g > 160 && b < 80) { right = Math.max(right, x); rows.add(y); }
      }
    assert.ok(right >= 0 && right < image.width - 4, `the text ends at column ${right} of ${image.width}`);
    assert.ok(Math.max(...rows) - Math.min(...rows) > 14, `the text covers rows ${Math.min(...rows)}–${Math.max(...rows)}`);
  });
});

test("I says the state in the engine's words, the desktop's sentence", async () => {
  const cases = [
    ["eigenstate=3&stopped", /^The eigenstate 3 at rest at the centre; mean energy 3\.5 h-bar omega\.$/],
    ["coherent=100&stopped", /^A coherent packet left of centre, at its turning point; mean energy [\d.]+ h-bar omega\.$/],
    ["", /^No state plays; draw a packet\.$/],
  ];
  for (const [link, words] of cases)
    await withPage(`${singlePageUrl}#${link}`, undefined, async (page) => {
      await page.focus("#paint-box");
      await page.keyboard.press("i");
      await waitFor(page, () => document.querySelector("#state-line").dataset.shown.includes(" omega.") ||
        document.querySelector("#state-line").dataset.shown.includes("draw a packet."));
      assert.match(await stateLineOf(page), words, link);
    });
});

test("O builds the audio graph and the motion sounds while it plays, quiet while stopped", async () => {
  await withPage(`${singlePageUrl}#coherent=100`, undefined, async (page) => {
    assert.equal(await page.evaluate(() => window.zerthaneSound.state()), null, "no audio before it is asked for");
    await page.focus("#paint-box");
    await page.keyboard.press("o");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("Sound of the motion on"));
    await waitFor(page, () => window.zerthaneSound.state().gain > 0.01);
    const playing = await page.evaluate(() => window.zerthaneSound.state());
    assert.ok(playing.gain <= 0.25, `never above a quarter of full scale: ${playing.gain}`);
    await page.click("#stopped");
    await waitFor(page, () => window.zerthaneSound.state().gain < 0.001);
    // The sweep and the chord play from the menu without an error in the console.
    await page.focus("#paint-box");
    await page.keyboard.press("o");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown === "Sound of the motion off.");
  });
});

test("keys by the book: letters act on the drawing area, with Alt elsewhere; the menu moves by letter, Home and End", async () => {
  await withPage(`${singlePageUrl}#eigenstate=2&stopped`, undefined, async (page) => {
    const area = await page.$eval("#paint-box", (c) => ({
      role: c.getAttribute("role"), description: c.getAttribute("aria-describedby"), name: c.getAttribute("aria-label"),
    }));
    assert.deepEqual(area, { role: "application", description: null, name: "Oscillator drawing area" },
      "an application, whose news is not said again as its description");
    // M on the focused mass bar is the bar's, not Measure Energy.
    await page.focus("#mass");
    await page.keyboard.press("m");
    assert.doesNotMatch(await stateLineOf(page), /Measured/);
    await page.keyboard.down("Alt");
    await page.keyboard.press("m");
    await page.keyboard.up("Alt");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("Measured"));
    // The menu: its first entry active, Home, End and a letter move within it and fire nothing.
    await page.focus("#paint-box");
    await page.keyboard.down("Shift");
    await page.keyboard.press("F10");
    await page.keyboard.up("Shift");
    const active = () => page.evaluate(() => document.activeElement.textContent);
    assert.match(await active(), /^Analysis…/);
    await page.keyboard.press("End");
    assert.match(await active(), /^Keyboard Shortcuts/);
    await page.keyboard.press("Home");
    assert.match(await active(), /^Analysis…/);
    await page.keyboard.press("p");
    assert.match(await active(), /^Phase as Colour/);
    assert.equal(await page.$eval("#context-menu", (m) => m.hidden), false, "a letter keeps the menu open");
    const checked = await page.$eval("#context-menu", (m) =>
      [...m.querySelectorAll("[role=menuitemradio]")].map((item) => [item.textContent, item.getAttribute("aria-checked")]));
    assert.deepEqual(checked[0], ["Density1", "true"]);
  });
});

test("the keys shape in metres as on the desktop: a kick with Ctrl, a coherent packet with Shift+Enter", async () => {
  await withPage(singlePageUrl, undefined, async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.press("ArrowLeft");
    assert.match(await stateLineOf(page), /^Packet at x = -?\d+\.\d\d m, height [\d.e+-]+ per m\.$/);
    await page.keyboard.down("Control");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.up("Control");
    assert.match(await stateLineOf(page), /, kick \d+\.\d\d m\/s\.$/);
    await page.keyboard.down("Shift");
    await page.keyboard.press("Enter");
    await page.keyboard.up("Shift");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("Coherent packet released"));
  });
});

// The desktop's drags: Shift+Ctrl kicks the coherent packet, Ctrl alone a drawn one.
test("a Shift+Ctrl drag kicks the coherent packet, with the ground state's width, as on the desktop", async () => {
  const linkAfter = async (page, modifiers) => {
    for (const key of modifiers) await page.keyboard.down(key);
    (await drag(page, "mouse", [150, 120], [200, 200]))();
    for (const key of modifiers) await page.keyboard.up(key);
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.includes("released"));
    const box = await (await page.$("#paint-box")).boundingBox();
    await page.mouse.click(box.x + 50, box.y + 50, { button: "right" });
    await chooseMenuEntry(page, "Copy link");
    return (await page.evaluate(() => location.hash)).slice(1);
  };
  let coherentKick, drawnKick, coherent;
  await withPage(singlePageUrl, undefined, async (page) => {
    coherentKick = await linkAfter(page, ["Shift", "Control"]);
    drawnKick = await linkAfter(page, ["Control"]);
    coherent = await linkAfter(page, ["Shift"]);
  });
  const spreadOf = (link) => Number(/gaussian=[^,]+,([^&]+)/.exec(link)[1]);
  assert.match(coherentKick, /&kick=-?[\d.]+/);
  assert.match(drawnKick, /&kick=-?[\d.]+/);
  const groundSpread = desktopReadouts(coherent).find(([name]) => name === "x_sd")[1];
  assert.ok(Math.abs(spreadOf(coherentKick) / groundSpread - 1) < 1e-9, `${coherentKick} against Δx ${groundSpread}`);
  assert.ok(Math.abs(spreadOf(drawnKick) / groundSpread - 1) > 1e-3, "a Ctrl drag kicks the packet drawn at the press");
});

// The desktop's window is built from the same table (WindowTest.TheMenuIsTheCommandTable).
test("the page's menu and its F1 list are the engine's command table, entry for entry", async () => {
  const table = execFileSync(desktopReadoutsProgram, ["--commands"], { encoding: "utf8" }).trim().split("\n")
    .map((line) => line.split("\t"));
  const entries = table.filter(([kind]) => kind === "entry").map(([, group, text, key]) => ({ group, text, key }));
  const help = table.filter(([kind]) => kind === "help").map(([, keys, what]) => [keys, what]);
  await withPage(singlePageUrl, undefined, async (page) => {
    const menu = await page.$eval("#context-menu", (m) => {
      const rows = [];
      let group = "";
      for (const node of m.children) {
        if (node.classList.contains("group")) group = node.textContent;
        else if (node.matches("[role^=menuitem]"))
          rows.push({ group, text: node.firstChild.textContent, key: node.querySelector(".key")?.textContent ?? "" });
      }
      return rows;
    });
    assert.deepEqual(menu, entries);
    await page.focus("#paint-box");
    await page.keyboard.press("F1");
    const rows = await page.$$eval("#help-table tbody tr", (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
    assert.deepEqual(rows, [...entries.filter((entry) => entry.key).map((entry) => [entry.key, entry.text]), ...help]);
  });
});

test("each bar tells a screen reader its value in the desktop's words", async () => {
  await withPage(`${singlePageUrl}#mass-position=2`, undefined, async (page) => {
    const valueText = (id) => page.$eval(id, (bar) => bar.getAttribute("aria-valuetext"));
    assert.equal(await valueText("#mass"), "particle mass 2.0 times 10 to the minus 34 kilograms");
    assert.match(await valueText("#spring"), /^spring constant 4\.0 times 10 to the minus 34 newtons per metre, omega /);
    assert.equal(await valueText("#speed"), "real time");
    await page.focus("#mass");
    await page.keyboard.press("ArrowRight");
    await waitFor(page, () => document.getElementById("mass").getAttribute("aria-valuetext").includes("3.0 times"));
  });
});

test("the marks, the view and the bars are remembered; a link's own state goes before them", async () => {
  await withPage(singlePageUrl, undefined, async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.press("t");
    await page.keyboard.press("3");
    await page.$eval("#speed", (bar) => { bar.value = "70"; bar.dispatchEvent(new Event("change")); });
    await page.reload();
    await page.waitForSelector("body[data-ready]");
    assert.equal(await page.$eval("#speed", (bar) => bar.value), "70");
    await page.focus("#paint-box");
    await page.keyboard.down("Shift");
    await page.keyboard.press("F10");
    await page.keyboard.up("Shift");
    const checked = await page.$eval("#context-menu", (m) =>
      [...m.querySelectorAll("[aria-checked=true]")].map((item) => item.firstChild.textContent));
    assert.deepEqual(checked, ["Phase as Colour", "Time Readout", "Small: 100 States"]);
    await page.keyboard.press("Escape");
    // A link's view is its own.
    await page.goto(`${singlePageUrl}#eigenstate=1&view=density`);
    await page.waitForSelector("body[data-ready]");
    await page.focus("#paint-box");
    await page.keyboard.down("Shift");
    await page.keyboard.press("F10");
    await page.keyboard.up("Shift");
    const linked = await page.$eval("#context-menu", (m) =>
      [...m.querySelectorAll("[aria-checked=true]")].map((item) => item.firstChild.textContent));
    assert.deepEqual(linked, ["Density", "Time Readout", "Small: 100 States"]);
  });
});

test("with reduced motion asked for, a link opens held", async () => {
  const page = await open(singlePageUrl);
  try {
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await page.goto(`${singlePageUrl}#eigenstate=3`);
    await page.waitForSelector("body[data-ready]");
    assert.equal(await page.$eval("#stopped", (box) => box.checked), true);
  } finally {
    await page.close();
  }
});

test("N plays chosen levels, refusing a mistake in the command line's words; K keeps the state through the bars", async () => {
  await withPage(singlePageUrl, undefined, async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.press("n");
    await page.waitForSelector("#levels-box[open]");
    const presets = await page.$$eval("#levels-preset option", (options) => options.map((o) => o.textContent));
    assert.ok(presets.includes("(ψ₀ + iψ₁)/√2, a quarter period on"), presets.join(" | "));
    await page.$eval("#levels-text", (input) => { input.value = "0:1,3:-1"; });
    await page.click("#levels-box button[value=ok]");
    assert.equal(await page.$eval("#levels-note", (note) => note.textContent),
      desktopRefusal(["--levels", "0:1,3:-1"]).replace(/^levels: /, ""));
    assert.equal(await page.$eval("#levels-box", (box) => box.open), true, "still open to mend");
    await page.$eval("#levels-text", (input) => { input.value = "0:1,1:1@90"; });
    await page.click("#levels-box button[value=ok]");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("Playing: Levels 0:1,1:1@90."));

    await page.focus("#paint-box");
    await page.keyboard.press("k");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("A change of mass or spring keeps"));
    await page.$eval("#spring", (bar) => { bar.value = "9"; bar.dispatchEvent(new Event("input")); });
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("The state kept through a sudden change"));
    assert.equal(await messageOf(page), "");
  });
});
