// The page laid out for the screens a class has: a laptop, a projector, a
// tablet and a phone by touch, and a 320-px window. With the readouts shown
// nothing covers the drawing area and the charts sit beside or under it; the
// page never scrolls sideways; no control or label is cut off; every control
// is as large as a finger (44 px) or a mouse (24 px) needs. By touch alone a
// student draws, plays, measures, reads the readouts, chooses a state and
// copies a link. What was chosen survives a reload; a link's state goes first.
import assert from "node:assert/strict";
import { test } from "node:test";

import { singlePageUrl, waitFor, testBrowser } from "./harness.mjs";

const pages = testBrowser();
const withPage = (viewport, hash, body) => pages.withPage(`${singlePageUrl}${hash}`, viewport, body);

const stateLineOf = (page) => page.$eval("#state-line", (line) => line.dataset.shown);
const isLesson = (page) => page.evaluate(() => document.body.classList.contains("lesson"));

// What the eye and the finger meet, measured in the page: `least`, the
// smallest a control may be (px). The classic window keeps its own pixels:
// a control smaller than 24 px there must stand apart, a 24-px circle about
// its centre clear of every other control.
async function audit(page, least) {
  return page.evaluate((least) => {
    const faults = [];
    const canvas = document.getElementById("paint-box");
    const area = canvas.getBoundingClientRect();
    const shown = (element) => element.checkVisibility({ checkVisibilityCSS: true }) &&
      element.getBoundingClientRect().width > 1;  // not the 1-px box of a name kept for a screen reader
    // A control's target: a checkbox is hit through its label.
    const targetOf = (control) => (control.type === "checkbox" && control.labels?.[0]) || control;
    const controls = [...document.querySelectorAll("#window button, #window input, #window select")]
      .filter(shown).map(targetOf);
    const labels = [...document.querySelectorAll("#window label, #window output, #window .caption, #window .tools-name, #window h1")]
      .filter(shown);

    // Nothing over the drawing area: every sampled point is the canvas's own.
    for (let i = 1; i < 6; ++i)
      for (let j = 1; j < 6; ++j) {
        const x = area.left + (area.width * i) / 6, y = area.top + (area.height * j) / 6;
        if (y < 0 || y >= innerHeight) continue;
        const top = document.elementFromPoint(x, y);
        if (top !== canvas) faults.push(`(${Math.round(x)}, ${Math.round(y)}) of the drawing area is under ${top?.id || top?.tagName}`);
      }
    if (area.width < 200 || area.height < 150) faults.push(`a drawing area of ${area.width} x ${area.height}`);
    const ratio = area.width / area.height;
    if (ratio < 0.8 || ratio > 2.5) faults.push(`a drawing area ${area.width} x ${area.height}: a strip`);

    // No sideways scroll, of the page or of the window.
    const window_ = document.getElementById("window");
    if (document.documentElement.scrollWidth > innerWidth) faults.push(`the page is ${document.documentElement.scrollWidth} px wide`);
    if (window_.scrollWidth > window_.clientWidth + 1) faults.push(`the window scrolls sideways: ${window_.scrollWidth} px`);

    // Whole: inside the view sideways, inside every box that clips it, its text inside itself.
    for (const element of [...controls, ...labels]) {
      const box = element.getBoundingClientRect();
      const name = `${element.id || element.tagName} "${element.textContent.trim().slice(0, 30)}"`;
      if (box.left < -0.5 || box.right > innerWidth + 0.5) faults.push(`${name} is outside the view: ${box.left}..${box.right}`);
      for (let parent = element.parentElement; parent; parent = parent.parentElement) {
        const style = getComputedStyle(parent);
        if (style.overflowX === "visible") continue;
        const room = parent.getBoundingClientRect();
        if (box.left < room.left - 0.5 || box.right > room.right + 0.5) faults.push(`${name} is cut by ${parent.id || parent.tagName}`);
      }
      // Text wider than its box is cut, or runs into its neighbour's. (The
      // classic panel's captions keep their specified pixel boxes, drawn
      // past them where the font is wider than the one they were made for.)
      const classicPanel = !document.body.classList.contains("lesson") && element.closest("#panel");
      if (element.tagName !== "INPUT" && !classicPanel && element.scrollWidth > element.clientWidth + 1)
        faults.push(`${name}'s text is wider than its box: ${element.scrollWidth} > ${element.clientWidth}`);
    }

    // Large enough, or (the classic window's) apart enough.
    const boxes = controls.map((control) => control.getBoundingClientRect());
    const distance = (x, y, r) => Math.hypot(Math.max(r.left - x, 0, x - r.right), Math.max(r.top - y, 0, y - r.bottom));
    controls.forEach((control, i) => {
      const box = boxes[i];
      if (box.width >= least - 0.5 && box.height >= least - 0.5) return;
      const name = `${control.id || control.tagName} "${control.textContent.trim().slice(0, 30)}" (${box.width} x ${box.height})`;
      if (least > 24 || !control.closest("#panel") || document.body.classList.contains("lesson")) {
        faults.push(`${name} is smaller than ${least} px`);
        return;
      }
      const x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
      boxes.forEach((other, k) => {
        if (k !== i && !controls[k].contains(control) && distance(x, y, other) < 12) faults.push(`${name} is too close to ${controls[k].id}`);
      });
    });

    // The charts beside or under the drawing area, never over it, and in view sideways.
    const chart = document.querySelector("#analysis canvas");
    let charts = null;
    if (chart && shown(chart)) {
      const box = chart.getBoundingClientRect();
      charts = box.left >= area.right - 0.5 ? "beside" : box.top >= area.bottom - 0.5 ? "below" : "over";
      if (box.left < 0 || box.right > innerWidth + 0.5) faults.push(`a chart is outside the view: ${box.left}..${box.right}`);
    }
    return { faults, charts, area: [area.width, area.height] };
  }, least);
}

// Shows the readouts (F2 in the classic window; the lesson layout shows them itself).
async function showReadouts(page) {
  if (!(await page.$eval("#analysis", (box) => box.open))) {
    await page.focus("#paint-box");
    await page.keyboard.press("F2");
  }
  await page.waitForSelector("#analysis[open]");
  await page.focus("#paint-box");
}

const Devices = [
  { name: "laptop", viewport: { width: 1366, height: 768 }, lesson: false, least: 24, charts: "beside" },
  { name: "projector in the lesson layout", viewport: { width: 1024, height: 768 }, choose: true, lesson: true,
    least: 24, charts: "beside" },
  { name: "tablet by touch", viewport: { width: 1024, height: 1366, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
    lesson: true, least: 44, charts: "below" },
  { name: "phone by touch", viewport: { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
    lesson: true, least: 44, charts: "below" },
  { name: "phone held sideways", viewport: { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
    lesson: true, least: 44, charts: "beside" },
  { name: "320-px window", viewport: { width: 320, height: 640 }, lesson: true, least: 24, charts: "below" },
];

for (const device of Devices)
  test(`${device.name}: nothing over the drawing area, the charts ${device.charts} it, nothing cut, every control its size`, async () => {
    await withPage(device.viewport, "#eigenstate=3&time=0.4&stopped", async (page) => {
      if (device.choose) {
        await page.focus("#paint-box");
        await page.keyboard.down("Control");
        await page.keyboard.press("l");
        await page.keyboard.up("Control");
      }
      assert.equal(await isLesson(page), device.lesson, "the layout a first visit opens");
      await showReadouts(page);
      const found = await audit(page, device.least);
      assert.deepEqual(found.faults, [], `${device.name}, drawing area ${found.area}`);
      assert.equal(found.charts, device.charts);
    });
  });

test("the projector's lesson layout at the largest text: the panes still whole, the drawing area's texts larger", async () => {
  await withPage({ width: 1024, height: 768 }, "#eigenstate=3&time=0.4&stopped", async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.down("Control");
    await page.keyboard.press("l");
    await page.keyboard.up("Control");
    // The axes' labels: the rows the drawing area's text takes at the bottom.
    const labelRows = () => page.evaluate(() => {
      const canvas = document.getElementById("paint-box");
      const copy = new OffscreenCanvas(canvas.width, canvas.height);
      copy.getContext("2d").drawImage(canvas, 0, 0);
      const { data, width, height } = copy.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
      let rows = 0;
      for (let y = Math.floor(height / 2); y < height; ++y) {
        let grey = 0;
        for (let x = 0; x < width; ++x) {
          const i = (y * width + x) * 4;
          if (data[i] > 150 && Math.abs(data[i] - data[i + 1]) < 20 && Math.abs(data[i] - data[i + 2]) < 20) ++grey;
        }
        if (grey > 10) ++rows;
      }
      return rows;
    });
    const before = await labelRows();
    for (let i = 0; i < 12; ++i) await page.click("#toolbar [data-command=larger-text]");
    assert.equal(await stateLineOf(page), "200 %.");
    const found = await audit(page, 24);
    assert.deepEqual(found.faults, [], `drawing area ${found.area}`);
    assert.ok(await labelRows() > before * 1.5, `the drawing area's text: ${before} rows, then ${await labelRows()}`);
  });
});

test("at 320 px About and every dialog stay inside the view, without sideways scrolling", async () => {
  await withPage({ width: 320, height: 568 }, "#eigenstate=2", async (page) => {
    const dialogs = ["about-box", "eigenstate-box", "time-box", "superposition-box", "levels-box", "help-box"];
    for (const id of dialogs) {
      const box = await page.evaluate((id) => {
        const dialog = document.getElementById(id);
        dialog.showModal();
        const r = dialog.getBoundingClientRect();
        const wide = document.documentElement.scrollWidth;
        const inside = dialog.scrollWidth <= dialog.clientWidth + 1;
        dialog.close();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, wide, inside };
      }, id);
      assert.ok(box.left >= 0 && box.right <= 320 && box.top >= 0 && box.bottom <= 568, `${id}: ${JSON.stringify(box)}`);
      assert.ok(box.wide <= 320 && box.inside, `${id} scrolls sideways: ${JSON.stringify(box)}`);
    }
  });
});

// ---- By touch alone

const Phone = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

async function tapOn(page, selector) {
  const element = await page.$(selector);
  assert.ok(element, `${selector} is on the page`);
  await element.evaluate((e) => e.scrollIntoView({ block: "center" }));
  const box = await element.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}
// Taps the toolbar's button or the menu's entry that reads `text`.
async function tapText(page, within, text) {
  const handle = await page.evaluateHandle((within, text) =>
    [...document.querySelectorAll(`${within} button`)].find((b) => b.firstChild?.textContent.trim() === text), within, text);
  const element = handle.asElement();
  assert.ok(element, `"${text}" in ${within}`);
  await element.evaluate((e) => e.scrollIntoView({ block: "center" }));
  const box = await element.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}
async function announced(page, pattern) {
  try {
    await waitFor(page, (source) => new RegExp(source).test(document.getElementById("state-line").dataset.shown), pattern.source);
  } catch {
    assert.fail(`announced ${pattern}: "${await stateLineOf(page)}"`);
  }
}

test("by touch alone: draw, stop and play, measure, the readouts, an eigenstate, a link; a long press opens the menu", async () => {
  await withPage(Phone, "", async (page) => {
    assert.equal(await isLesson(page), true);
    const canvas = await (await page.$("#paint-box")).boundingBox();
    assert.ok(canvas.width >= 300 && canvas.height >= 0.6 * canvas.width, `drawing area ${canvas.width} x ${canvas.height}`);
    const touchAction = await page.$eval("#paint-box", (c) => getComputedStyle(c).touchAction);
    assert.equal(touchAction, "none", "the page never scrolls or zooms under a drawing finger");

    // A drag draws, and the page stays where it was under the finger.
    const at = (fx, fy) => [canvas.x + canvas.width * fx, canvas.y + canvas.height * fy];
    await page.touchscreen.touchStart(...at(0.3, 0.5));
    await page.touchscreen.touchMove(...at(0.3, 0.6));
    await page.touchscreen.touchMove(...at(0.3, 0.7));
    await page.touchscreen.touchEnd();
    await announced(page, /^Drawn Gaussian released at x = -?\d/);

    await tapOn(page, "#play-button");
    await announced(page, /^Stopped at t = /);
    assert.equal(await page.$eval("#play-button", (b) => b.getAttribute("aria-pressed")), "true");
    await tapText(page, "#toolbar", "Step Forward");
    await announced(page, /^t = \d/);
    await tapOn(page, "#play-button");
    await announced(page, /^Playing\./);

    await tapText(page, "#toolbar", "Energy");
    await announced(page, /^Measured: /);
    await tapText(page, "#toolbar", "Position");
    await announced(page, /^Measured: /);

    // The readouts: closed, then opened again from the toolbar.
    await tapOn(page, "#analysis form button");
    await waitFor(page, () => !document.getElementById("analysis").open);
    await tapText(page, "#toolbar", "Analysis…");
    await waitFor(page, () => document.getElementById("analysis").open);
    assert.ok(await page.$eval("#readouts tbody", (body) => body.rows.length > 5), "the readouts are filled");

    // The menu's entries by tap: an eigenstate, then a link.
    await tapOn(page, "#menu-button");
    await waitFor(page, () => !document.getElementById("context-menu").hidden);
    await tapText(page, "#context-menu", "Eigenstate n…");
    await page.waitForSelector("#eigenstate-box[open]");
    await tapOn(page, "#eigenstate-box button[value=ok]");
    await announced(page, /Eigenstate n = 0\b/);
    await tapOn(page, "#menu-button");
    await waitFor(page, () => !document.getElementById("context-menu").hidden);
    await tapText(page, "#context-menu", "Copy link");
    await waitFor(page, () => /eigenstate=0/.test(document.getElementById("state-line").dataset.shown +
                                                   document.getElementById("message").textContent));

    // Full screen from its button, and back.
    await tapOn(page, "#full-screen");
    await waitFor(page, () => document.fullscreenElement === document.documentElement);
    await tapOn(page, "#full-screen");
    await waitFor(page, () => !document.fullscreenElement);

    // A long press: the menu, and no packet released.
    const before = await stateLineOf(page);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.evaluate(() => document.getElementById("window").scrollTo(0, 0));
    const area = await (await page.$("#paint-box")).boundingBox();
    await page.touchscreen.touchStart(area.x + area.width * 0.6, area.y + area.height * 0.5);
    await waitFor(page, () => !document.getElementById("context-menu").hidden);
    await page.touchscreen.touchEnd();
    assert.equal(await stateLineOf(page), before, "the long press released nothing");
    assert.equal(await page.$eval("#context-menu", (menu) => menu.contains(document.activeElement)), true);
  });
});

test("the values on the controls: mass in kg, the spring with ω, the speed against real time, the resolution", async () => {
  await withPage(Phone, "#mass-position=2&spring-position=9", async (page) => {
    const values = () => page.evaluate(() => ["resolution", "speed", "mass", "spring"].map((name) =>
      document.getElementById(`${name}-value`).textContent));
    assert.deepEqual(await values(), ["every 3rd column", "real time", "2.0e-34 kg", "3.6e-33 N/m, ω = 4.24 rad/s"]);
    await page.$eval("#speed", (bar) => { bar.value = "70"; bar.dispatchEvent(new Event("input")); });
    assert.match((await values())[1], /^\d+(\.\d+)? times real time$/);
    await tapOn(page, "#real-time");
    assert.equal((await values())[1], "real time");
    assert.equal(await page.$eval("#speed", (bar) => bar.getAttribute("aria-valuetext")), "real time");
  });
});

test("the layout, the text size, the view and the marks survive a reload; a link's view goes before them", async () => {
  await withPage({ width: 1366, height: 768 }, "", async (page) => {
    assert.equal(await isLesson(page), false, "a first visit with a mouse on a laptop opens the classic window");
    await page.focus("#paint-box");
    await page.keyboard.down("Control");
    await page.keyboard.press("l");
    await page.keyboard.up("Control");
    assert.equal(await isLesson(page), true);
    // The toolbar moves by the arrows.
    await page.focus("#menu-button");
    await page.keyboard.press("ArrowRight");
    assert.equal(await page.evaluate(() => document.activeElement.id), "play-button");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("ArrowLeft");
    assert.equal(await page.evaluate(() => document.activeElement.id), "full-screen");
    const scale = () => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--text-scale"));
    const panelFont = () => page.$eval("#panel", (panel) => parseFloat(getComputedStyle(panel).fontSize));
    const before = await panelFont();
    await page.click("#toolbar [data-command=larger-text]");
    await page.click("#toolbar [data-command=larger-text]");
    assert.equal(await scale(), "1.2");
    assert.ok(await panelFont() > before * 1.15, "the panes' text grows");
    await page.focus("#paint-box");
    await page.keyboard.press("3");
    await page.keyboard.press("t");

    await page.reload();
    await page.waitForSelector("body[data-ready]");
    assert.equal(await isLesson(page), true);
    assert.equal(await scale(), "1.2");
    const checked = async () => {
      await page.click("#menu-button");
      const names = await page.$eval("#context-menu", (m) =>
        [...m.querySelectorAll("[aria-checked=true]")].map((item) => item.firstChild.textContent));
      await page.keyboard.press("Escape");
      return names;
    };
    // The lesson's own marks as well: the axes, the ladder, the bright potential.
    const lessonMarks = ["Bright Potential", "Axes", "Energy Ladder", "Small: 100 States"];
    assert.deepEqual(await checked(), ["Lesson Layout", "Phase as Colour", "Time Readout", ...lessonMarks]);

    await page.goto(`${singlePageUrl}#eigenstate=1&view=density`);
    await page.waitForSelector("body[data-ready]");
    assert.deepEqual(await checked(), ["Lesson Layout", "Density", "Time Readout", ...lessonMarks]);

    // Back in the classic window the marks are as they were before the lesson.
    await page.focus("#paint-box");
    await page.keyboard.down("Control");
    await page.keyboard.press("l");
    await page.keyboard.up("Control");
    assert.equal(await isLesson(page), false);
    await page.focus("#paint-box");
    await page.keyboard.down("Shift");
    await page.keyboard.press("F10");
    await page.keyboard.up("Shift");
    const classic = await page.$eval("#context-menu", (m) =>
      [...m.querySelectorAll("[aria-checked=true]")].map((item) => item.firstChild.textContent));
    assert.deepEqual(classic, ["Density", "Time Readout", "Small: 100 States"]);
  });
});
