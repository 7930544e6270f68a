// The page's Analysis draws the engine's Analysis plan: its readouts and
// every chart's series equal the desktop's plan within 1e-12 for a table of
// links; while a packet plays with it open it touches the DOM and a screen
// reader only a few times a second; every chart has one description and a
// data table behind a keyboard disclosure; the row headers are words; the
// charts save as PNG and as SVG; natural units and the copies' histogram;
// the phasors and W open from it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { desktopReadoutsProgram, singlePageUrl, waitFor, testBrowser } from "./harness.mjs";

const { withPage } = testBrowser();

const Wide = { width: 1300, height: 800 };
const Charts = ["weights", "mean", "path", "momentum", "spreads", "copies"];

// The plan the desktop's panes draw for a link: { rows: {key: [si, unit]}, charts: {name: [{x, y}]} }.
const desktopPlan = (link, ...flags) =>
  JSON.parse(execFileSync(desktopReadoutsProgram, ["--plan", ...flags, ...link.split("&")], { encoding: "utf8" }));

// The page's readouts and charts as it last drew them.
const pagePlan = (page) => page.$eval("#analysis", (box) => ({
  rows: Object.fromEntries(box.zerthaneReadouts.state.map((row) => [row.key, row.si])),
  charts: Object.fromEntries(Object.entries(box.zerthanePlans).map(([name, chart]) =>
    [name, chart.series.map((series) => ({ x: [...series.x], y: [...series.y] }))])),
  reach: Object.fromEntries(Object.entries(box.zerthanePlans).map(([name, chart]) =>
    [name, { x: Math.max(Math.abs(chart.x.low), Math.abs(chart.x.high)), y: Math.max(Math.abs(chart.y.low), Math.abs(chart.y.high)) }])),
}));

async function chooseMenuEntry(page, text) {
  const box = await (await page.$("#paint-box")).boundingBox();
  await page.mouse.click(box.x + 50, box.y + 50, { button: "right" });
  for (const item of await page.$$("#context-menu [role^=menuitem]"))
    if (await item.evaluate((element, wanted) => element.firstChild.textContent === wanted, text))
      return item.click();
  throw new Error(`no menu entry ${text}`);
}

const openAnalysis = async (page) => {
  await page.keyboard.press("F2");
  await waitFor(page, () => document.getElementById("analysis").zerthanePlans?.spreads !== undefined);
};

test("the page's readouts and every chart's series equal the desktop's within 1e-12", async () => {
  const links = [
    "release=204,247&time=0.3",
    "mass-position=3&spring-position=20&release=120,200&time=0.7",
    "spring-position=9&release=204,100&kick=1.5&time=0.2",
    "mass-position=2&coherent=150&time=9",
    "superpose=0,7&time=0.25&measure=energy&seed=7",
    "release=300,150&time=0.4&measure=position&seed=42",
    "eigenstate=12&time=0.5",
    "states=200&release=300,120&time=0.6",
    // Across a quench the traces run on: before t = 0 the state on the old spring.
    "spring-position=2&eigenstate=0&quench=18,0.3&time=0.2",
  ];
  for (const link of links) {
    const desktop = desktopPlan(`size=408x348&${link}`);
    await withPage(`${singlePageUrl}#${link}&size=408x348&stopped`, Wide, async (page) => {
      await openAnalysis(page);
      const shown = await pagePlan(page);
      // A value near zero is measured against the largest readout of its unit.
      const scaleOf = (unit) => Math.max(...Object.values(desktop.rows).filter(([, u]) => u === unit).map(([v]) => Math.abs(v)));
      assert.deepEqual(Object.keys(shown.rows), Object.keys(desktop.rows), link);
      for (const [key, [expected, unit]] of Object.entries(desktop.rows)) {
        const allowed = 1e-12 * Math.max(Math.abs(expected), scaleOf(unit));
        assert.ok(Math.abs(shown.rows[key] - expected) <= allowed, `${link}: ${key} ${shown.rows[key]} vs ${expected}`);
      }
      for (const [name, series] of Object.entries(desktop.charts)) {
        assert.equal(shown.charts[name]?.length, series.length, `${link}: ${name}'s series`);
        series.forEach((expected, k) => {
          for (const axis of ["x", "y"]) {
            const values = shown.charts[name][k][axis];
            assert.equal(values.length, expected[axis].length, `${link}: ${name} ${k} ${axis}`);
            // Against the axis' reach: ⟨x⟩ of a centred packet is rounding noise about 0.
            const scale = Math.max(shown.reach[name][axis], ...expected[axis].map(Math.abs));
            expected[axis].forEach((value, i) => assert.ok(Math.abs(values[i] - value) <= 1e-12 * scale,
              `${link}: ${name} series ${k} ${axis}[${i}] ${values[i]} vs ${value}`));
          }
        });
      }
    });
  }
});

// Watching collapses, the weights before one stand beside the outcome's bar;
// turned on with the Analysis open, they come at the next frame.
test("after a watched collapse the weights chart has the bars before it, as the desktop's", async () => {
  const link = "superpose=0,7&time=0.25&measure=energy&seed=7";
  const desktop = desktopPlan(`size=408x348&${link}`, "--watched");
  assert.equal(desktop.charts.weights.length, 2);
  await withPage(`${singlePageUrl}#${link}&size=408x348&stopped`, Wide, async (page) => {
    await openAnalysis(page);
    assert.equal((await pagePlan(page)).charts.weights.length, 1, "unwatched: the outcome's bars alone");
    await chooseMenuEntry(page, "Stop at a Collapse");
    await waitFor(page, () => document.getElementById("analysis").zerthanePlans.weights.series.length === 2);
    const shown = (await pagePlan(page)).charts.weights;
    desktop.charts.weights.forEach((expected, k) => {
      for (const axis of ["x", "y"])
        expected[axis].forEach((value, i) => assert.ok(Math.abs(shown[k][axis][i] - value) <= 1e-12,
          `series ${k} ${axis}[${i}] ${shown[k][axis][i]} vs ${value}`));
    });
    assert.match(await page.$eval("#weights-description", (p) => p.textContent), /before the collapse/);
  });
});

test("playing with the Analysis open touches the DOM and a screen reader only a few times a second", async () => {
  await withPage(`${singlePageUrl}#mass-position=3&spring-position=20&release=120,200`, Wide, async (page) => {
    await openAnalysis(page);
    const counts = await page.evaluate(() => new Promise((done) => {
      const box = document.getElementById("analysis");
      const live = [...document.querySelectorAll("[aria-live], [role=status], [role=alert], [role=log]")];
      let batches = 0, records = 0, announcements = 0;
      const observer = new MutationObserver((list) => {
        batches += 1;
        records += list.length;
      });
      observer.observe(box, { subtree: true, childList: true, characterData: true, attributes: true });
      const news = new MutationObserver((list) => { announcements += new Set(list.map((r) => r.target)).size; });
      for (const region of live) news.observe(region, { subtree: true, childList: true, characterData: true });
      const started = performance.now();
      let frames = 0;
      const count = () => {
        frames += 1;
        if (performance.now() - started < 3000) requestAnimationFrame(count);
        else {
          observer.disconnect();
          news.disconnect();
          done({ seconds: (performance.now() - started) / 1000, frames, batches, records, announcements });
        }
      };
      requestAnimationFrame(count);
    }));
    const perSecond = (n) => n / counts.seconds;
    console.log(`# playing with the Analysis open: ${JSON.stringify(counts)}`);
    assert.ok(counts.frames > 10, JSON.stringify(counts));  // it did play
    // Readouts twice a second, descriptions once: a few updates, each of the changed cells only.
    assert.ok(perSecond(counts.batches) <= 5, `DOM updates a second: ${JSON.stringify(counts)}`);
    assert.ok(perSecond(counts.records) <= 40, `DOM changes a second: ${JSON.stringify(counts)}`);
    assert.ok(perSecond(counts.announcements) <= 2, `announcements a second: ${JSON.stringify(counts)}`);

    // With the focus on the readouts their reader hears the rows that changed, in words, twice a second at most.
    await page.focus("#readouts");
    const heard = await page.evaluate(() => new Promise((done) => {
      const news = document.getElementById("analysis-news");
      const said = [];
      const observer = new MutationObserver(() => said.push(news.textContent));
      observer.observe(news, { subtree: true, childList: true, characterData: true });
      const started = performance.now();
      setTimeout(() => {
        observer.disconnect();
        done({ said, seconds: (performance.now() - started) / 1000 });
      }, 2000);
    }));
    assert.ok(heard.said.length >= 1 && heard.said.length / heard.seconds <= 2.5, JSON.stringify(heard));
    for (const text of heard.said) {
      assert.match(text, /^time /, text);             // the clock moved ...
      assert.doesNotMatch(text, /period|mass|spring constant/, text);  // ... the oscillator did not
      assert.doesNotMatch(text, /[⟨⟩Δħ×⁰¹²³⁴⁵⁶⁷⁸⁹⁻]/u, text);  // words, not symbols
    }
  });
});

test("the Analysis opens at its heading; headers are words; each chart has one description and a data table", async () => {
  await withPage(`${singlePageUrl}#release=204,247&time=0.3&size=408x348&stopped`, Wide, async (page) => {
    await openAnalysis(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), "analysis-caption");

    // Row headers as Chromium's accessibility tree names them: words, not "⟨x⟩".
    const headers = await page.$$("#readouts tbody th");
    assert.ok(headers.length >= 15);
    const names = [];
    for (const header of headers) names.push((await page.accessibility.snapshot({ root: header, interestingOnly: false }))?.name ?? "");
    assert.ok(names.includes("mean position"), names.join(" | "));
    for (const name of names) assert.match(name, /^[a-z0-9' ,.-]+$/i, `a header in words: ${name}`);

    await page.click("#measure-copies");
    for (const name of Charts) {
      const chart = await page.$eval(`#${name}-figure`, (figure) => ({
        label: figure.querySelector("canvas").getAttribute("aria-label"),
        describedBy: figure.querySelector("canvas").getAttribute("aria-describedby"),
        description: figure.querySelector("figcaption").textContent,
      }));
      assert.ok(chart.label && chart.description, `${name}: ${JSON.stringify(chart)}`);
      // Said once: the canvas is named, the caption describes, neither repeats the other.
      assert.notEqual(chart.label, chart.description, name);
      assert.equal(chart.describedBy, null, name);
      // The disclosure by keyboard: focus its summary, Enter opens the table.
      await page.focus(`#${name}-data summary`);
      await page.keyboard.press("Enter");
      await waitFor(page, (id) => document.getElementById(id).rows.length > 1, `${name}-table`);
      const table = await page.$eval(`#${name}-table`, (t) => ({
        columns: [...t.tHead.rows[0].cells].map((c) => c.textContent), rows: t.tBodies[0].rows.length,
        width: t.tHead.rows[0].cells.length, cells: t.tBodies[0].rows[0].cells.length }));
      assert.ok(table.columns.length >= 2 && table.rows >= 1 && table.cells === table.width, `${name}: ${JSON.stringify(table)}`);
    }
  });
});

test("natural units, the spreads chart, the copies' histogram and saving a chart as PNG and SVG", async () => {
  const downloads = mkdtempSync(join(tmpdir(), "zerthane-charts-"));
  try {
    await withPage(`${singlePageUrl}#mass-position=2&coherent=150&time=3&size=408x348&stopped`, Wide, async (page) => {
      const session = await page.target().createCDPSession();
      await session.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
      await openAnalysis(page);
      const si = await pagePlan(page);
      await page.click("#natural-units");
      await waitFor(page, () => document.getElementById("analysis").zerthanePlans.mean.x.title === "t (T)");
      const natural = await page.$eval("#analysis", (box) => ({
        units: Object.fromEntries(box.zerthaneReadouts.state.map((row) => [row.key, row.unit])),
        spreads: box.zerthanePlans.spreads.series.map((s) => [...s.y]),
        meanX: [...box.zerthanePlans.mean.series[0].x],
      }));
      assert.match(natural.units.x_sd, /ℓ$/);
      assert.match(natural.units.E, /ħω$/);
      assert.match(natural.units.t, /T$/);
      // A coherent packet's spreads: ℓ/√2, (ħ/ℓ)/√2 and 1, whenever.
      for (const [k, value] of [[0, Math.SQRT1_2], [1, Math.SQRT1_2], [2, 1]])
        for (const y of natural.spreads[k]) assert.ok(Math.abs(y - value) < 1e-6, `spread ${k}: ${y}`);
      // The same instants, counted in periods: three of them, up to now.
      const period = si.rows.T;
      natural.meanX.forEach((t, i) => assert.ok(Math.abs(t - si.charts.mean[0].x[i] / period) < 1e-12));

      await page.click("#measure-copies");
      assert.match(await page.$eval("#copies-summary", (p) => p.textContent),
                   /^χ² = \d+\.\d\d with \d+ degrees of freedom, p = [\d.e-]+; seed \d+$/);
      assert.match(await page.$eval("#copies-description", (p) => p.textContent),
                   /^Histogram of the energy levels found in 1000 copies: n = \d+ found \d+ times/);

      await page.click("#mean-figure button[data-save=svg]");
      await page.click("#copies-figure button[data-save=png]");
      const svg = (await waitForFile(join(downloads, "zerthane-mean-position.svg"))).toString();
      assert.match(svg, /^<\?xml/);
      assert.match(svg, /<title>Mean position over the last three periods<\/title>/);
      assert.ok((svg.match(/<polyline/g) ?? []).length >= 2, "⟨x⟩ and the classical x drawn");
      const png = await waitForFile(join(downloads, "zerthane-energy-copies.png"));
      assert.deepEqual([...png.subarray(1, 4)], [...Buffer.from("PNG")]);

      // The views of the instant in a plane open from the Analysis, by the engine's entries.
      for (const [command, figure] of [["phasors", "phasor-figure"], ["wigner-function", "wigner-figure"]]) {
        const text = await page.$eval(`#analysis button[data-command=${command}]`, (button) => button.textContent);
        assert.match(text, /^(Phasors|Wigner Function)/, command);
        await page.click(`#analysis button[data-command=${command}]`);
        await waitFor(page, (id) => !document.getElementById("planes").hidden && !document.getElementById(id).hidden, figure);
      }
    });
  } finally {
    rmSync(downloads, { recursive: true, force: true });
  }
});

async function waitForFile(path) {
  for (let i = 0; i < 100 && !existsSync(path); ++i) await new Promise((done) => setTimeout(done, 50));
  return readFileSync(path);
}

test("at device pixel ratio 2 every chart draws at device pixels", async () => {
  await withPage(`${singlePageUrl}#release=204,247&time=0.3&size=408x348&stopped`, { ...Wide, deviceScaleFactor: 2 },
                 async (page) => {
    await openAnalysis(page);
    await page.click("#measure-copies");
    for (const name of Charts) {
      const size = await page.$eval(`#${name}-chart`, (canvas) => {
        const box = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height };
      });
      assert.equal(size.width, Math.round(2 * size.cssWidth), `${name}: ${JSON.stringify(size)}`);
      assert.ok(Math.abs(size.height - 2 * size.cssHeight) <= 1, `${name}: ${JSON.stringify(size)}`);
    }
  });
});
