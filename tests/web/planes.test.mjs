// The page's plane views and state editor against the desktop's batch mode:
// the phasors and W of a link's state are the desktop's numbers, drawn
// without a fault; the editor plays what --levels plays.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { desktopProgram, desktopReadouts, readCsv, readReadouts, singlePageUrl, testBrowser } from "./harness.mjs";

const pages = testBrowser();
const withPage = (url, body) => pages.withPage(url, undefined, body);

// The batch mode's data and Wigner CSV for `args`.
function desktopPlanes(args) {
  const folder = mkdtempSync(join(tmpdir(), "zerthane-planes-"));
  try {
    const [csv, wigner] = [join(folder, "state.csv"), join(folder, "wigner.csv")];
    execFileSync(desktopProgram, [...args, "--csv", csv, "--wigner", wigner],
                 { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, stdio: "ignore" });
    const data = readFileSync(csv, "utf8");
    const header = (name) => Number(new RegExp(`^# ${name}: (\\S+)`, "m").exec(data)[1]);
    const rows = readFileSync(wigner, "utf8").split("\n").filter((line) => /^-?\d/.test(line)).map((line) => line.split(",").map(Number));
    return { ...readCsv(data), mass: header("mass"), spring: header("spring constant"), t: header("t"), wigner: rows };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const Levels = "0:1,1:1@90,3:0.5@-30";

test("the phasors and W of a link are the desktop's: angles (n + ½)ωt on, W on the batch mode's grid", async () => {
  const desktop = desktopPlanes(["--levels", Levels, "--time", "0.7"]);
  const omega = Math.sqrt(desktop.spring / desktop.mass);
  await withPage(`${singlePageUrl}#levels=${Levels}&time=0.7&stopped`, async (page) => {
    const { phasors, wigner, drawn } = await page.evaluate(() => {
      window.zerthanePlanes.show("phasors");
      window.zerthanePlanes.show("wigner");
      const w = window.zerthanePlanes.lastWigner();
      // Some pixels of each canvas differ from the white background: both were drawn.
      const inked = (id) => {
        const canvas = document.getElementById(id);
        const bytes = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        let count = 0;
        for (let i = 0; i < bytes.length; i += 4) if (bytes[i] < 200 || bytes[i + 2] < 200) count++;
        return count;
      };
      return {
        phasors: window.zerthanePlanes.lastPhasors(),
        wigner: { ...w, values: Array.from(w.values), image: w.image.length },
        drawn: { phasors: inked("phasor-view"), wigner: inked("wigner-view") },
      };
    });
    assert.deepEqual(phasors.phasors.map((p) => p.level), [0, 1, 3]);
    for (const phasor of phasors.phasors) {
      const c = desktop.coefficients[phasor.level];
      const angle = Math.atan2(c.im, c.re) - (phasor.level + 0.5) * omega * desktop.t;
      const turn = Math.atan2(Math.sin(phasor.angle - angle), Math.cos(phasor.angle - angle));
      assert.ok(Math.abs(turn) < 1e-9, `level ${phasor.level}: angle ${phasor.angle} against ${angle}`);
      assert.ok(Math.abs(phasor.length - Math.hypot(c.re, c.im)) < 1e-12, `level ${phasor.level}: length`);
    }
    assert.match(phasors.description, /^level 0: length 0\.67, at /);
    // The batch mode writes 81 × 81 samples and the page draws 61 × 61 over the same
    // plane: every fourth of the one is every third of the other.
    assert.equal(wigner.columns, 61);
    assert.equal(wigner.image, 61 * 61 * 4);
    assert.equal(desktop.wigner.length, 81 * 81);
    const peak = Math.max(...desktop.wigner.map((row) => Math.abs(row[2])));
    for (let row = 0; row <= 20; row++)
      for (let column = 0; column <= 20; column++) {
        const [x, p, w] = desktop.wigner[4 * row * 81 + 4 * column];
        const shown = wigner.values[3 * row * 61 + 3 * column];
        assert.ok(Math.abs(shown - w) <= 1e-12 * peak, `W at x = ${x}, p = ${p}: ${shown} against ${w}`);
      }
    assert.ok(Math.abs(wigner.xLow - desktop.wigner[0][0]) <= 1e-12 * Math.abs(wigner.xLow));
    assert.match(wigner.description, /^W is negative in \d+ % of the plane shown.*; deepest at x .* metres, p .*; negative for x from /);
    assert.ok(drawn.phasors > 200 && drawn.wigner > 2000, `inked pixels ${JSON.stringify(drawn)}`);
  });
});

test("W in the oscillator's units, and without a state the views say so", async () => {
  await withPage(`${singlePageUrl}#eigenstate=1&stopped`, async (page) => {
    const natural = await page.evaluate(() => {
      window.zerthanePlanes.show("wigner");
      document.getElementById("planes-natural").click();
      const w = window.zerthanePlanes.lastWigner();
      return { ...w, values: Array.from(w.values), image: 0 };
    });
    assert.equal(natural.xUnit, "ℓ");
    // W of ψ₁ at the origin is −1/(πħ): −1/π in units of 1/ħ.
    const centre = natural.values[30 * 61 + 30];
    assert.ok(Math.abs(centre + 1 / Math.PI) < 1e-9, `W(0, 0) = ${centre}`);
    assert.match(natural.description, /deepest at x 0 natural lengths, p 0 h-bar per natural length/);
  });
  await withPage(singlePageUrl, async (page) => {
    const empty = await page.evaluate(() => {
      window.zerthanePlanes.show("phasors");
      window.zerthanePlanes.show("wigner");
      return { phasors: window.zerthanePlanes.lastPhasors(), wigner: window.zerthanePlanes.lastWigner().description };
    });
    assert.deepEqual(empty.phasors.phasors, []);
    assert.equal(empty.phasors.description, "no state plays");
    assert.equal(empty.wigner, "no state plays");
  });
});

// The readouts the page copies, as [label, value, unit] rows.
async function copiedReadouts(page) {
  await page.evaluate(() => {
    navigator.clipboard.writeText = async (text) => { window.copiedText = text; };
  });
  await page.click("#copy-readouts");
  return readReadouts(await page.evaluate(() => window.copiedText));
}

test("the page's editor: a preset, a dragged arrow, a key and a typed cell play what --levels plays", async () => {
  const page = await pages.open(`${singlePageUrl}#size=408x348&stopped`, { width: 1300, height: 900 });
  try {
    await page.focus("#paint-box");
    await page.keyboard.press("n");
    await page.waitForSelector("#levels-box[open]");
    await page.select("#levels-preset", "0:1,1:1@90");
    assert.equal(await page.$eval("#levels-text", (input) => input.value), "0:1,1:1@90");
    // Level 1's tip is straight up, on the circle; dragged to −0.5 + 0.5i.
    const wheel = await page.$eval("#levels-wheel", (canvas) => {
      const rect = canvas.getBoundingClientRect();
      return { left: rect.left, top: rect.top, size: rect.width, scale: rect.width / canvas.width };
    });
    const at = (re, im) => {
      const radius = 0.42 * wheel.size;
      return [wheel.left + wheel.size / 2 + radius * re, wheel.top + wheel.size / 2 - radius * im];
    };
    await page.mouse.move(...at(0, 1));
    await page.mouse.down();
    await page.mouse.move(...at(-0.3, 0.7));
    await page.mouse.move(...at(-0.5, 0.5));
    await page.mouse.up();
    const dragged = await page.evaluate(() => window.zerthaneEditor.rows());
    assert.equal(dragged.length, 2);
    assert.ok(Math.abs(dragged[1].amplitude - Math.SQRT1_2) < 0.01, JSON.stringify(dragged));
    assert.ok(Math.abs(dragged[1].phase - 135) <= 1, JSON.stringify(dragged));
    assert.equal(await page.$eval("#levels-table tbody tr:nth-child(2) td:nth-child(3) input", (i) => i.value),
                 String(dragged[1].phase));
    await page.focus("#levels-wheel");
    await page.keyboard.press("ArrowLeft");
    assert.equal((await page.evaluate(() => window.zerthaneEditor.rows()))[1].phase, dragged[1].phase + 5);
    await page.$eval("#levels-table tbody tr:nth-child(4) td:nth-child(2) input", (field) => {
      field.value = "0.5";
      field.dispatchEvent(new Event("change"));
    });
    const text = await page.$eval("#levels-text", (input) => input.value);
    assert.match(text, /^0:1,1:0\.7\d*@1[34]\d,3:0\.5$/);
    assert.match(await page.$eval("#levels-shares", (p) => p.textContent), /^normalised as it plays: level 0 holds 57\.\d %, level 1 holds 28\.\d %, level 3 holds 14\.\d %$/);
    await page.click("#levels-box button[value=ok]");
    await page.waitForFunction(() => !document.getElementById("levels-box").open);
    await page.keyboard.press("F2");
    const shown = await copiedReadouts(page);
    const desktop = desktopReadouts(`size=408x348&levels=${text}`);
    assert.deepEqual(shown.map(([label]) => label), desktop.map(([label]) => label));
    const scaleOf = (unit) => Math.max(...desktop.filter((row) => row[2] === unit).map((row) => Math.abs(row[1])));
    desktop.forEach(([label, expected, unit], i) => {
      const allowed = 1e-12 * Math.max(Math.abs(expected), scaleOf(unit));
      assert.ok(Math.abs(shown[i][1] - expected) <= allowed, `${label}: ${shown[i][1]} against ${expected}`);
    });
    assert.deepEqual(page.problems, []);
  } finally {
    await page.close();
  }
});

test("the page's editor makes a coherent packet by α and refuses one past the basis", async () => {
  await withPage(singlePageUrl, async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.press("n");
    await page.waitForSelector("#levels-box[open]");
    await page.$eval("#levels-alpha", (field) => { field.value = "8"; });
    await page.click("#levels-coherent");
    assert.match(await page.$eval("#levels-note", (p) => p.textContent), /^\|α\| must be from 0 to 7/);
    await page.$eval("#levels-alpha", (field) => { field.value = "1.5"; });
    await page.$eval("#levels-alpha-degrees", (field) => { field.value = "90"; });
    await page.click("#levels-coherent");
    const rows = await page.evaluate(() => window.zerthaneEditor.rows());
    assert.deepEqual(rows.slice(0, 3).map((r) => r.phase), [0, 90, 180]);
    assert.equal(rows.length > 8, true);
  });
});
