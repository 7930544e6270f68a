// The engine built for the browser computes the desktop's numbers: for a
// table of states, the expansion coefficients and the density at every
// column of the shipped wasm agree with the desktop batch CSV, and its
// exported CSV is the desktop's line for line.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { test } from "node:test";

import { desktopBatch, readCsv, webBuild } from "./harness.mjs";

const require = createRequire(import.meta.url);
const createEngine = require(join(webBuild, "site/zerthane-engine.js"));
const module = await createEngine({ wasmBinary: readFileSync(join(webBuild, "site/zerthane-engine.wasm")) });

const NumberPattern = /-?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?/g;

function assertSameCsv(actual, expected, name) {
  // Each line knows its table (the last line without numbers before it).
  const split = (text) => {
    let table = "";
    return text.split("\n").map((line) => {
      const numbers = (line.match(NumberPattern) ?? []).map(Number);
      if (numbers.length === 0) table = line;
      return { text: line.replace(NumberPattern, "N"), numbers, table };
    });
  };
  const [mine, theirs] = [split(actual), split(expected)];
  assert.deepEqual(mine.map((l) => l.text), theirs.map((l) => l.text), `${name}: CSV layout`);
  // Each field's scale: the largest magnitude in its column of its table;
  // the real and imaginary parts of one complex column share theirs, so a
  // part that is only rounding noise is measured against the whole.
  const SharedColumns = { "x_m,density_per_m,re_psi,im_psi,potential_J": [0, 1, 2, 2, 4],
                          "n,c_n,c_n_squared,energy_J,c_n_im": [0, 1, 2, 3, 1] };
  const scales = new Map();
  const key = (line, i) => `${line.table}#${line.text}#${SharedColumns[line.table]?.[i] ?? i}`;
  for (const line of theirs)
    line.numbers.forEach((value, i) => scales.set(key(line, i), Math.max(scales.get(key(line, i)) ?? 0, Math.abs(value))));
  theirs.forEach((line, row) => line.numbers.forEach((value, i) => {
    const got = mine[row].numbers[i];
    assert.ok(Math.abs(got - value) <= 1e-10 * scales.get(key(line, i)),
              `${name}: CSV line ${row + 1} field ${i + 1}: ${got} vs ${value}`);
  }));
}

// Each case: the desktop's options, and how the page makes the same state.
const cases = [
  { args: ["--release", "204,247"], make: (e) => e.shape(204, 247) || e.release() },
  { args: ["--mass-position", "3", "--spring-position", "20", "--release", "120,200", "--time", "0.7"],
    mass: 3, spring: 20, time: 0.7, make: (e) => e.shape(120, 200) || e.release() },
  { args: ["--mass-position", "25", "--spring-position", "50", "--release", "350,300", "--time", "1.3"],
    mass: 25, spring: 50, time: 1.3, make: (e) => e.shape(350, 300) || e.release() },
  { args: ["--mass-position", "7", "--release", "40,330", "--time", "12.5"],
    mass: 7, time: 12.5, make: (e) => e.shape(40, 330) || e.release() },
  { args: ["--spring-position", "9", "--release", "204,100", "--kick", "1.5", "--time", "0.2"],
    spring: 9, time: 0.2, make: (e) => e.shape(204, 100) || e.releaseKicked(1.5) },
  { args: ["--mass-position", "2", "--coherent", "150", "--time", "3"],
    mass: 2, time: 3, make: (e) => e.shapeCoherent(150) || e.releaseCoherent() },
  { args: ["--superpose", "0,7", "--time", "0.25"], time: 0.25, make: (e) => e.playSuperposition(0, 7) },
  { args: ["--size", "1441x1000", "--release", "900,700", "--time", "0.5"],
    width: 1441, height: 1000, time: 0.5, make: (e) => e.shape(900, 700) || e.release() },
];

test("coefficients, densities and the exported CSV equal the desktop's", () => {
  for (const c of cases) {
    const name = c.args.join(" ");
    const expectedCsv = desktopBatch(c.args).csv;
    const expected = readCsv(expectedCsv);
    const engine = new module.Engine();
    try {
      engine.setOscillator(c.mass ?? 1, c.spring ?? 1);
      assert.equal(engine.resize(c.width ?? 408, c.height ?? 348), "", name);
      assert.equal(c.make(engine), "", name);
      assert.equal(engine.setSimTime(c.time ?? 0), "", name);
      assert.equal(engine.planFrame().fault, "", name);  // takes the frame's snapshot at that time

      const coefficients = engine.coefficients().slice();
      assert.equal(expected.coefficients.length, 100, name);
      expected.coefficients.forEach(({ re, im }, n) => {
        assert.ok(Math.abs(coefficients[2 * n] - re) <= 1e-10, `${name}: Re c_${n} ${coefficients[2 * n]} vs ${re}`);
        assert.ok(Math.abs(coefficients[2 * n + 1] - im) <= 1e-10, `${name}: Im c_${n} ${coefficients[2 * n + 1]} vs ${im}`);
      });

      // Export Data writes the desktop's file: the same lines, header and
      // recipe included, around numbers that agree to 1e-10 of their column's largest.
      assertSameCsv(engine.dataCsv(), expectedCsv, name);

      const densities = engine.densities().slice();
      assert.equal(densities.length, expected.densities.length, name);
      const peak = Math.max(...expected.densities);
      expected.densities.forEach((density, i) => {
        assert.ok(Math.abs(densities[i] - density) <= 1e-10 * peak,
                  `${name}: density at column ${i + 1}: ${densities[i]} vs ${density}`);
      });
    } finally {
      engine.delete();
    }
  }
});

test("a measurement with a seed finds what the desktop finds and plays the same collapsed state", () => {
  const cases = [
    { args: ["--release", "150,200", "--time", "0.8", "--measure", "energy", "--seed", "7"],
      make: (e) => e.shape(150, 200) || e.release(), time: 0.8, measure: (e) => e.measureEnergy("7"), seed: "7" },
    { args: ["--mass-position", "3", "--superpose", "2,9", "--time", "1.1", "--measure", "energy", "--seed", "18446744073709551615"],
      mass: 3, make: (e) => e.playSuperposition(2, 9), time: 1.1, measure: (e) => e.measureEnergy("18446744073709551615"),
      seed: "18446744073709551615" },
    { args: ["--release", "300,150", "--time", "0.4", "--measure", "position", "--seed", "42"],
      make: (e) => e.shape(300, 150) || e.release(), time: 0.4, measure: (e) => e.measurePosition("42"), seed: "42" },
    { args: ["--spring-position", "30", "--eigenstate", "6", "--measure", "position", "--seed", "3"],
      spring: 30, make: (e) => e.playEigenstate(6), time: 0, measure: (e) => e.measurePosition("3"), seed: "3" },
  ];
  for (const c of cases) {
    const name = c.args.join(" ");
    const desktop = desktopBatch(c.args);
    const engine = new module.Engine();
    try {
      engine.setOscillator(c.mass ?? 1, c.spring ?? 1);
      assert.equal(engine.resize(408, 348) || c.make(engine), "", name);
      engine.setSimTime(c.time);
      engine.planFrame();  // a measurement takes the instant last shown
      const outcome = c.measure(engine);
      assert.equal(outcome.fault, "", name);
      assert.ok(outcome.measured, name);
      assert.ok(outcome.line.endsWith(`, seed ${c.seed}`), `${name}: ${outcome.line}`);
      assert.equal(engine.planFrame().measurementLine, outcome.line, name);
      // The level found; the position found is the recipe's centre in the CSV's header.
      const level = /^n=(\d+)$/.exec(desktop.stdout.trim());
      if (level) assert.ok(outcome.line.startsWith(`E = (${level[1]} + ½)ħω = `), `${name}: ${outcome.line}`);
      assertSameCsv(engine.dataCsv(), desktop.csv, name);
    } finally {
      engine.delete();
    }
  }
});

test("a fault is returned as its text and leaves the playing state", () => {
  const engine = new module.Engine();
  try {
    assert.equal(engine.resize(408, 348), "");
    assert.equal(engine.playEigenstate(3), "");
    const playing = engine.coefficients().slice();
    const faults = [
      () => engine.playEigenstate(100),          // no such state
      () => engine.playSuperposition(4, 4),      // one state twice
      () => engine.resize(0, 348) || engine.shape(0, 100),  // an area without width has no scale
    ];
    for (const fault of faults) {
      assert.notEqual(fault(), "", fault.toString());
      assert.deepEqual(engine.coefficients().slice(), playing, fault.toString());
      assert.ok(engine.packetReady(), fault.toString());
    }
    assert.equal(engine.shape(0, 100), "Floating point division by zero.");
  } finally {
    engine.delete();
  }
});

test("a measurement the session refuses says why on the frame and changes nothing", () => {
  const engine = new module.Engine();
  try {
    assert.equal(engine.resize(408, 348), "");
    const refused = engine.measurePosition("5");
    assert.deepEqual({ ...refused }, { measured: false, fault: "", line: "Draw a packet first.", refusal: "", measure: "", stops: false });
    assert.equal(engine.planFrame().measurementLine, "Draw a packet first.");
    assert.ok(!engine.packetReady());
    const copies = engine.measureCopies("5", 1000);
    assert.deepEqual([copies.measured, copies.summary], [false, "Draw a packet first."]);
    // The next state played clears the line.
    assert.equal(engine.playEigenstate(2), "");
    assert.equal(engine.planFrame().measurementLine, "");
  } finally {
    engine.delete();
  }
});
