// The Analysis panel (F2): the readouts of the playing state beside the drawn
// Gaussian's own, Copy readouts, the four charts (weights |c_n|², ⟨x⟩(t) over
// the last three periods with the classical x(t), the phase-space path on the
// classical orbit, the momentum density) and the energy of 1000 copies. The
// numbers all come from the engine; each chart has a text description.
"use strict";

const ZerthaneAnalysis = (() => {
  const OrbitPoints = 200;
  const MomentumPoints = 200;
  const TrailPeriods = 3;
  const Copies = 1000;
  const LogFloor = 1e-16;
  const Colours = { state: "#0072b2", classical: "#d55e00", found: "#0072b2", expected: "#e69f00" };

  // Label, field of the engine's analysis and unit; the first five describe
  // the oscillator, the rest the state.
  const Rows = [
    ["t", "time", "s"],
    ["Period T", "period", "s"],
    ["ω", "omega", "rad/s"],
    ["ħω", "hbarOmega", "J"],
    ["Natural length ℓ", "length", "m"],
    ["Basis share Σ|cₙ|²", "share", "1"],
    ["⟨E⟩", "energy", "J"],
    ["⟨E⟩/ħω", "energyRatio", "1"],
    ["⟨x⟩", "xMean", "m"],
    ["Δx", "xSd", "m"],
    ["⟨p⟩", "pMean", "kg m/s"],
    ["Δp", "pSd", "kg m/s"],
    ["Δx·Δp/(ħ/2)", "uncertaintyRatio", "1"],
    ["Classical x", "classicalX", "m"],
    ["Classical p", "classicalP", "kg m/s"],
    ["Turning point", "turningPoint", "m"],
  ];
  const OscillatorRows = 5;

  const Powers = "⁰¹²³⁴⁵⁶⁷⁸⁹";
  const power = (exponent) => (exponent < 0 ? "⁻" : "") + [...String(Math.abs(exponent))].map((d) => Powers[d]).join("");

  // Six digits, as "1.23456 × 10⁻³⁴ J" outside 1e-3 .. 1e4.
  function quantity(value, unit) {
    let number;
    const magnitude = Math.abs(value);
    if (!Number.isFinite(value) || value === 0 || (magnitude >= 1e-3 && magnitude < 1e4)) {
      number = String(Number(value.toPrecision(6)));
    } else {
      let exponent = Math.floor(Math.log10(magnitude));
      let mantissa = value / 10 ** exponent;
      if (Math.abs(Number(mantissa.toFixed(5))) >= 10) {
        exponent += 1;
        mantissa /= 10;
      }
      number = `${mantissa.toFixed(5)} × 10${power(exponent)}`;
    }
    number = number.replace("-", "−");
    return unit === "1" || !unit ? number : `${number} ${unit}`;
  }

  function create({ engine, freshSeed, announce }) {
    const byId = (id) => document.getElementById(id);
    const box = byId("analysis");
    const body = byId("readouts").tBodies[0];
    const cells = Rows.map(([text]) => {
      const row = body.insertRow();
      const header = document.createElement("th");
      header.scope = "row";
      header.textContent = text;
      row.append(header);
      return [row.insertCell(), row.insertCell()];
    });
    const logScale = byId("log-scale");
    let last = null;            // the engine's analysis last shown
    let trails = { mean: [], classical: [], path: [] };
    let copies = null;          // the last 1000 copies' counts

    function reset() {
      trails = { mean: [], classical: [], path: [] };
      copies = null;
      byId("copies-summary").textContent = engine.packetReady() ? "" : "Draw a packet first.";
      refresh();
    }

    function describe(id, text) {
      byId(id).textContent = text;
      byId(id.replace("-description", "-chart")).setAttribute("aria-label", text);
    }

    function refresh() {
      if (!box.open) return;
      const a = engine.analysis(OrbitPoints, MomentumPoints);
      last = a;
      Rows.forEach(([, field, unit], i) => {
        const [now, drawn] = cells[i];
        const has = i < OscillatorRows ? i > 0 || a.hasPacket : a.hasPacket;
        now.textContent = has ? quantity(a[field], unit) : "—";
        now.dataset.value = has ? String(a[field]) : "";
        drawn.textContent = a.drawn && field in a.drawn ? quantity(a.drawn[field], unit) : "—";
      });
      const share = byId("share-sentence");
      share.hidden = !(a.hasPacket && a.share < 0.99);
      if (a.hasPacket) share.textContent = `The ${engine.stateCount()} states hold ${engine.sharePercentText(a.share)} % of the drawn packet; the animation shows that part.`;
      drawCharts(a);
    }

    // A frame was composed: the trails take its instant.
    function frameShown() {
      if (!box.open || !engine.packetReady()) return;
      refresh();
      const a = last;
      trails.mean.push([a.time, a.xMean]);
      trails.classical.push([a.time, a.classicalX]);
      trails.path.push([a.xMean, a.pMean]);
      const from = a.time - TrailPeriods * a.period;
      while (trails.mean.length && trails.mean[0][0] < from) {
        trails.mean.shift();
        trails.classical.shift();
        trails.path.shift();
      }
    }

    function drawCharts(a) {
      const none = ": empty until a packet is drawn.";
      const weights = a.hasPacket ? a.weights : new Array(engine.stateCount()).fill(0);
      const log = logScale.checked;
      const top = Math.max(...weights);
      ZerthaneCharts.draw(byId("weights-chart"), {
        title: "Weights |cₙ|²",
        x: { low: -1, high: weights.length, label: "n" },
        y: log ? { low: LogFloor, high: 1, label: "|cₙ|² (1, log scale)", log: true }
               : { low: 0, high: top > 0 ? top * 1.05 : 1, label: "|cₙ|² (1)" },
        series: [{ kind: "bars", colour: Colours.state, points: weights.map((w, n) => [n, Math.max(w, log ? LogFloor : 0)]) }],
      });
      const largest = weights.indexOf(top);
      describe("weights-description", a.hasPacket
        ? `Bar chart of |c_n|²${log ? " on a log scale" : ""}: the ${engine.stateCount()} states hold ${engine.sharePercentText(a.share)} % of the drawn packet; the largest, n = ${largest}, is ${Number(top.toPrecision(2))}.`
        : `Bar chart of |c_n|², the weight of each eigenstate n = 0 to ${engine.stateCount() - 1}${none}`);

      const reach = a.hasPacket ? 1.15 * Math.max(a.turningPoint, a.xSd) : 1;
      const end = a.hasPacket ? Math.max(a.time, TrailPeriods * a.period) : TrailPeriods * a.period;
      ZerthaneCharts.draw(byId("mean-chart"), {
        title: "Mean position over the last three periods",
        x: { low: end - TrailPeriods * a.period, high: end, label: "t (s)" },
        y: { low: -reach, high: reach, label: "x (m)" },
        series: [
          { kind: "line", colour: Colours.classical, dash: [5, 3], name: "classical x(t)", points: trails.classical },
          { kind: "line", colour: Colours.state, name: "⟨x⟩(t)", points: trails.mean },
        ],
      });
      describe("mean-description", a.hasPacket
        ? `Line chart of the mean position ⟨x⟩ over the last three periods: now ${quantity(a.xMean, "m")}, the classical particle at ${quantity(a.classicalX, "m")}.`
        : `Line chart of the mean position ⟨x⟩ and the classical particle's x over the last three periods${none}`);

      const unit = 10 ** Math.floor(Math.log10(a.momentumUnit));
      const unitText = `10${power(Math.round(Math.log10(unit)))} kg m/s`;
      const pReach = a.hasPacket ? 1.15 * Math.max(...a.orbitP.map(Math.abs), a.pSd) / unit : 1;
      ZerthaneCharts.draw(byId("path-chart"), {
        title: "Phase space",
        x: { low: -reach, high: reach, label: "⟨x⟩ (m)" },
        y: { low: -pReach, high: pReach, label: `⟨p⟩ (${unitText})` },
        series: a.hasPacket ? [
          { kind: "line", colour: Colours.classical, dash: [5, 3], name: "classical orbit",
            points: a.orbitX.map((x, i) => [x, a.orbitP[i] / unit]) },
          { kind: "line", colour: Colours.state, name: "(⟨x⟩, ⟨p⟩)", points: trails.path.map(([x, p]) => [x, p / unit]) },
          { kind: "points", colour: Colours.state, name: "now", points: [[a.xMean, a.pMean / unit]] },
        ] : [],
      });
      describe("path-description", a.hasPacket
        ? `Phase-space path of ⟨x⟩ and ⟨p⟩ on the classical orbit: now ⟨x⟩ = ${quantity(a.xMean, "m")}, ⟨p⟩ = ${quantity(a.pMean, "kg m/s")}.`
        : `Phase-space path of ⟨x⟩ and ⟨p⟩ with the classical orbit${none}`);

      const momenta = a.hasPacket ? a.momentumDensity.map((d, i) =>
        [(a.momentumLow + ((a.momentumHigh - a.momentumLow) * i) / (MomentumPoints - 1)) / unit, d * unit]) : [];
      const densityTop = Math.max(1e-300, ...momenta.map(([, d]) => d));
      ZerthaneCharts.draw(byId("momentum-chart"), {
        title: "Momentum density",
        x: a.hasPacket ? { low: a.momentumLow / unit, high: a.momentumHigh / unit, label: `p (${unitText})` }
                       : { low: -1, high: 1, label: `p (${unitText})` },
        y: { low: 0, high: a.hasPacket ? densityTop * 1.05 : 1, label: `|φ(p,t)|² (1/(${unitText}))` },
        series: [{ kind: "line", colour: Colours.state, points: momenta }],
      });
      const peak = momenta.reduce((best, point) => (point[1] > best[1] ? point : best), [0, -1]);
      describe("momentum-description", a.hasPacket
        ? `Line chart of the momentum density |φ(p,t)|²: its peak is at p = ${quantity(peak[0] * unit, "kg m/s")}; ⟨p⟩ = ${quantity(a.pMean, "kg m/s")}, Δp = ${quantity(a.pSd, "kg m/s")}.`
        : `Line chart of the momentum density |φ(p,t)|²${none}`);

      drawCopies();
    }

    // ---- 1000 copies

    function measureCopies() {
      if (!box.open) open();
      const found = engine.measureCopies(freshSeed(), Copies);
      copies = found.measured ? found : null;
      byId("copies-summary").textContent = found.summary;
      drawCopies();
      announce(`Energy of ${Copies} copies: ${byId("copies-summary").textContent}.`);
    }

    function drawCopies() {
      const canvas = byId("copies-chart");
      if (!copies) {
        ZerthaneCharts.draw(canvas, { title: "Energy levels found", x: { low: 0, high: 1, label: "level n" },
                                      y: { low: 0, high: 1, label: "count" }, series: [] });
        describe("copies-description", `Histogram of the energy levels found in ${Copies} copies: empty until measured.`);
        return;
      }
      const [low, high] = [copies.first, copies.last];
      const levels = [];
      for (let n = low; n <= high; ++n) levels.push(n);
      const tallest = Math.max(...levels.map((n) => Math.max(copies.counts[n], copies.expected[n])));
      ZerthaneCharts.draw(canvas, {
        title: "Energy levels found",
        x: { low: low - 0.6, high: high + 0.6, label: "level n" },
        y: { low: 0, high: tallest * 1.1, label: "count" },
        series: [
          { kind: "bars", colour: Colours.found, name: "Found", barWidth: 0.4, offset: -0.2,
            points: levels.map((n) => [n, copies.counts[n]]) },
          { kind: "bars", colour: Colours.expected, name: `Expected, ${Copies} |c_n|²/Σ|c_k|²`, barWidth: 0.4, offset: 0.2,
            points: levels.map((n) => [n, copies.expected[n]]) },
        ],
      });
      describe("copies-description", `Histogram of the energy levels found in ${Copies} copies: ` +
        levels.filter((n) => copies.counts[n] > 0).map((n) => `n = ${n} found ${copies.counts[n]} times, expected ${copies.expected[n].toFixed(1)}`).join("; ") + ".");
    }

    // ---- Copy readouts: the desktop's text, label, value with 17 digits and unit, tab-separated.

    function readoutText() {
      return (last ?? engine.analysis(OrbitPoints, MomentumPoints)).clipboard;
    }

    async function copyReadouts() {
      const text = readoutText();
      try {
        await navigator.clipboard.writeText(text);
        announce("Readouts copied.");
      } catch {
        // Without clipboard access the text is selected for the user to copy.
        const area = byId("readout-text");
        area.value = text;
        area.hidden = false;
        area.select();
        announce("Readouts selected: press Ctrl+C to copy them.");
      }
    }

    function open() {
      box.show();
      refresh();
      box.focus();
    }

    byId("copy-readouts").addEventListener("click", copyReadouts);
    byId("measure-copies").addEventListener("click", measureCopies);
    logScale.addEventListener("change", refresh);
    box.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.preventDefault();
        box.close();
      } else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "c" && !window.getSelection().toString()) {
        event.preventDefault();
        copyReadouts();
      }
      event.stopPropagation();
    });

    return { open, reset, frameShown, refresh, measureCopies, readoutText, isOpen: () => box.open };
  }

  return { create, quantity };
})();
