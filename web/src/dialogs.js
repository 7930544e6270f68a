// The questions the Initial State entries ask: one level, or two different
// levels. Each calls `chosen` only when answered with OK.
"use strict";

const ZerthaneDialogs = (() => {
  const byId = (id) => document.getElementById(id);

  // The highest level of the basis the engine holds (99 for 100 states).
  let topLevel = 99;
  function setTopLevel(top) { topLevel = top; }

  // A level as typed, a whole number 0 … topLevel however written, or null.
  function levelOf(text) {
    const value = text.trim() === "" ? NaN : Number(text);
    return Number.isInteger(value) && value >= 0 && value <= topLevel ? value : null;
  }

  function askLevel(initial, chosen) {
    const box = byId("eigenstate-box");
    const input = byId("eigenstate-n");
    byId("eigenstate-top").textContent = String(topLevel);
    input.max = String(topLevel);
    input.value = initial;
    box.returnValue = "";
    box.onclose = () => {
      if (box.returnValue === "ok") chosen(Number(input.value));
    };
    box.showModal();
    input.select();
  }

  function askTwoLevels(n, m, chosen) {
    const box = byId("superposition-box");
    const [first, second] = [byId("superposition-n"), byId("superposition-m")];
    const ok = box.querySelector("button[value=ok]");
    [first.value, second.value] = [n, m];
    first.max = second.max = String(topLevel);  // the form checks it: a larger basis takes higher levels
    // OK stays disabled until both name a level, and two different ones:
    // one level twice is no superposition, however it is written (3, 03, 3.0).
    const check = () => {
      const [a, b] = [levelOf(first.value), levelOf(second.value)];
      const note = a === null || b === null ? `n and m are whole levels from 0 to ${topLevel}.`
        : a === b ? "n and m must differ." : "";
      ok.disabled = note !== "";
      byId("superposition-note").textContent = note;
      // Which box is wrong, for a screen reader: the note says why.
      first.setAttribute("aria-invalid", String(a === null || a === b));
      second.setAttribute("aria-invalid", String(b === null || a === b));
    };
    first.oninput = second.oninput = check;
    check();
    box.returnValue = "";
    box.onclose = () => {
      if (box.returnValue === "ok" && !ok.disabled) chosen(levelOf(first.value), levelOf(second.value));
    };
    box.showModal();
    first.select();
  }

  // A time as typed and its unit ("s" or "T"), starting from `offered(unit)`.
  function askTime(offered, unit, note, chosen) {
    const box = byId("time-box");
    const [input, units] = [byId("time-value"), byId("time-unit")];
    units.value = unit;
    input.value = offered(unit);
    units.onchange = () => { input.value = offered(units.value); };
    byId("time-note").textContent = note;
    // The note (how far the time can go) is said with the box, not left to be found.
    input.setAttribute("aria-describedby", "time-note");
    box.returnValue = "";
    box.onclose = () => {
      if (box.returnValue === "ok") chosen(input.value, units.value);
    };
    box.showModal();
    input.select();
  }

  return { setTopLevel, askLevel, askTwoLevels, askTime };
})();
