// Small charts on a plain canvas: axes with round ticks, lines, bars and
// points, a title and a legend. Enough for the Analysis panel's five charts.
"use strict";

const ZerthaneCharts = (() => {
  const Font = '11px Tahoma, "DejaVu Sans", Verdana, sans-serif';
  const Margin = { left: 58, right: 10, top: 22, bottom: 34 };

  // Round tick values covering [low, high], about `count` of them.
  function ticks(low, high, count = 5) {
    if (!(high > low)) return [low];
    const raw = (high - low) / count;
    const power = 10 ** Math.floor(Math.log10(raw));
    const step = [1, 2, 2.5, 5, 10].map((m) => m * power).find((s) => s >= raw);
    const values = [];
    for (let v = Math.ceil(low / step) * step; v <= high + step * 1e-9; v += step) values.push(Math.abs(v) < step * 1e-9 ? 0 : v);
    return values;
  }

  function label(value) {
    if (value === 0) return "0";
    const magnitude = Math.abs(value);
    if (magnitude >= 1e-3 && magnitude < 1e4) return String(Number(value.toPrecision(4)));
    return value.toExponential(1).replace("e", "e");
  }

  // chart: { title, x: { low, high, label }, y: { low, high, label, log },
  //         series: [{ kind: "line" | "bars" | "points", colour, dash, width, name, points: [[x, y], …], barWidth }] }
  function draw(canvas, chart) {
    const context = canvas.getContext("2d");
    const { width, height } = canvas;
    context.save();
    context.fillStyle = "#fff";
    context.fillRect(0, 0, width, height);
    context.font = Font;
    context.fillStyle = "#000";
    context.textAlign = "center";
    context.textBaseline = "top";
    context.fillText(chart.title, width / 2, 4);

    const plot = { left: Margin.left, top: Margin.top, width: width - Margin.left - Margin.right,
                   height: height - Margin.top - Margin.bottom };
    const log = chart.y.log;
    const yValue = (y) => (log ? Math.log10(Math.max(y, chart.y.low)) : y);
    const [yLow, yHigh] = log ? [Math.log10(chart.y.low), Math.log10(chart.y.high)] : [chart.y.low, chart.y.high];
    const px = (x) => plot.left + ((x - chart.x.low) / (chart.x.high - chart.x.low || 1)) * plot.width;
    const py = (y) => plot.top + plot.height - ((yValue(y) - yLow) / (yHigh - yLow || 1)) * plot.height;

    // Grid, ticks and their labels.
    context.strokeStyle = "#ddd";
    context.lineWidth = 1;
    context.fillStyle = "#333";
    context.textBaseline = "top";
    for (const x of ticks(chart.x.low, chart.x.high)) {
      const at = Math.round(px(x)) + 0.5;
      context.beginPath();
      context.moveTo(at, plot.top);
      context.lineTo(at, plot.top + plot.height);
      context.stroke();
      context.fillText(label(x), at, plot.top + plot.height + 3);
    }
    context.textAlign = "right";
    context.textBaseline = "middle";
    const yTicks = log ? ticks(Math.ceil(yLow), Math.floor(yHigh), 5).filter(Number.isInteger).map((e) => 10 ** e)
                       : ticks(chart.y.low, chart.y.high);
    for (const y of yTicks) {
      const at = Math.round(py(y)) + 0.5;
      context.beginPath();
      context.moveTo(plot.left, at);
      context.lineTo(plot.left + plot.width, at);
      context.stroke();
      context.fillText(log ? `1e${Math.round(Math.log10(y))}` : label(y), plot.left - 3, at);
    }
    context.strokeStyle = "#000";
    context.strokeRect(plot.left + 0.5, plot.top + 0.5, plot.width, plot.height);
    context.textAlign = "center";
    context.textBaseline = "bottom";
    context.fillText(chart.x.label, plot.left + plot.width / 2, height - 2);
    context.save();
    context.translate(11, plot.top + plot.height / 2);
    context.rotate(-Math.PI / 2);
    context.textBaseline = "middle";
    context.fillText(chart.y.label, 0, 0);
    context.restore();

    // The series, clipped to the plot.
    context.save();
    context.beginPath();
    context.rect(plot.left, plot.top, plot.width, plot.height);
    context.clip();
    for (const series of chart.series) {
      context.strokeStyle = context.fillStyle = series.colour;
      context.lineWidth = series.width ?? 1.5;
      context.setLineDash(series.dash ?? []);
      if (series.kind === "bars") {
        const half = (series.barWidth ?? 0.8) / 2;
        const offset = series.offset ?? 0;
        for (const [x, y] of series.points) {
          const left = px(x + offset - half);
          const top = py(y);
          context.fillRect(left, top, Math.max(1, px(x + offset + half) - left), plot.top + plot.height - top);
        }
      } else if (series.kind === "points") {
        for (const [x, y] of series.points) {
          context.beginPath();
          context.arc(px(x), py(y), 3.5, 0, 2 * Math.PI);
          context.fill();
        }
      } else {
        context.beginPath();
        series.points.forEach(([x, y], i) => (i ? context.lineTo(px(x), py(y)) : context.moveTo(px(x), py(y))));
        context.stroke();
      }
    }
    context.restore();

    // The legend, top right inside the plot.
    const named = chart.series.filter((series) => series.name);
    context.textAlign = "left";
    context.textBaseline = "middle";
    const legendWidth = Math.max(0, ...named.map((series) => context.measureText(series.name).width)) + 26;
    named.forEach((series, i) => {
      const top = plot.top + 6 + i * 14;
      const left = plot.left + plot.width - legendWidth - 4;
      context.fillStyle = "rgba(255, 255, 255, 0.85)";
      context.fillRect(left - 2, top - 7, legendWidth + 4, 14);
      context.strokeStyle = context.fillStyle = series.colour;
      context.setLineDash(series.dash ?? []);
      context.lineWidth = 2;
      context.beginPath();
      context.moveTo(left, top);
      context.lineTo(left + 16, top);
      context.stroke();
      context.setLineDash([]);
      context.fillStyle = "#000";
      context.fillText(series.name, left + 20, top);
    });
    context.restore();
  }

  return { draw, ticks };
})();
