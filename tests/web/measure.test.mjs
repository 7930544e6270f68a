// Measurements in the page: a link with a chain of them opens the desktop's
// readouts and copies back as the same link, overlays and all, and "Stop at a
// Collapse" holds a measurement's collapse over the faint density before it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { test } from "node:test";

import {
  canvasPixels, curveDifferences, desktopReadouts, readReadouts, singlePageUrl, waitFor, webBuild, testBrowser,
} from "./harness.mjs";

const { withPage } = testBrowser();

async function copiedReadouts(page) {
  await page.evaluate(() => {
    navigator.clipboard.writeText = async (text) => { window.copiedText = text; };
  });
  await page.click("#copy-readouts");
  return page.evaluate(() => window.copiedText);
}

async function chooseMenuEntry(page, text) {
  const box = await (await page.$("#paint-box")).boundingBox();
  await page.mouse.click(box.x + 50, box.y + 50, { button: "right" });
  const items = await page.$$("#context-menu [role^=menuitem]");
  for (const item of items)
    if (await item.evaluate((element, wanted) => element.firstChild.textContent === wanted, text))
      return item.click();
  throw new Error(`no menu entry ${text}`);
}

const stateLineOf = (page) => page.$eval("#state-line", (m) => m.dataset.shown);

// The pixels of the faint curve beneath a watched collapse (the engine's colour for it).
async function faintPixels(page) {
  const { data } = await canvasPixels(page);
  let count = 0;
  for (let i = 0; i < data.length; i += 4)
    count += data[i] === 110 && data[i + 1] === 110 && data[i + 2] === 40;
  return count;
}

const chain = "superpose=0,3&measure=position:42@0.5,energy:7@0.25&time=0.1";

test("a link with a chain of measurements opens the desktop's readouts and copies back whole", async () => {
  const desktop = desktopReadouts(`size=408x348&${chain}`);
  const scaleOf = (unit) => Math.max(...desktop.filter((row) => row[2] === unit).map((row) => Math.abs(row[1])));
  const link = `${chain}&overlay=A,L&size=408x348&stopped`;
  await withPage(`${singlePageUrl}#${link}`, { width: 1300, height: 800 }, async (page) => {
    assert.match(await stateLineOf(page), /Measured: E = /);
    await page.keyboard.press("F2");
    const shown = readReadouts(await copiedReadouts(page));
    assert.deepEqual(shown.map(([label]) => label), desktop.map(([label]) => label));
    desktop.forEach(([label, expected, unit], i) => {
      const allowed = 1e-12 * Math.max(Math.abs(expected), scaleOf(unit));
      assert.ok(Math.abs(shown[i][1] - expected) <= allowed, `${label} ${shown[i][1]} vs ${expected}`);
    });
    await chooseMenuEntry(page, "Copy link");
    // Written as the engine writes it: the same request, the overlays the page shows included.
    assert.equal(await page.evaluate(() => location.hash),
                 "#superpose=0,3&size=408x348&measure=position:42@0.5,energy:7@0.25&time=0.1&overlay=A,L&stopped");
  });
});

test("a measurement after a link's chain joins it, and its link keeps the instant on screen", async () => {
  await withPage(`${singlePageUrl}#eigenstate=4&measure=energy:1@0&stopped`, undefined, async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.press(".");
    await page.keyboard.press("P");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("Measured: x ="));
    assert.match(await stateLineOf(page), /\(basis share 0\.9999\), seed \d+\./);
    await page.keyboard.press(".");
    await chooseMenuEntry(page, "Copy link");
    const copied = await page.evaluate(() => location.hash);
    assert.match(copied, /^#eigenstate=4&measure=energy:1@0,position:\d+@0\.\d+&time=0\.\d+&stopped$/);
  });
});

test("a collapse replayed at other bars and measured again links to the state it was, then the new measurement", async () => {
  const cases = [
    ["superpose=0,7&time=0.25&measure=energy&seed=7", "M",
     /^#mass-position=9&eigenstate=[07]&time=0&measure=energy&seed=\d+&stopped$/],
    ["spring-position=4&release=300,150&time=0.4&measure=position&seed=42", "P",
     /^#mass-position=9&spring-position=4&gaussian=[-\d.e]+,[\d.e-]+&time=0&measure=position&seed=\d+&stopped$/],
  ];
  for (const [measured, key, expected] of cases) {
    let copied;
    let picture;
    await withPage(`${singlePageUrl}#${measured}&stopped`, undefined, async (page) => {
      await page.$eval("#mass", (bar) => { bar.value = "9"; bar.dispatchEvent(new Event("input")); });
      await page.focus("#paint-box");
      await page.keyboard.down("Control");
      await page.keyboard.press("r");
      await page.keyboard.up("Control");
      await page.keyboard.press(key);
      await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("Measured:"));
      await chooseMenuEntry(page, "Copy link");
      copied = await page.evaluate(() => location.hash);
      assert.match(copied, expected);
      picture = await canvasPixels(page);
    });
    await withPage(`${singlePageUrl}${copied}`, undefined, async (page) => {
      assert.deepEqual(curveDifferences(await canvasPixels(page), picture, 0, 1), [], copied);
    });
  }
});

test("Stop at a Collapse holds a measurement at its collapse over the density before it", async () => {
  await withPage(`${singlePageUrl}#superpose=0,5`, undefined, async (page) => {
    await chooseMenuEntry(page, "Stop at a Collapse");
    assert.match(await stateLineOf(page), /stops at its collapse/);
    assert.equal(await page.$eval("#stopped", (box) => box.checked), false);
    await page.focus("#paint-box");
    await page.keyboard.press("P");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("Measured:"));
    assert.equal(await page.$eval("#stopped", (box) => box.checked), true);
    assert.match(await stateLineOf(page), /Stopped at t = 0\.000 s\.$/);
    assert.ok(await faintPixels(page) > 20, "the density before, faint");
    // Stepped on, the picture is the collapsed state's alone.
    await page.keyboard.press(".");
    assert.equal(await faintPixels(page), 0);
  });
});

test("the engine hands the page the chain of measurements and the weights before a watched collapse", async () => {
  const require = createRequire(import.meta.url);
  const createEngine = require(join(webBuild, "site/zerthane-engine.js"));
  const module = await createEngine({ wasmBinary: readFileSync(join(webBuild, "site/zerthane-engine.wasm")) });
  const engine = new module.Engine();
  try {
    assert.equal(engine.resize(408, 348), "");
    assert.equal(engine.playSuperposition(0, 3), "");
    engine.planFrame();
    engine.setStopsAtCollapse(true);
    const first = engine.measureEnergy("7");
    assert.equal(first.measure, "energy:7@0");
    engine.planFrame();
    const bars = () => engine.analysisCharts("weights").weights.series;
    const [before, after] = bars();
    // Half and half before; one level after.
    assert.deepEqual([0, 3].map((n) => Math.round(before.y[n] * 1e12) / 1e12), [0.5, 0.5]);
    assert.deepEqual([...after.y].filter((w) => w > 1e-12).map((w) => Math.round(w * 1e12) / 1e12), [1]);
    const second = engine.measurePosition("9");
    assert.match(second.measure, /^energy:7@0,position:9@0$/);
    assert.equal(engine.playEigenstate(1), "");
    engine.planFrame();
    assert.equal(bars().length, 1, "a new state: the bars before are gone");
  } finally {
    engine.delete();
  }
});

// The page's Analysis can draw the traces the desktop draws: across a quench
// the ground state keeps σ₁² before it and breathes after it,
// σ²(τ) = σ₁²[cos²(ω₂τ) + (ω₁/ω₂)² sin²(ω₂τ)].
test("the engine's traces run on across a quench as the breathing closed form says", async () => {
  const require = createRequire(import.meta.url);
  const createEngine = require(join(webBuild, "site/zerthane-engine.js"));
  const module = await createEngine({ wasmBinary: readFileSync(join(webBuild, "site/zerthane-engine.wasm")) });
  const engine = new module.Engine();
  try {
    assert.equal(engine.resize(408, 348), "");
    const opened = engine.openLink("spring-position=2&eigenstate=0&quench=18,0.3&time=0.2");
    assert.equal(opened.error, undefined);
    assert.equal(engine.playOpenedLink().failure, "");
    engine.planFrame();
    const { mean, spreads } = engine.analysisCharts("traces");
    const hbar = 1.0545717e-34;  // J s, the engine's ħ
    const m = engine.mass(), k2 = engine.springConstant(), k1 = 2 * 4e-34;
    const w1 = Math.sqrt(k1 / m), w2 = Math.sqrt(k2 / m);
    const sigma1Squared = hbar / (2 * m * w1);
    // Δx is counted in the new ground state's spread ℓ₂/√2, ℓ₂²/2 = ħ/(2mω₂).
    const groundSquared = hbar / (2 * m * w2);
    const [spread] = spreads.series.filter((series) => series.look === "line");
    const [spreadBefore] = spreads.series.filter((series) => series.look === "earlier");
    // From the quench to the instant shown.
    assert.ok(spread.x.length > 10 && spread.x.every((t) => t >= 0 && t <= 0.2 + 1e-12));
    spread.x.forEach((tau, i) => {
      const exact = sigma1Squared * (Math.cos(w2 * tau) ** 2 + (w1 / w2) ** 2 * Math.sin(w2 * tau) ** 2);
      assert.ok(Math.abs(spread.y[i] ** 2 * groundSquared / exact - 1) < 1e-9, `τ = ${tau}`);
    });
    const [meanBefore] = mean.series.filter((series) => series.look === "earlier");
    assert.ok(meanBefore.x.length > 1 && meanBefore.x.every((t) => t <= 0 && t >= -0.3 - 1e-12));
    assert.ok(spreadBefore.y.length > 1);
    spreadBefore.y.forEach((sd) => assert.ok(Math.abs(sd ** 2 * groundSquared / sigma1Squared - 1) < 1e-9));
  } finally {
    engine.delete();
  }
});
