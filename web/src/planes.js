// The views of the instant in a plane, drawn from the engine's plans as the
// desktop draws them: the phasors c_n e^{−iE_n t/ħ} as arrows (phasorPlan),
// and the Wigner function as a heat map with the classical orbit over it
// (wignerPlan). The state editor draws its wheel with drawPhasors too.
//
//   ZerthanePlanes.drawPhasors(canvas, data, engine)   data: engine.phasorPlan(), or
//       {phasors: [{level, length, angle, colour: [r, g, b]}], scale?, selected?}
//       scale: the length the circle stands for (1); selected: a level drawn thick;
//       → the numbers' boxes [{x, y, width, height}], placed apart by the engine.
//   ZerthanePlanes.drawWigner(canvas, data)    data: engine.wignerPlan(natural, points)
//   ZerthanePlanes.wheelPoint(canvas, scale, x, y) → {re, im}: a canvas pixel in the wheel's plane
//   ZerthanePlanes.arrowNear(canvas, data, x, y) → the level whose tip is nearest, or null
//   ZerthanePlanes.install({section, engine}) → {refresh(), show(which), hide(), shown()}:
//       the page's pane of both views (section holds #phasor-view and #wigner-view, each
//       in a figure with its figcaption #phasor-description, #wigner-description, and
//       the units' check box #planes-natural).
"use strict";

const ZerthanePlanes = (() => {
  const Font = '12px Tahoma, "DejaVu Sans", Verdana, sans-serif';
  const Grey = "rgb(170, 170, 170)";
  const LabelHeight = 14; // px: a line of the 12 px font
  const WignerEveryMs = 200; // W is a grid of sums over pairs of levels: five a second is enough

  function sizeOf(canvas) {
    return { width: canvas.width, height: canvas.height };
  }

  function wheelGeometry(canvas) {
    const { width, height } = sizeOf(canvas);
    return { cx: width / 2, cy: height / 2, radius: 0.42 * Math.min(width, height) };
  }

  function rgb(colour) {
    return `rgb(${colour[0]}, ${colour[1]}, ${colour[2]})`;
  }

  function drawPhasors(canvas, data, engine) {
    const context = canvas.getContext("2d");
    const { width, height } = sizeOf(canvas);
    const { cx, cy, radius } = wheelGeometry(canvas);
    const scale = data.scale > 0 ? data.scale : 1;
    context.save();
    context.fillStyle = "white";
    context.fillRect(0, 0, width, height);
    context.strokeStyle = Grey;
    context.lineWidth = 1;
    context.beginPath();
    context.arc(cx, cy, radius, 0, 2 * Math.PI);
    context.moveTo(cx - radius, cy);
    context.lineTo(cx + radius, cy);
    context.moveTo(cx, cy - radius);
    context.lineTo(cx, cy + radius);
    context.stroke();
    context.font = Font;
    context.fillStyle = "black";
    context.fillText("Re", cx + radius + 4, cy + 14);
    context.fillText("Im", cx + 4, cy - radius - 4);
    if (scale !== 1) context.fillText(`|c| = ${Number(scale.toPrecision(3))}`, cx + radius * 0.72, cy + radius + 14);
    const tips = [];
    for (const phasor of data.phasors) {
      const colour = rgb(phasor.colour);
      const thick = data.selected === phasor.level;
      // The plane's imaginary axis points up.
      const tipX = cx + radius * (phasor.length / scale) * Math.cos(phasor.angle);
      const tipY = cy - radius * (phasor.length / scale) * Math.sin(phasor.angle);
      context.strokeStyle = colour;
      context.fillStyle = colour;
      context.lineWidth = thick ? 4 : 2;
      context.beginPath();
      context.moveTo(cx, cy);
      context.lineTo(tipX, tipY);
      context.stroke();
      const [backX, backY] = [cx - tipX, cy - tipY];
      const length = Math.hypot(backX, backY);
      const head = thick ? 11 : 8;
      if (length > head) {
        const [alongX, alongY] = [(backX / length) * head, (backY / length) * head];
        context.beginPath();
        context.moveTo(tipX, tipY);
        context.lineTo(tipX + alongX - alongY * 0.5, tipY + alongY + alongX * 0.5);
        context.lineTo(tipX + alongX + alongY * 0.5, tipY + alongY - alongX * 0.5);
        context.closePath();
        context.fill();
      }
      if (thick) {
        context.beginPath();
        context.arc(tipX, tipY, 6, 0, 2 * Math.PI);
        context.stroke();
      }
      tips.push({ tipX, tipY });
    }
    // The numbers over every arrow, each apart from the others where the engine puts it.
    const places = labelPlaces(context, data.phasors, tips, width, height, engine);
    context.fillStyle = "black";
    context.textBaseline = "top";
    data.phasors.forEach((phasor, i) => context.fillText(String(phasor.level), places[i].x, places[i].y));
    context.restore();
    return places;
  }

  // The numbers' boxes ({x, y, width, height}, top-left), as the desktop places them.
  function labelPlaces(context, phasors, tips, width, height, engine) {
    const labels = phasors.map((phasor, i) => ({
      tipX: tips[i].tipX, tipY: tips[i].tipY, width: context.measureText(String(phasor.level)).width, height: LabelHeight,
    }));
    // Without the engine each number stands above and right of its tip, as a lone arrow's does.
    const places = engine ? engine.phasorLabelPlaces(labels, width, height)
      : labels.map((label) => ({ x: label.tipX + 4, y: label.tipY - 4 - LabelHeight }));
    return places.map((at, i) => ({ ...at, width: labels[i].width, height: LabelHeight }));
  }

  function wheelPoint(canvas, scale, x, y) {
    const { cx, cy, radius } = wheelGeometry(canvas);
    return { re: ((x - cx) / radius) * scale, im: ((cy - y) / radius) * scale };
  }

  function arrowNear(canvas, data, x, y) {
    const { cx, cy, radius } = wheelGeometry(canvas);
    const scale = data.scale > 0 ? data.scale : 1;
    let nearest = null;
    let best = Infinity;
    for (const phasor of data.phasors) {
      const tipX = cx + radius * (phasor.length / scale) * Math.cos(phasor.angle);
      const tipY = cy - radius * (phasor.length / scale) * Math.sin(phasor.angle);
      const distance = Math.hypot(tipX - x, tipY - y);
      if (distance < best) [best, nearest] = [distance, phasor.level];
    }
    return best <= 24 ? nearest : null;
  }

  // Round values across [low, high], about `count` of them.
  function ticks(low, high, count) {
    const raw = (high - low) / count;
    const power = 10 ** Math.floor(Math.log10(raw));
    const step = [1, 2, 2.5, 5, 10].map((m) => m * power).find((s) => s >= raw);
    const values = [];
    for (let v = Math.ceil(low / step) * step; v <= high + step * 1e-9; v += step) values.push(Math.abs(v) < step * 1e-9 ? 0 : v);
    return values;
  }

  function tickText(value) {
    if (value === 0) return "0";
    const magnitude = Math.abs(value);
    return magnitude >= 1e-3 && magnitude < 1e4 ? String(Number(value.toPrecision(3))) : value.toExponential(1);
  }

  function drawWigner(canvas, data) {
    const context = canvas.getContext("2d");
    const { width, height } = sizeOf(canvas);
    context.save();
    context.fillStyle = "white";
    context.fillRect(0, 0, width, height);
    context.font = Font;
    context.fillStyle = "black";
    if (!(data.columns > 0 && data.rows > 0)) {
      context.textAlign = "center";
      context.fillText(data.description, width / 2, height / 2);
      context.restore();
      return;
    }
    const margin = { left: 62, right: 12, top: 10, bottom: 64 };
    const side = Math.max(20, Math.min(width - margin.left - margin.right, height - margin.top - margin.bottom));
    const left = margin.left + Math.max(0, (width - margin.left - margin.right - side) / 2);
    const top = margin.top;
    const tile = document.createElement("canvas");
    [tile.width, tile.height] = [data.columns, data.rows];
    tile.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(data.image), data.columns, data.rows), 0, 0);
    context.imageSmoothingEnabled = true;
    context.drawImage(tile, left, top, side, side);
    const toX = (x) => left + ((x - data.xLow) / (data.xHigh - data.xLow)) * side;
    const toY = (p) => top + side - ((p - data.pLow) / (data.pHigh - data.pLow)) * side;
    // The classical orbit, dashed, and where ⟨x⟩ and ⟨p⟩ are on it.
    context.strokeStyle = "black";
    context.lineWidth = 1;
    if (data.orbitX > 0 && data.orbitP > 0) {
      context.setLineDash([5, 4]);
      context.beginPath();
      context.ellipse(toX(0), toY(0), toX(data.orbitX) - toX(0), toY(0) - toY(data.orbitP), 0, 0, 2 * Math.PI);
      context.stroke();
      context.setLineDash([]);
    }
    context.beginPath();
    context.arc(toX(data.meanX), toY(data.meanP), 3, 0, 2 * Math.PI);
    context.stroke();
    context.strokeRect(left, top, side, side);
    context.textAlign = "center";
    context.textBaseline = "top";
    for (const x of ticks(data.xLow, data.xHigh, 5)) {
      context.beginPath();
      context.moveTo(toX(x), top + side);
      context.lineTo(toX(x), top + side + 4);
      context.stroke();
      context.fillText(tickText(x), toX(x), top + side + 6);
    }
    context.fillText(`x (${data.xUnit})`, left + side / 2, top + side + 20);
    context.textAlign = "right";
    context.textBaseline = "middle";
    for (const p of ticks(data.pLow, data.pHigh, 5)) {
      context.beginPath();
      context.moveTo(left - 4, toY(p));
      context.lineTo(left, toY(p));
      context.stroke();
      context.fillText(tickText(p), left - 6, toY(p));
    }
    context.save();
    context.translate(12, top + side / 2);
    context.rotate(-Math.PI / 2);
    context.textAlign = "center";
    context.fillText(`p (${data.pUnit})`, 0, 0);
    context.restore();
    context.textAlign = "left";
    context.textBaseline = "top";
    // The key in its parts, a line each where one line cannot hold it.
    const parts = context.measureText(data.key).width <= width - 8 ? [data.key] : data.key.split("; ");
    parts.forEach((part, i) => context.fillText(part, 4, top + side + 34 + 14 * i, width - 8));
    context.restore();
  }

  // ---- The page's pane of both views

  function install({ section, engine }) {
    const phasorCanvas = section.querySelector("#phasor-view");
    const wignerCanvas = section.querySelector("#wigner-view");
    const phasorCaption = section.querySelector("#phasor-description");
    const wignerCaption = section.querySelector("#wigner-description");
    const [phasorFigure, wignerFigure] = [phasorCanvas.closest("figure"), wignerCanvas.closest("figure")];
    const natural = section.querySelector("#planes-natural");
    let wignerKey = null;
    let wignerAt = -Infinity;
    let lastPhasors = null;
    let lastWigner = null;

    function stateKey() {
      const c = engine.coefficients();
      let sum = 0;
      for (let i = 0; i < c.length; i++) sum += c[i] * (i + 1);
      return [engine.packetReady(), engine.simTime(), engine.mass(), engine.springConstant(), sum, natural.checked].join("|");
    }

    // Draws the shown views for the last frame's instant; W only when the
    // state or the instant changed, and at most five times a second.
    function refresh(force = false) {
      if (section.hidden) return;
      if (!phasorFigure.hidden) {
        lastPhasors = engine.phasorPlan();
        lastPhasors.labels = drawPhasors(phasorCanvas, lastPhasors, engine);
        if (phasorCaption.textContent !== lastPhasors.description) phasorCaption.textContent = lastPhasors.description;
      }
      if (!wignerFigure.hidden) {
        const key = stateKey();
        const now = performance.now();
        if (force || (key !== wignerKey && now - wignerAt >= WignerEveryMs)) {
          [wignerKey, wignerAt] = [key, now];
          lastWigner = engine.wignerPlan(natural.checked, 61);
          drawWigner(wignerCanvas, lastWigner);
          if (wignerCaption.textContent !== lastWigner.description) wignerCaption.textContent = lastWigner.description;
        }
      }
    }

    // `which`: "phasors" or "wigner"; the other keeps its state.
    function show(which) {
      section.hidden = false;
      (which === "wigner" ? wignerFigure : phasorFigure).hidden = false;
      refresh(true);
    }

    function hide() {
      section.hidden = true;
    }

    natural.addEventListener("change", () => refresh(true));
    section.querySelector("#planes-close").addEventListener("click", hide);
    return {
      refresh, show, hide,
      shown: () => !section.hidden,
      lastPhasors: () => lastPhasors,
      lastWigner: () => lastWigner,
    };
  }

  return { drawPhasors, drawWigner, wheelPoint, arrowNear, install };
})();
