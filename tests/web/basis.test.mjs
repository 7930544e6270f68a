// The basis size on the page: links carry it, the menu's entries from the
// engine's table show it checked and change it, and refusals are the engine's.
import assert from "node:assert/strict";
import { test } from "node:test";

import { singlePageUrl, waitFor, testBrowser } from "./harness.mjs";

const pages = testBrowser();
const withPage = (url, body) => pages.withPage(url, undefined, body);

async function openMenu(page) {
  await page.focus("#paint-box");
  await page.keyboard.down("Shift");
  await page.keyboard.press("F10");
  await page.keyboard.up("Shift");
}

async function chooseMenuEntry(page, text) {
  await openMenu(page);
  for (const item of await page.$$("#context-menu [role^=menuitem]"))
    if (await item.evaluate((element, wanted) => element.firstChild.textContent === wanted, text))
      return item.click();
  throw new Error(`no menu entry ${text}`);
}

const checkedBasis = async (page) => {
  await openMenu(page);
  const checked = await page.$eval("#context-menu", (m) =>
    [...m.querySelectorAll("[aria-checked=true]")].map((item) => item.firstChild.textContent).filter((t) => t.endsWith("States")));
  await page.keyboard.press("Escape");
  return checked;
};

const linkOf = async (page) => {
  await chooseMenuEntry(page, "Copy link");
  return page.evaluate(() => location.hash);
};

test("a link's basis plays its levels, the menu changes it and the link keeps it", async () => {
  await withPage(`${singlePageUrl}#states=200&superpose=0,150&stopped`, async (page) => {
    assert.deepEqual(await checkedBasis(page), ["Medium: 200 States"]);
    assert.equal(await linkOf(page), "#states=200&superpose=0,150&stopped");

    await chooseMenuEntry(page, "Large: 400 States");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("The basis holds 400"));
    assert.equal(await page.$eval("#state-line", (line) => line.dataset.shown),
                 "The basis holds 400 eigenstates, levels 0 to 399.");
    assert.deepEqual(await checkedBasis(page), ["Large: 400 States"]);
    assert.equal(await linkOf(page), "#states=400&superpose=0,150&stopped");

    // Level 150 is beyond 100 states: refused, the basis stays.
    await chooseMenuEntry(page, "Small: 100 States");
    await waitFor(page, () => !document.getElementById("message").hidden);
    assert.match(await page.$eval("#message", (m) => m.textContent), /beyond a basis of 100 eigenstates/);
    assert.deepEqual(await checkedBasis(page), ["Large: 400 States"]);
  });
});

test("a basis that is not offered is refused in the engine's words", async () => {
  await withPage(`${singlePageUrl}#states=300&eigenstate=1`, async (page) => {
    await waitFor(page, () => !document.getElementById("message").hidden);
    assert.match(await page.$eval("#message", (m) => m.textContent), /states: "300" is not one of 100, 200, 400/);
    assert.deepEqual(await checkedBasis(page), ["Small: 100 States"]);
  });
});
