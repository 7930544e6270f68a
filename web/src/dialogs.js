// The questions the Initial State entries ask: one level, or two different
// levels. Each calls `chosen` only when answered with OK.
"use strict";

const ZerthaneDialogs = (() => {
  const byId = (id) => document.getElementById(id);

  function askLevel(initial, chosen) {
    const box = byId("eigenstate-box");
    const input = byId("eigenstate-n");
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
    // OK stays disabled while both name the same level, which is no superposition.
    const checkDistinct = () => {
      const distinct = first.value !== second.value;
      ok.disabled = !distinct;
      byId("superposition-note").textContent = distinct ? "" : "n and m must differ.";
    };
    first.oninput = second.oninput = checkDistinct;
    checkDistinct();
    box.returnValue = "";
    box.onclose = () => {
      if (box.returnValue === "ok") chosen(Number(first.value), Number(second.value));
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
    box.returnValue = "";
    box.onclose = () => {
      if (box.returnValue === "ok") chosen(input.value, units.value);
    };
    box.showModal();
    input.select();
  }

  return { askLevel, askTwoLevels, askTime };
})();
