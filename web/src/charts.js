// Draws one chart of the engine's Analysis plan on a canvas: its axes at the
// plan's round ticks, its series (lines, dashed, dotted, bars, points), its
// title and legend. Nothing here decides what a chart shows; the same plan
// is what the engine writes as SVG. The canvas draws at device pixels, so
// it is crisp at any device pixel ratio.
"use strict";

const ZerthaneCharts = (() => {
  const Font = '11px Tahoma, "DejaVu Sans", Verdana, sans-serif';
  const Margin = { left: 58, right: 10, top: 22, bottom: 34 };
  const LegendRow = 14;  // px a row of the legend takes
  const Dashes = { dashed: [6, 3], earlier: [2, 2] };

  // The canvas' backing store at device pixels (the drawing's helpers), its
  // CSS size the one it was made with; its height follows its width, so a
  // narrow pane shrinks the chart whole.
  function sized(canvas) {
    const { width, height } = canvas.dataset.cssWidth ? ZerthaneDrawing.cssSize(canvas) : canvas;
    if (!ZerthaneDrawing.holds(canvas, width, height)) {
      ZerthaneDrawing.sizeCanvases([canvas], width, height);
      canvas.style.height = "";
    }
    return { width, height };
  }

  const tickLabel = (axis, value) => (axis.log ? `1e${Math.round(Math.log10(value))}` : value.toFixed(axis.decimals));

  function draw(canvas, chart) {
    const { width, height } = sized(canvas);
    const context = ZerthaneDrawing.scaled(canvas.getContext("2d"));
    context.fillStyle = "#fff";
    context.fillRect(0, 0, width, height);
    context.font = Font;
    context.fillStyle = "#000";
    context.textAlign = "center";
    context.textBaseline = "top";
    context.fillText(chart.title, width / 2, 4);

    // The legend in rows under the title, above the plot, so it hides no data.
    const named = chart.series.filter((series) => series.inLegend && series.name);
    const entries = [];
    let row = 0, at = Margin.left;
    for (const series of named) {
      const entryWidth = context.measureText(series.name).width + 20;
      if (at > Margin.left && at + entryWidth > width - Margin.right) { row += 1; at = Margin.left; }
      entries.push({ series, left: at, row });
      at += entryWidth + 12;
    }
    const legendHeight = named.length ? (row + 1) * LegendRow : 0;
    const plot = { left: Margin.left, top: Margin.top + legendHeight, width: width - Margin.left - Margin.right,
                   height: height - Margin.top - legendHeight - Margin.bottom };
    const scaled = (axis, v) => {
      if (axis.log) return (Math.log10(Math.max(v, axis.low)) - Math.log10(axis.low)) / (Math.log10(axis.high) - Math.log10(axis.low));
      return axis.high > axis.low ? (v - axis.low) / (axis.high - axis.low) : 0;
    };
    const px = (x) => plot.left + scaled(chart.x, x) * plot.width;
    const py = (y) => plot.top + plot.height - scaled(chart.y, y) * plot.height;

    context.strokeStyle = "#ddd";
    context.lineWidth = 1;
    context.fillStyle = "#333";
    for (const x of chart.x.ticks) {
      const at = Math.round(px(x)) + 0.5;
      context.beginPath();
      context.moveTo(at, plot.top);
      context.lineTo(at, plot.top + plot.height);
      context.stroke();
      context.fillText(tickLabel(chart.x, x), at, plot.top + plot.height + 3);
    }
    context.textAlign = "right";
    context.textBaseline = "middle";
    for (const y of chart.y.ticks) {
      const at = Math.round(py(y)) + 0.5;
      context.beginPath();
      context.moveTo(plot.left, at);
      context.lineTo(plot.left + plot.width, at);
      context.stroke();
      context.fillText(tickLabel(chart.y, y), plot.left - 3, at);
    }
    context.strokeStyle = "#000";
    context.strokeRect(plot.left + 0.5, plot.top + 0.5, plot.width, plot.height);
    context.textAlign = "center";
    context.textBaseline = "bottom";
    context.fillText(chart.x.title, plot.left + plot.width / 2, height - 2);
    context.save();
    context.translate(11, plot.top + plot.height / 2);
    context.rotate(-Math.PI / 2);
    context.textBaseline = "middle";
    context.fillText(chart.y.title, 0, 0);
    context.restore();

    context.save();
    context.beginPath();
    context.rect(plot.left, plot.top, plot.width, plot.height);
    context.clip();
    const base = plot.top + plot.height;
    for (const series of chart.series) {
      const { x, y } = series;
      context.strokeStyle = context.fillStyle = series.colour;
      context.lineWidth = series.look === "mark" ? 1 : 1.5;
      context.setLineDash(Dashes[series.look] ?? []);
      if (series.look === "bars") {
        const half = series.barWidth / 2;
        for (let i = 0; i < x.length; ++i) {
          const left = px(x[i] + series.barOffset - half);
          const top = py(y[i]);
          context.fillRect(left, top, Math.max(1, px(x[i] + series.barOffset + half) - left), base - top);
        }
      } else if (series.look === "points") {
        for (let i = 0; i < x.length; ++i) {
          context.beginPath();
          context.arc(px(x[i]), py(y[i]), 3.5, 0, 2 * Math.PI);
          context.fill();
        }
      } else if (x.length) {
        context.beginPath();
        context.moveTo(px(x[0]), py(y[0]));
        for (let i = 1; i < x.length; ++i) context.lineTo(px(x[i]), py(y[i]));
        context.stroke();
      }
    }
    context.restore();

    context.textAlign = "left";
    context.textBaseline = "middle";
    for (const { series, left, row: line } of entries) {
      const top = Margin.top + line * LegendRow + LegendRow / 2 - 2;
      context.strokeStyle = series.colour;
      context.fillStyle = series.colour;
      // Its sample as the series draws: a disc, a bar or a stretch of line.
      if (series.look === "points") {
        context.beginPath();
        context.arc(left + 8, top, 3.5, 0, 2 * Math.PI);
        context.fill();
      } else if (series.look === "bars") {
        context.fillRect(left + 3, top - 5, 10, 10);
      } else {
        context.setLineDash(Dashes[series.look] ?? []);
        context.lineWidth = 2;
        context.beginPath();
        context.moveTo(left, top);
        context.lineTo(left + 16, top);
        context.stroke();
        context.setLineDash([]);
      }
      context.fillStyle = "#000";
      context.fillText(series.name, left + 20, top);
    }
  }

  return { draw };
})();
