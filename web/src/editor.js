// The page's state editor, as the desktop's: a table of every level of the
// basis with its amplitude |c_n| and phase, the wheel of their arrows to drag (or, with
// a level selected, Up/Down for its amplitude and Left/Right for its phase,
// Page Up/Down for the next arrow), the lessons' presets and a coherent
// packet by its α. It edits the text --levels reads; the engine reads it,
// writes it, says the shares and turns a drag or a key into a level.
"use strict";

const ZerthaneEditor = (() => {
  function create(engine) {
    const byId = (id) => document.getElementById(id);
    const box = byId("levels-box");
    const [input, choice, note, shares] = [byId("levels-text"), byId("levels-preset"), byId("levels-note"), byId("levels-shares")];
    const body = byId("levels-table").tBodies[0];
    const wheel = byId("levels-wheel");
    let rows = [];        // [{n, amplitude, phase}] of the levels with an amplitude
    let scale = 1;        // the amplitude the wheel's circle stands for
    let selected = 0;     // the level the keys change
    let dragging = false;
    let labels = [];      // where the wheel wrote each arrow's number
    const cells = [];     // per level: {row, amplitude, phase, share}

    // A row for each level of the basis, made again when the basis has grown or shrunk.
    function makeRows(levelCount) {
      body.replaceChildren();
      cells.length = 0;
      for (let n = 0; n < levelCount; n++) {
        const row = body.insertRow();
        row.insertCell().textContent = String(n);
        const make = (label) => {
          const field = document.createElement("input");
          field.type = "text";
          field.inputMode = "decimal";
          field.setAttribute("aria-label", `${label} of level ${n}`);
          row.insertCell().append(field);
          return field;
        };
        const amplitude = make("Amplitude");
        const phase = make("Phase in degrees");
        const share = row.insertCell();
        cells.push({ row, amplitude, phase, share });
        amplitude.addEventListener("change", () => edited(n, "amplitude", amplitude.value));
        phase.addEventListener("change", () => edited(n, "phase", phase.value));
        for (const field of [amplitude, phase]) field.addEventListener("focus", () => select(n));
      }
      selected = Math.min(selected, levelCount - 1);
      // The note and the largest α follow the basis, in the engine's words.
      byId("levels-how").textContent = engine.levelsHow();
      byId("levels-alpha").max = String(engine.largestAlpha());
    }
    makeRows(engine.levelCount());

    const levelOf = (n) => rows.find((r) => r.n === n) ?? { n, amplitude: 0, phase: 0 };

    // The table, the wheel and the shares for `text` when the engine reads it.
    function show(text, { rewrite = false, rescale = true } = {}) {
      const table = engine.levelTable(text);
      if (table.refusal) return false;
      rows = table.rows.map(({ n, amplitude, phase }) => ({ n, amplitude, phase }));
      if (rewrite) input.value = text;
      if (rescale) scale = table.scale;
      const byLevel = new Map(table.rows.map((r) => [r.n, r]));
      cells.forEach((cell, n) => {
        const r = byLevel.get(n);
        const value = (v) => String(Number((v ?? 0).toPrecision(6)));
        if (document.activeElement !== cell.amplitude) cell.amplitude.value = value(r?.amplitude);
        if (document.activeElement !== cell.phase) cell.phase.value = value(r?.phase);
        cell.share.textContent = r && r.share > 0 ? `${(100 * r.share).toFixed(1)} %` : "";
      });
      shares.textContent = table.shares;
      drawWheel();
      return true;
    }

    function setLevel(level) {
      const others = rows.filter((r) => r.n !== level.n);
      const text = engine.levelRowsText([...others, level].sort((a, b) => a.n - b.n));
      input.value = text;
      if (text) show(text, { rescale: false });
      else {
        rows = [];
        cells.forEach((cell) => { cell.amplitude.value = "0"; cell.phase.value = "0"; cell.share.textContent = ""; });
        shares.textContent = engine.levelRowsShares([]);
        drawWheel();
      }
    }

    function edited(n, part, typed) {
      const value = Number(typed.trim());
      const level = { ...levelOf(n) };
      if (typed.trim() !== "" && Number.isFinite(value) && (part === "phase" || value >= 0)) {
        level[part] = value;
        setLevel(level);
        scale = engine.levelTable(input.value).scale;
        drawWheel();
      } else {
        cells[n][part].value = String(level[part]);  // what cannot be read is put back
      }
    }

    function select(n) {
      cells[selected]?.row.classList.remove("selected");
      selected = n;
      cells[n].row.classList.add("selected");
      drawWheel();
    }

    function drawWheel() {
      const phasors = rows.filter((r) => r.amplitude > 0).map((r, i) => ({
        level: r.n, length: r.amplitude, angle: (r.phase * Math.PI) / 180, colour: colours[i % colours.length],
      }));
      labels = ZerthanePlanes.drawPhasors(wheel, { phasors, scale, selected }, engine);
      return phasors;
    }
    const colours = engine.phasorColours();

    function dragTo(event) {
      const rect = wheel.getBoundingClientRect();
      const x = ((event.clientX - rect.left) * wheel.width) / rect.width;
      const y = ((event.clientY - rect.top) * wheel.height) / rect.height;
      const { re, im } = ZerthanePlanes.wheelPoint(wheel, scale, x, y);
      setLevel(engine.levelDragged(selected, re, im, scale));
    }
    wheel.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      const rect = wheel.getBoundingClientRect();
      const x = ((event.clientX - rect.left) * wheel.width) / rect.width;
      const y = ((event.clientY - rect.top) * wheel.height) / rect.height;
      // Away from every tip the selected level's arrow jumps to the press.
      const near = ZerthanePlanes.arrowNear(wheel, { phasors: drawWheel(), scale }, x, y);
      if (near !== null) select(near);
      wheel.setPointerCapture(event.pointerId);
      dragging = true;
      dragTo(event);
      event.preventDefault();
    });
    wheel.addEventListener("pointermove", (event) => { if (dragging) dragTo(event); });
    wheel.addEventListener("pointerup", (event) => {
      if (!dragging) return;
      dragTo(event);
      dragging = false;
      scale = engine.levelTable(input.value).scale || 1;
      drawWheel();
    });
    wheel.addEventListener("keydown", (event) => {
      const large = event.shiftKey ? 5 : 1;
      const steps = { ArrowUp: [large, 0], ArrowDown: [-large, 0], ArrowLeft: [0, large], ArrowRight: [0, -large] }[event.key];
      if (steps) {
        const level = levelOf(selected);
        setLevel(engine.levelStep(selected, level.amplitude, level.phase, steps[0], steps[1], scale));
        scale = engine.levelTable(input.value).scale || 1;
        drawWheel();
      } else if ((event.key === "PageDown" || event.key === "PageUp") && rows.length) {
        const shown = rows.filter((r) => r.amplitude > 0).map((r) => r.n);
        const at = shown.indexOf(selected);
        const next = at < 0 ? 0 : (at + (event.key === "PageDown" ? 1 : shown.length - 1)) % shown.length;
        select(shown[next]);
        cells[shown[next]].row.scrollIntoView({ block: "nearest" });
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    });
    input.addEventListener("input", () => { input.setAttribute("aria-invalid", "false"); show(input.value); });
    byId("levels-coherent").addEventListener("click", () => {
      const made = engine.coherentByAlpha(Number(byId("levels-alpha").value), Number(byId("levels-alpha-degrees").value));
      note.textContent = made.refusal;
      byId("levels-alpha").setAttribute("aria-invalid", String(Boolean(made.refusal)));
      if (!made.refusal) show(made.levels, { rewrite: true });
    });

    // Levels as typed, starting from `text`, or from one of `presets`
    // ([{name, levels}]); OK with levels `refusal(text)` refuses keeps the box
    // open, saying why, with the text kept to mend.
    function open(text, presets, refusal, chosen) {
      if (cells.length !== engine.levelCount()) makeRows(engine.levelCount());
      choice.replaceChildren(new Option("As typed below", ""), ...presets.map((p) => new Option(p.name, p.levels)));
      choice.onchange = () => { if (choice.value) show(choice.value, { rewrite: true }); };
      input.value = text;
      show(text);
      select(rows[0]?.n ?? 0);
      note.textContent = "";
      input.setAttribute("aria-invalid", "false");
      const ok = box.querySelector("button[value=ok]");
      ok.onclick = (event) => {
        const why = refusal(input.value);
        if (!why) return;
        event.preventDefault();
        note.textContent = why;
        input.setAttribute("aria-invalid", "true");
        input.focus();
      };
      box.returnValue = "";
      box.onclose = () => {
        if (box.returnValue === "ok") chosen(input.value);
      };
      box.showModal();
      input.select();
    }

    return { open, rows: () => rows, scale: () => scale, selected: () => selected, labels: () => labels };
  }

  return { create };
})();
