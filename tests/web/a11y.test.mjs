// The page as a screen reader and a keyboard meet it: axe-core's WCAG 2.1 A
// and AA rules in every state a student reaches, Chromium's own
// accessibility tree, the live messages (each said once) and the contrast of
// what the drawing area shows.
import assert from "node:assert/strict";
import { test } from "node:test";
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { canvasPixels, singlePageUrl, waitFor, testBrowser } from "./harness.mjs";

const { withPage } = testBrowser();

const repository = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const axeScript = createRequire(join(repository, "web/package.json")).resolve("axe-core/axe.min.js");

async function press(page, keys) {
  const parts = keys.split("+");
  for (const modifier of parts.slice(0, -1)) await page.keyboard.down(modifier === "Ctrl" ? "Control" : modifier);
  await page.keyboard.press(parts.at(-1));
  for (const modifier of parts.slice(0, -1).reverse()) await page.keyboard.up(modifier === "Ctrl" ? "Control" : modifier);
}

// A few of the page's own frames, so what a state shows has been drawn.
const frames = (page, count) => page.evaluate((n) => new Promise((done) => {
  const next = () => (--n <= 0 ? done() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), count);

// axe-core's WCAG 2.1 A and AA violations, one line each: rule, element, why.
async function violations(page) {
  if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.addScriptTag({ path: axeScript });
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] },
      resultTypes: ["violations"],
    });
    return result.violations.flatMap((rule) => rule.nodes.map((node) =>
      `${rule.id}: ${node.target.join(" ")}: ${node.failureSummary.replace(/\s+/g, " ")}`));
  });
  return found;
}

const openDialog = (id) => (page) => waitFor(page, (dialog) => document.getElementById(dialog).open, id);

// Each state: the link it opens, the viewport, and how it gets there.
const States = [
  { name: "start", link: "" },
  { name: "playing", link: "#release=204,247" },
  { name: "menu open", link: "#release=204,247", keys: ["Shift+F10"],
    then: (page) => waitFor(page, () => !document.getElementById("context-menu").hidden) },
  { name: "eigenstate", link: "#release=204,247", keys: ["e"], then: openDialog("eigenstate-box") },
  { name: "superposition", link: "#release=204,247", keys: ["s"], then: openDialog("superposition-box") },
  { name: "levels", link: "#release=204,247", keys: ["n"], then: openDialog("levels-box") },
  { name: "time", link: "#release=204,247&stopped", keys: ["Ctrl+G"], then: openDialog("time-box") },
  { name: "help", link: "", keys: ["F1"], then: openDialog("help-box") },
  { name: "phasors", link: "#superpose=0,3", keys: ["w"], then: (page) => waitFor(page, () => !document.getElementById("planes").hidden) },
  { name: "Wigner function", link: "#coherent=150", keys: ["z"], then: (page) => waitFor(page, () => !document.getElementById("planes").hidden) },
  { name: "about", link: "", click: "#about", then: openDialog("about-box") },
  { name: "Analysis while playing", link: "#release=204,247", keys: ["F2"], then: openDialog("analysis") },
  { name: "Analysis of an eigenstate, held", link: "#eigenstate=3&stopped", keys: ["F2"], then: openDialog("analysis") },
  { name: "lesson layout", link: "#release=204,247", viewport: { width: 1024, height: 700 }, keys: ["Ctrl+L"] },
  { name: "lesson layout, Analysis open", link: "#release=204,247", viewport: { width: 1024, height: 700 },
    keys: ["Ctrl+L", "F2"], then: openDialog("analysis") },
  { name: "320 px", link: "#release=100,200", viewport: { width: 320, height: 568 } },
  { name: "320 px, menu open", link: "#release=100,200", viewport: { width: 320, height: 568 }, keys: ["Shift+F10"],
    then: (page) => waitFor(page, () => !document.getElementById("context-menu").hidden) },
  { name: "320 px, Analysis open", link: "#release=100,200", viewport: { width: 320, height: 568 }, keys: ["F2"],
    then: openDialog("analysis") },
  { name: "320 px, about", link: "", viewport: { width: 320, height: 568 }, click: "#about", then: openDialog("about-box") },
];

async function reach(page, state) {
  await page.focus("#paint-box");
  for (const keys of state.keys ?? []) await press(page, keys);
  if (state.click) await page.click(state.click);
  await state.then?.(page);
  await frames(page, 10);
}

test("axe-core finds no WCAG 2.1 A or AA violation in any state", async () => {
  const found = [];
  for (const state of States) {
    await withPage(`${singlePageUrl}${state.link}`, state.viewport, async (page) => {
      await reach(page, state);
      for (const line of await violations(page)) found.push(`${state.name}: ${line}`);
    });
  }
  assert.deepEqual(found, []);
});

// WCAG 1.4.10: at 320 CSS px nothing needs scrolling sideways, the page nor a
// box in it, but a data table, which may scroll in a box of its own.
test("at 320 CSS px nothing needs sideways scrolling: the window, the menu, the Analysis, About", async () => {
  const found = [];
  for (const state of States.filter((s) => s.viewport)) {
    await withPage(`${singlePageUrl}${state.link}`, state.viewport, async (page) => {
      await reach(page, state);
      const overflow = await page.evaluate(() => {
        const name = (element) => `${element.tagName.toLowerCase()}${element.id ? `#${element.id}` : ""}`;
        const inTable = (element) => element.closest("table") !== null;
        const scrolls = (element) => ["auto", "scroll"].includes(getComputedStyle(element).overflowX)
          && element.scrollWidth > element.clientWidth + 1;
        // A box that scrolls sideways only for the tables in it.
        const holdsOnlyTables = (box) => [...box.querySelectorAll("*")].every((element) => {
          if (!element.checkVisibility() || inTable(element)) return true;
          return element.getBoundingClientRect().right <= box.getBoundingClientRect().right + 0.5
            || [...element.querySelectorAll("table")].length > 0;
        });
        const found = [];
        if (document.scrollingElement.scrollWidth > innerWidth + 1) found.push(`the page is ${document.scrollingElement.scrollWidth} px wide`);
        for (const element of document.querySelectorAll("body *")) {
          if (!element.checkVisibility()) continue;
          if (scrolls(element) && !holdsOnlyTables(element))
            found.push(`${name(element)} scrolls sideways (${element.scrollWidth} px in ${element.clientWidth})`);
          const box = element.getBoundingClientRect();
          const scroller = [...function* () { for (let p = element.parentElement; p; p = p.parentElement) yield p; }()].find(scrolls);
          if (!scroller && box.width > 0 && (box.right > innerWidth + 0.5 || box.left < -0.5))
            found.push(`${name(element)} at ${Math.round(box.left)}–${Math.round(box.right)} px`);
        }
        return found;
      });
      for (const line of overflow) found.push(`${state.name}: ${line}`);
    });
  }
  assert.deepEqual(found, []);
});

// Chromium's accessibility tree, as a screen reader reads it: every node with
// its role, name, description, value and states. The inspector's value of a
// range is its number; the words a screen reader says (aria-valuetext) reach
// the platform's interface from the element's attributes, read here with it.
async function accessibilityTree(page) {
  const session = await page.target().createCDPSession();
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  // The text a node's descendants show.
  const textUnder = (id) => {
    const node = byId.get(id);
    if (!node) return "";
    if (node.role?.value === "StaticText") return node.name?.value ?? "";
    return (node.childIds ?? []).map(textUnder).join(" ");
  };
  const tree = [];
  for (const node of nodes.filter((n) => !n.ignored)) {
    let valueText = null;
    if (node.role?.value === "slider" && node.backendDOMNodeId) {
      const { node: element } = await session.send("DOM.describeNode", { backendNodeId: node.backendDOMNodeId });
      const attributes = element.attributes ?? [];
      const at = attributes.indexOf("aria-valuetext");
      if (at >= 0) valueText = attributes[at + 1];
    }
    tree.push({
      text: (node.childIds ?? []).map(textUnder).join(" ").trim(),
      role: node.role?.value, name: node.name?.value ?? "", description: node.description?.value ?? "",
      value: valueText ?? node.value?.value, checked: property(node, "checked"),
      roledescription: property(node, "roledescription"),
    });
  }
  await session.detach();
  return tree;
}

test("the accessibility tree: the drawing area an application telling its state in metres, bars in words, entries checked", async () => {
  await withPage(`${singlePageUrl}#mass-position=2`, undefined, async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("Enter");
    await frames(page, 5);
    // Away and back, as Tab and Shift+Tab take a student.
    await page.focus("#spring");
    await page.focus("#paint-box");
    let tree = await accessibilityTree(page);
    const area = tree.find((node) => node.name === "Oscillator drawing area");
    assert.equal(area?.role, "application");
    assert.ok(area.roledescription, "a role description");
    assert.ok(!area.name.toLowerCase().includes(area.roledescription.toLowerCase()), "name and kind are not the same words twice");
    // Orca takes a named, childless element with an action for a button and
    // stays in browse mode there, where the arrows and letters never reach the area.
    assert.ok(area.text, "the area holds text of its own, so a screen reader switches to focus mode on it");
    // Its state after shaping, where the packet is, in metres.
    assert.match(`${area.value ?? ""} ${area.description}`, /-?\d+\.\d+ m\b|metres?/, `the area tells where its packet is: ${JSON.stringify(area)}`);

    const slider = (start) => tree.find((node) => node.role === "slider" && node.name.startsWith(start));
    assert.equal(slider("Particle Mass")?.value, "particle mass 2.0 times 10 to the minus 34 kilograms");
    assert.match(slider("Spring Constant")?.value, /^spring constant \d\.\d times 10 to the minus 34 newtons per metre/);
    assert.match(slider("Simulation Speed")?.value, /[a-z]{3}/);
    assert.match(slider("Resolution")?.value, /[a-z]{3}/);

    await press(page, "Shift+F10");
    await waitFor(page, () => !document.getElementById("context-menu").hidden);
    tree = await accessibilityTree(page);
    const menu = tree.find((node) => node.role === "menu");
    assert.ok(menu?.name, "the menu has a name");
    assert.doesNotMatch(menu.name, /menu$/i, "not \"menu menu\" with its role");
    const entries = tree.filter((node) => node.role?.startsWith("menuitem"));
    assert.ok(entries.length > 10, `${entries.length} entries`);
    for (const entry of entries) {
      assert.doesNotMatch(entry.name, /✓/, `${entry.name}: no mark in its name`);
      // The key comes after the name, not run into it ("Density1").
      if (entry.description) assert.ok(!entry.name.endsWith(entry.description), `${entry.name}: its key ${entry.description} in its name`);
      if (entry.role === "menuitem") assert.equal(entry.checked, undefined, entry.name);
      else assert.ok(["true", "false"].includes(String(entry.checked)), `${entry.role} ${entry.name}: ${entry.checked}`);
    }
    const checked = (start) => entries.find((entry) => entry.name.startsWith(start));
    assert.equal(checked("Analysis").description, "F2");
    assert.equal(checked("Density").role, "menuitemradio");
    assert.equal(String(checked("Density").checked), "true");
    assert.equal(String(checked("Phase as Colour").checked), "false");
    assert.equal(checked("Time Readout").role, "menuitemcheckbox");
    assert.equal(String(checked("Time Readout").checked), "false");
    await page.keyboard.press("Escape");
    await page.keyboard.press("t");
    await press(page, "Shift+F10");
    tree = await accessibilityTree(page);
    assert.equal(String(tree.find((node) => node.role === "menuitemcheckbox" && node.name.startsWith("Time Readout")).checked), "true");
  });
});

test("the dialogs: a refused level marked invalid, a refusal said once, Go to Time's note said with its box", async () => {
  await withPage(`${singlePageUrl}#release=204,247&stopped`, undefined, async (page) => {
    await page.focus("#paint-box");
    await page.keyboard.press("s");
    await openDialog("superposition-box")(page);
    const invalid = () => page.evaluate(() => ["superposition-n", "superposition-m"]
      .map((id) => document.getElementById(id).getAttribute("aria-invalid")));
    assert.deepEqual(await invalid(), ["false", "false"]);
    await page.$eval("#superposition-m", (input) => { input.value = ""; });
    await page.type("#superposition-m", "0");
    assert.deepEqual(await invalid(), ["true", "true"], "n = m");
    await page.$eval("#superposition-m", (input) => { input.value = ""; });
    await page.type("#superposition-m", "100");
    assert.deepEqual(await invalid(), ["false", "true"], "m beyond 99");
    await page.keyboard.press("Escape");

    await page.focus("#paint-box");
    await page.keyboard.press("n");
    await openDialog("levels-box")(page);
    await page.$eval("#levels-text", (input) => { input.value = "0:1,0:1"; });
    await page.click("#levels-box button[value=ok]");
    await waitFor(page, () => document.getElementById("levels-note").textContent !== "");
    const box = await page.$eval("#levels-text", (input) => ({
      describedBy: input.getAttribute("aria-describedby"), focused: document.activeElement === input,
    }));
    // The note is an alert: described by it too, the refusal would be heard twice.
    assert.deepEqual(box, { describedBy: "levels-how", focused: true });
    await page.keyboard.press("Escape");

    // Go to Time's note, how far the time may go, is said with its box.
    await page.focus("#paint-box");
    await press(page, "Ctrl+G");
    await openDialog("time-box")(page);
    const note = await page.$eval("#time-note", (p) => p.textContent.trim());
    assert.ok(note, "a note");
    const time = (await accessibilityTree(page)).find((node) => node.role === "textbox" && node.name.startsWith("Time"));
    assert.equal(time?.description, note);
  });
});

// Every change of a live region (and of the drawing area's name and
// description) from now on, in the page's frames: [frame, where, text].
function recordNews(page) {
  return page.evaluate(() => {
    window.news = [];
    window.newsFrame = 0;
    const count = () => { ++window.newsFrame; requestAnimationFrame(count); };
    requestAnimationFrame(count);
    const live = (element) => element.closest("[aria-live]:not([aria-live=off]), [role=alert], [role=status], [role=log], output:not([role]):not([aria-live=off]), output[role=status]:not([aria-live=off])");
    const where = (element) => {
      const region = live(element);
      return region.id || region.tagName.toLowerCase();
    };
    new MutationObserver((records) => {
      const touched = new Set();
      for (const record of records) {
        const target = record.target.nodeType === Node.ELEMENT_NODE ? record.target : record.target.parentElement;
        if (target && live(target)) touched.add(live(target));
      }
      for (const region of touched)
        // What is not shown (a closed dialog's, a layout's hidden values) is not spoken.
        if (region.textContent.trim() && region.checkVisibility()) window.news.push([window.newsFrame, where(region), region.textContent.trim()]);
    }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ["hidden"] });
    const area = document.getElementById("paint-box");
    new MutationObserver(() => window.news.push([window.newsFrame, "area",
      `${area.getAttribute("aria-label")} ${area.getAttribute("aria-description") ?? ""}`])).observe(area,
      { attributes: true, attributeFilter: ["aria-label", "aria-description", "aria-valuetext"] });
  });
}

test("with the drawing area focused each message is said once: no description of the live region, one region per message", async () => {
  await withPage(singlePageUrl, undefined, async (page) => {
    const pointsAtNews = await page.$eval("#paint-box", (area) => {
      const live = "[aria-live]:not([aria-live=off]), [role=alert], [role=status], [role=log], output:not([role]):not([aria-live=off]), output[role=status]:not([aria-live=off])";
      return ["aria-describedby", "aria-labelledby", "aria-details"].flatMap((name) =>
        (area.getAttribute(name) ?? "").split(/\s+/).filter(Boolean)
          .filter((id) => document.getElementById(id)?.closest(live) || document.getElementById(id)?.querySelector(live))
          .map((id) => `${name} → #${id}`));
    });
    assert.deepEqual(pointsAtNews, [], "the area's name and description are not the news");

    await page.focus("#paint-box");
    await recordNews(page);
    // Tab to the area, shape, release, measure, read the readouts, as a student would.
    for (const key of ["ArrowLeft", "ArrowLeft", "ArrowUp", "Enter"]) await page.keyboard.press(key);
    await frames(page, 30);
    await page.keyboard.press("i");
    await page.keyboard.press("p");
    await frames(page, 10);
    await page.keyboard.press("F2");
    await frames(page, 120);
    await page.keyboard.press("Escape");
    await page.focus("#paint-box");
    await page.keyboard.press("m");
    await frames(page, 10);
    // A bar says its own value as it moves; nothing else says it again.
    await page.focus("#mass");
    const beforeBar = await page.evaluate(() => window.news.length);
    await page.keyboard.press("ArrowRight");
    await frames(page, 10);
    const byBar = (await page.evaluate(() => window.news)).slice(beforeBar).filter(([, where]) => where !== "state-line");
    assert.deepEqual(byBar, [], "the mass bar's value said only by the bar");
    const news = await page.evaluate(() => window.news);
    const said = news.filter(([, where]) => where !== "area");
    assert.ok(said.some(([, , text]) => /released/i.test(text)), JSON.stringify(said));
    assert.ok(said.some(([, , text]) => /^Measured/.test(text)), JSON.stringify(said));
    // A text in two places within a second of each other is heard twice.
    const twice = [];
    for (const [i, [frame, where, text]] of news.entries())
      for (const [otherFrame, otherWhere, otherText] of news.slice(i + 1))
        if (otherWhere !== where && otherFrame - frame <= 60 && (otherText.includes(text) || text.includes(otherText)))
          twice.push(`${where} and ${otherWhere}: ${text}`);
    assert.deepEqual(twice, []);
    // Two seconds of the Analysis open while it plays: a few messages a second at most.
    const whileOpen = said.filter(([, where]) => where !== "state-line");
    assert.ok(whileOpen.length <= 10, `${whileOpen.length} changes of the Analysis's live regions: ${JSON.stringify(whileOpen.slice(0, 12))}`);
  });
});

test("in the lesson layout a bar's value shown under it is not said again beside the bar's own words", async () => {
  await withPage(`${singlePageUrl}#release=204,247`, { width: 1024, height: 700 }, async (page) => {
    await page.focus("#paint-box");
    await press(page, "Ctrl+L");
    await frames(page, 5);
    assert.ok(await page.$eval("#mass-value", (value) => value.checkVisibility()), "the value is shown");
    await recordNews(page);
    await page.focus("#mass");
    await page.keyboard.press("ArrowRight");
    await frames(page, 10);
    const news = (await page.evaluate(() => window.news)).filter(([, where]) => where !== "state-line");
    assert.deepEqual(news, []);
  });
});

// The relative luminance and contrast of WCAG 2.1.
const luminance = ([r, g, b]) => {
  const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
};
const contrast = (a, b) => {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
};

// The classic window's dotted blue potential is 2.4:1 on black; the page's
// palette brightens it (the desktop keeps the classic colours).
test("the drawing area's potential stands out from the black at least 3:1 by default", async () => {
  await withPage(`${singlePageUrl}#release=204,247&stopped`, undefined, async (page) => {
    const image = await canvasPixels(page);
    // The bluish pixels are the potential's; the brightest of them is its colour.
    let potential = null;
    for (let i = 0; i < image.data.length; i += 4) {
      const pixel = [image.data[i], image.data[i + 1], image.data[i + 2]];
      if (pixel[2] > pixel[0] + 40 && pixel[2] > pixel[1] && (!potential || luminance(pixel) > luminance(potential))) potential = pixel;
    }
    assert.ok(potential, "the potential is drawn");
    const ratio = contrast(potential, [0, 0, 0]);
    assert.ok(ratio >= 3, `potential ${potential} on black: ${ratio.toFixed(2)}:1`);
  });
});
