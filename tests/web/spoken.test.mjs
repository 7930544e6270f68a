// The live region is heard: it holds the engine's spoken words for the news,
// while the written form stays beside it.
import assert from "node:assert/strict";
import { test } from "node:test";

import { singlePageUrl, testBrowser, waitFor } from "./harness.mjs";

const pages = testBrowser();

const lineOf = (page) => page.$eval("#state-line", (line) => ({ said: line.textContent, shown: line.dataset.shown }));

test("the live region says the news in words: no symbols, no seed, units in full", async () => {
  const page = await pages.open(`${singlePageUrl}#eigenstate=4&stopped`, undefined);
  try {
    await page.focus("#paint-box");
    await page.keyboard.press("ArrowLeft");
    let { said, shown } = await lineOf(page);
    assert.match(shown, /^Packet at x = .* per m\.$/);
    assert.match(said, /^Packet at x equals (minus )?\d+\.\d\d metres, height .* per metre\.$/);

    await page.keyboard.press("Escape");
    await page.keyboard.press("P");
    await waitFor(page, () => document.getElementById("state-line").dataset.shown.startsWith("Measured: x ="));
    ({ said, shown } = await lineOf(page));
    assert.match(shown, /, seed \d+\. Stopped at t = 0\.000 s\.$/, "the written outcome keeps its seed");
    assert.match(said, /^Measured: x equals (minus )?\d+\.\d{3} metres, position spread equals \d+\.\d{3} metres basis share [\d.]+\. Stopped at t equals 0\.000 seconds\.$/);
    for (const noise of ["=", "seed", "Δ", "("])
      assert.ok(!said.includes(noise), `"${noise}" in "${said}"`);
    assert.deepEqual(page.problems, []);
  } finally {
    await page.close();
  }
});
