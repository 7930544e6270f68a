// The Analysis (F2): the engine's Analysis plan drawn into the page. The
// readouts of the playing state beside the drawn Gaussian's own, the charts
// (weights |c_n|², ⟨x⟩(t), the phase-space path, the momentum density, the
// spreads, the energy of 1000 copies), each with one description, a data
// table behind a disclosure and saving as PNG or SVG. Everything shown comes
// from the engine, and the engine's pacing says when each part is redrawn;
// only cells whose text changed touch the DOM, so a screen reader hears
// little while a packet plays. The content is self-contained in #analysis,
// a dialog or a pane of a layout alike.
"use strict";

const ZerthaneAnalysis = (() => {
  const Copies = 1000;
  const Charts = ["weights", "mean", "path", "momentum", "spreads", "copies"];
  const CatchUpMs = 100;  // after the last frame, how often to look whether what is behind is due

  // `run(name)`: the engine's command of that name, as the menu runs it.
  function create({ engine, freshSeed, announce, download, run, now = () => performance.now() }) {
    const byId = (id) => document.getElementById(id);
    const box = byId("analysis");
    const heading = byId("analysis-caption");
    const body = byId("readouts").tBodies[0];
    const logScale = byId("log-scale");
    const natural = byId("natural-units");
    // The units and the scale are remembered between visits, as the desktop keeps its units.
    const Remembered = "zerthane.analysis";
    try {
      const kept = JSON.parse(localStorage.getItem(Remembered) ?? "null");
      if (typeof kept?.naturalUnits === "boolean") engine.setNaturalUnits(kept.naturalUnits);
      if (typeof kept?.logScale === "boolean") {
        logScale.checked = kept.logScale;
        engine.setLogScale(kept.logScale);
      }
    } catch { /* nothing kept */ }
    natural.checked = engine.naturalUnits();
    function remember() {
      try {
        localStorage.setItem(Remembered, JSON.stringify({ naturalUnits: natural.checked, logScale: logScale.checked }));
      } catch { /* nothing kept */ }
    }
    let cells = new Map();   // row key → { state, drawn } cells
    let rowKeys = "";        // the rows' keys as last laid out
    let trailing = 0;        // the timer that draws what is still behind after the last frame
    const plans = {};        // each chart's plan as last drawn
    box.zerthanePlans = plans;  // the page tests hold them against the desktop's

    // A dialog while open; as a pane of a layout, while not hidden.
    const isDialog = box instanceof HTMLDialogElement;
    const isShown = () => (isDialog ? box.open : !box.hidden);

    // Only a changed text touches the DOM: an unchanged one raises no event.
    function setText(node, text) {
      if (node.textContent !== text) node.textContent = text;
    }

    // ---- Readouts

    // A row header: the caption for the eye, the engine's words for the ear.
    function header(row) {
      const th = document.createElement("th");
      th.scope = "row";
      const shown = document.createElement("span");
      shown.setAttribute("aria-hidden", "true");
      shown.textContent = row.caption;
      const spoken = document.createElement("span");
      spoken.className = "visually-hidden";
      spoken.textContent = row.spoken;
      th.append(shown, spoken);
      return th;
    }

    const cellText = (row) => (row.unit ? `${row.value} ${row.unit}` : row.value);

    function drawReadouts() {
      const plan = engine.analysisReadouts();
      box.zerthaneReadouts = plan;
      const keys = plan.state.map((row) => row.key).join(" ");
      if (keys !== rowKeys) {
        // Another set of rows (a packet came or went): laid out once.
        rowKeys = keys;
        cells = new Map();
        body.replaceChildren(...plan.state.map((row) => {
          const tr = document.createElement("tr");
          tr.dataset.key = row.key;
          tr.append(header(row));
          const state = tr.insertCell(), drawn = tr.insertCell();
          cells.set(row.key, { state, drawn });
          return tr;
        }));
      }
      const drawnOf = new Map(plan.drawn.map((row) => [row.key, row]));
      const changed = [];
      for (const row of plan.state) {
        const { state, drawn } = cells.get(row.key);
        if (state.textContent && state.textContent !== cellText(row)) changed.push(`${row.spoken} ${row.spokenValue}`);
        setText(state, cellText(row));
        setText(drawn, drawnOf.has(row.key) ? cellText(drawnOf.get(row.key)) : "—");
      }
      // Read out to the table's reader: the rows that changed, in words, at the readouts' pace.
      if (changed.length && byId("readouts").contains(document.activeElement)) setText(byId("analysis-news"), changed.join("; "));
      setText(byId("share-text"), plan.shareText);
      const sentence = byId("share-sentence");
      if (sentence.hidden !== !plan.shareSentence) sentence.hidden = !plan.shareSentence;
      setText(sentence, plan.shareSentence);
      return plan;
    }

    // ---- Charts

    // A chart out of sight (scrolled away in the pane) costs as much as one
    // in sight: it keeps its newest plan and is drawn from it when it comes into view.
    const inSight = new Set();
    const stale = new Set();
    const sight = new IntersectionObserver((entries) => {
      for (const entry of entries) {
        const name = entry.target.id.replace(/-chart$/, "");
        if (!entry.isIntersecting) {
          inSight.delete(name);
        } else {
          inSight.add(name);
          if (stale.has(name)) drawChart(name);
        }
      }
    });
    for (const name of Charts) sight.observe(byId(`${name}-chart`));

    function drawChart(name) {
      stale.delete(name);
      const chart = plans[name];
      const canvas = byId(`${name}-chart`);
      if (canvas.getAttribute("aria-label") !== chart.name) canvas.setAttribute("aria-label", chart.name);
      ZerthaneCharts.draw(canvas, chart);
    }

    // `all`: every chart, in sight or not (opening, new units, a new packet).
    function drawCharts(names, all = false) {
      const planned = engine.analysisCharts(names);
      for (const [name, chart] of Object.entries(planned)) {
        plans[name] = chart;
        if (all || inSight.has(name)) drawChart(name);
        else stale.add(name);
      }
    }

    function drawDescriptions() {
      const words = engine.analysisDescriptions();
      for (const name of Charts) {
        setText(byId(`${name}-description`), words[name]);
        if (byId(`${name}-data`).open) drawTable(name);
      }
    }

    // The numbers behind a chart while its disclosure is open, at the
    // descriptions' pace: laid out when its shape changes, else only the
    // cells whose text changed are touched.
    function drawTable(name) {
      const table = engine.chartTable(name);
      const element = byId(`${name}-table`);
      if (!table) return element.replaceChildren();
      const shape = `${table.columns.join("\t")}\n${table.rows.length}`;
      if (element.dataset.shape !== shape) {
        element.dataset.shape = shape;
        const head = document.createElement("tr");
        for (const column of table.columns) {
          const th = document.createElement("th");
          th.scope = "col";
          th.textContent = column;
          head.append(th);
        }
        const rows = table.rows.map((values) => {
          const tr = document.createElement("tr");
          values.forEach((_, i) => {
            const cell = document.createElement(i === 0 ? "th" : "td");
            if (i === 0) cell.scope = "row";
            tr.append(cell);
          });
          return tr;
        });
        const thead = document.createElement("thead"), tbody = document.createElement("tbody");
        thead.append(head);
        tbody.append(...rows);
        const caption = document.createElement("caption");
        caption.textContent = plans[name]?.name ?? "";
        element.replaceChildren(caption, thead, tbody);
      }
      const rows = element.tBodies[0].rows;
      table.rows.forEach((values, r) => values.forEach((value, i) => setText(rows[r].cells[i], value)));
    }

    // ---- Pacing: what the engine says is due at the page's clock

    function tick() {
      clearTimeout(trailing);
      if (!isShown()) return;
      const due = engine.analysisDue(now());
      // What is still behind is drawn once its pace allows, frames or none.
      if (due.behind) trailing = setTimeout(tick, CatchUpMs);
      if (due.readouts) drawReadouts();
      const names = [due.traces ? "traces" : "", due.momentum ? "momentum" : ""].join(" ").trim();
      if (names) drawCharts(names);
      if (due.descriptions) drawDescriptions();
    }

    // Everything at once: on opening, a new packet, new units.
    function refresh() {
      if (!isShown()) return;
      engine.analysisChangedNow();
      tick();
      drawCharts("weights copies", true);
      for (const name of [...stale]) drawChart(name);
    }

    // A frame was composed: the panes are behind, and redrawn as they are due.
    function frameShown() {
      if (!isShown()) return;
      engine.analysisChanged();
      tick();
      // Collapses watched or not since the weights were drawn: the bars before one come or go.
      if (engine.analysisShowsWeightsBefore() !== (plans.weights?.series.length > 1)) {
        drawCharts("weights", true);
        drawDescriptions();
      }
    }

    function reset() {
      engine.analysisPacketChanged();
      setText(byId("copies-summary"), engine.packetReady() ? "" : engine.message("no-packet-yet"));
      refresh();
    }

    // ---- 1000 copies

    function measureCopies() {
      if (!isShown()) open();
      const copies = engine.measureCopies(freshSeed(), Copies);
      setText(byId("copies-summary"), copies.summary);
      drawCharts("copies", true);
      drawDescriptions();
      announce(`Energy of ${Copies} copies: ${copies.summary}.`);
    }

    // ---- Saving a chart: the canvas as PNG, the plan as SVG

    function saveChart(name, kind) {
      const stem = plans[name]?.fileStem ?? name;
      const file = `zerthane-${stem}.${kind}`;
      if (kind === "svg") {
        const canvas = byId(`${name}-chart`);
        download(new Blob([engine.chartSvg(name, Number(canvas.dataset.cssWidth ?? canvas.width),
                                           Number(canvas.dataset.cssHeight ?? canvas.height))],
                          { type: "image/svg+xml" }), file);
      } else {
        if (stale.has(name)) drawChart(name);
        byId(`${name}-chart`).toBlob((blob) => download(blob, file), "image/png");
      }
      announce(`The chart is saved as ${file}.`);
    }

    // ---- Copy readouts: the desktop's text, label, value with 17 digits and unit, tab-separated.

    const readoutText = () => engine.analysisReadouts().clipboard;

    async function copyReadouts() {
      const text = readoutText();
      try {
        await navigator.clipboard.writeText(text);
        announce(engine.message("readouts-copied"));
      } catch {
        // Without clipboard access the text is selected for the user to copy.
        const area = byId("readout-text");
        area.value = text;
        area.hidden = false;
        area.select();
        announce(engine.message("readouts-selected"));
      }
    }

    function open() {
      if (isDialog && !box.open) box.show();
      refresh();
      heading.focus();
    }

    // The phasors and the Wigner function, the views of the instant in a
    // plane, open from here too, by the engine's entries and in their words.
    const commands = engine.commands();
    for (const button of box.querySelectorAll("button[data-command]")) {
      const command = commands.find((entry) => entry.name === button.dataset.command);
      if (!command || !run) {
        button.hidden = true;
        continue;
      }
      button.textContent = command.text;
      button.addEventListener("click", () => run(command.name));
    }
    byId("copy-readouts").addEventListener("click", copyReadouts);
    byId("measure-copies").addEventListener("click", measureCopies);
    logScale.addEventListener("change", () => {
      engine.setLogScale(logScale.checked);
      remember();
      drawCharts("weights", true);
      drawDescriptions();
    });
    natural.addEventListener("change", () => {
      engine.setNaturalUnits(natural.checked);
      remember();
      refresh();
      drawDescriptions();
    });
    for (const name of Charts) {
      const figure = byId(`${name}-figure`);
      byId(`${name}-data`).addEventListener("toggle", (event) => { if (event.target.open) drawTable(name); });
      for (const button of figure.querySelectorAll("button[data-save]")) {
        button.addEventListener("click", () => saveChart(name, button.dataset.save));
        // Which chart a button saves, said with it: six buttons of one text would not tell.
        button.setAttribute("aria-describedby", `${name}-chart`);
      }
    }
    box.addEventListener("keydown", (event) => {
      if (event.key === "Escape" && isDialog && box.open) {
        event.preventDefault();
        box.close();
      } else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "c" && !window.getSelection().toString()) {
        event.preventDefault();
        copyReadouts();
      }
      event.stopPropagation();
    });

    return { open, reset, frameShown, refresh, measureCopies, readoutText, isOpen: isShown };
  }

  return { create };
})();
