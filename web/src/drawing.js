// Draws the engine's frame plan: the background (black field and dotted
// potential), the curves, the phase view's columns, the overlays' marks and
// the texts, in the order the plan prescribes. Every row, colour and text
// comes from the plan; only where a text goes in a corner depends on the
// font, and that is decided here as the desktop's painter decides it.
"use strict";

const ZerthaneDrawing = (() => {
  const Black = "rgb(0, 0, 0)";
  const FontFamily = 'Tahoma, "DejaVu Sans", Verdana, sans-serif';
  const FontPx = 11;  // the dialog font's size, which the lesson layout's text size scales
  let font = `${FontPx}px ${FontFamily}`;
  function setTextScale(scale) {
    font = `${Math.max(1, Math.round(FontPx * scale))}px ${FontFamily}`;
  }
  const Margin = 4;  // px from the drawing area's edges

  // A pixel at the first point, then lines through the points, as the
  // desktop plots: the pen sits on pixel centres (offset ½ px for a 1-px
  // pen, none for a 2-px pen, which then covers whole pixels); a wide pen
  // has square ends, which include the end pixels, and bevelled joins.
  function drawPolyline(context, line) {
    const points = line.points;
    if (points.length === 0) return;
    const offset = line.width === 1 ? 0.5 : 0;
    context.strokeStyle = line.colour;
    context.fillStyle = line.colour;
    context.lineWidth = line.width;
    context.lineJoin = "bevel";
    context.lineCap = line.width === 1 ? "butt" : "square";
    context.setLineDash(line.dotted ? [1, 2] : []);
    context.fillRect(points[0], points[1], 1, 1);
    context.beginPath();
    context.moveTo(points[0] + offset, points[1] + offset);
    for (let i = 2; i < points.length; i += 2) context.lineTo(points[i] + offset, points[i + 1] + offset);
    context.stroke();
    context.setLineDash([]);
  }

  // The black field with the potential; `potential`, a transparent canvas of
  // the same size, gets the potential alone, which the phase view keeps over its fill.
  function drawBackground(context, potential, width, height, potentialLine) {
    potential.clearRect(0, 0, width, height);
    drawPolyline(potential, potentialLine);
    context.fillStyle = Black;
    context.fillRect(0, 0, width, height);
    context.drawImage(potential.canvas, 0, 0);
  }

  function textBox(context, text) {
    context.font = font;
    context.textBaseline = "top";
    const metrics = context.measureText(text);
    return { width: Math.ceil(metrics.width),
             height: Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) || 13 };
  }

  // Opaque text: black behind it, as the desktop writes text over a frame.
  function textOut(context, left, top, text, colour) {
    const box = textBox(context, text);
    context.fillStyle = Black;
    context.fillRect(left, top, box.width, box.height);
    context.fillStyle = colour;
    context.fillText(text, left, top);
  }

  // The legend's lines at the top right, when the area has room for them.
  function drawCurveLegend(context, lines) {
    if (lines.length === 0) return;
    const width = Math.max(...lines.map((line) => textBox(context, line.text).width));
    const lineHeight = textBox(context, lines[0].text).height;
    if (context.canvas.width < 4 * width || context.canvas.height < 6 * lineHeight) return;
    const left = context.canvas.width - width - Margin;
    lines.forEach((line, i) => textOut(context, left, Margin + i * lineHeight, line.text, line.colour));
  }

  const rgb = (packed) => `rgb(${(packed >> 16) & 255}, ${(packed >> 8) & 255}, ${packed & 255})`;

  // Per column: column, top, bottom (exclusive), colour; the potential kept over the fill.
  function drawPhaseColumns(context, potential, columns) {
    for (let i = 0; i < columns.length; i += 4) {
      context.fillStyle = rgb(columns[i + 3]);
      context.fillRect(columns[i], columns[i + 1], 1, columns[i + 2] - columns[i + 1]);
    }
    context.drawImage(potential, 0, 0);
  }

  function drawPhaseLegend(context, legend) {
    const StripHeight = 8;
    const stripWidth = legend.strip.length;
    const title = textBox(context, legend.title);
    const low = textBox(context, legend.low);
    const high = textBox(context, legend.high);
    const boxWidth = low.width + stripWidth + high.width + 4 * Margin;
    const boxHeight = title.height + StripHeight + 3 * Margin;
    if (context.canvas.width < 2 * boxWidth || context.canvas.height < 3 * boxHeight) return;
    const left = context.canvas.width - boxWidth - Margin;
    const top = Margin;
    context.fillStyle = Black;
    context.fillRect(left, top, boxWidth, boxHeight);
    textOut(context, left + Math.trunc((boxWidth - title.width) / 2), top + Margin / 2, legend.title, legend.colour);
    const stripTop = top + title.height + 2 * Margin;
    const stripLeft = left + 2 * Margin + low.width;
    for (let i = 0; i < stripWidth; ++i) {
      context.fillStyle = rgb(legend.strip[i]);
      context.fillRect(stripLeft + i, stripTop, 1, StripHeight);
    }
    const labelTop = stripTop + Math.trunc((StripHeight - title.height) / 2);
    textOut(context, left + Margin, labelTop, legend.low, legend.colour);
    textOut(context, stripLeft + stripWidth + Margin, labelTop, legend.high, legend.colour);
  }

  // The bar from ⟨x⟩ − Δx to ⟨x⟩ + Δx along the bottom and a dotted line at ⟨x⟩.
  function drawSpreadBand(context, band) {
    context.fillStyle = band.bandColour;
    context.fillRect(band.left, band.bottom - band.height, band.right - band.left + 1, band.height);
    context.strokeStyle = band.meanColour;
    context.lineWidth = 1;
    context.setLineDash([1, 2]);
    context.beginPath();
    context.moveTo(band.meanColumn + 0.5, 0);
    context.lineTo(band.meanColumn + 0.5, band.bottom + 1);
    context.stroke();
    context.setLineDash([]);
  }

  function drawDisc(context, disc) {
    context.fillStyle = disc.colour;
    for (let dy = -disc.radius; dy <= disc.radius; ++dy) {
      const half = disc.halfWidths[dy + disc.radius];
      context.fillRect(disc.column - half, disc.row + dy, 2 * half + 1, 1);
    }
  }

  function drawLevelLine(context, left, right, row, colour, width) {
    context.strokeStyle = colour;
    context.lineWidth = width;
    context.lineCap = "square";
    context.setLineDash([]);
    const offset = width === 1 ? 0.5 : 0;
    context.beginPath();
    context.moveTo(left + offset, row + offset);
    context.lineTo(right + offset, row + offset);
    context.stroke();
  }

  // The levels (n + ½)ħω across the parabola, then the state's ⟨E⟩ wider.
  function drawEnergyLadder(context, plan) {
    const levels = plan.energyLevels;
    for (let i = 0; i < levels.length; i += 3)
      drawLevelLine(context, levels[i], levels[i + 1], levels[i + 2], plan.energyLevelColour, 1);
    const mean = plan.meanEnergyLine;
    if (mean) drawLevelLine(context, mean.left, mean.right, mean.row, plan.meanEnergyColour, 2);
  }

  // The row above which the axis' labels leave the bottom free.
  function axisLabelTop(context, axis) {
    return axis.row - axis.tickLength - 1 - textBox(context, "0").height;
  }

  // The axis' labels go beneath the curves, whole inside the area; a label
  // that would come closer than 4 px to the last one is left out, as the
  // desktop leaves it out (larger text leaves less room).
  const LeastLabelGap = 4;  // px
  function drawAxisLabels(context, plan) {
    const axis = plan.axis;
    const top = axisLabelTop(context, axis);
    let lastRight = null;
    for (const tick of axis.ticks) {
      const width = textBox(context, tick.label).width;
      const left = Math.min(Math.max(tick.column - Math.trunc(width / 2), 0), Math.max(0, context.canvas.width - width));
      if (lastRight !== null && left < lastRight + LeastLabelGap) continue;
      textOut(context, left, top, tick.label, plan.axisColour);
      lastRight = left + width;
    }
  }

  // The line and ticks go over the curves: the density's zero lies on the bottom row.
  function drawAxisLine(context, plan) {
    const axis = plan.axis;
    context.strokeStyle = plan.axisColour;
    context.lineWidth = 1;
    context.lineCap = "square";
    context.setLineDash([]);
    context.beginPath();
    context.moveTo(axis.left + 0.5, axis.row + 0.5);
    context.lineTo(axis.right + 0.5, axis.row + 0.5);
    for (const tick of axis.ticks) {
      context.moveTo(tick.column + 0.5, axis.row + 0.5);
      context.lineTo(tick.column + 0.5, axis.row - axis.tickLength + 0.5);
    }
    context.stroke();
  }

  // Words no wider than `width` a line, broken at spaces.
  function wrappedLines(context, text, width) {
    const lines = [];
    let line = "";
    for (const word of text.split(" ")) {
      const longer = line ? `${line} ${word}` : word;
      if (line && textBox(context, longer).width > width) {
        lines.push(line);
        line = word;
      } else {
        line = longer;
      }
    }
    lines.push(line);
    return lines;
  }

  // What the basis cannot hold, bottom-left, above the axis' labels; beneath the curves.
  function drawBasisNotice(context, plan) {
    const lines = wrappedLines(context, plan.basisNotice, context.canvas.width - 2 * Margin);
    const lineHeight = textBox(context, plan.basisNotice).height;
    const bottom = plan.axis ? axisLabelTop(context, plan.axis) - 2 : context.canvas.height - 2 * Margin;
    let top = bottom - lineHeight * lines.length;
    for (const line of lines) {
      textOut(context, Margin, top, line, plan.noticeColour);
      top += lineHeight;
    }
  }

  // One frame over `background`; `potential` holds the background's potential alone.
  function drawFrame(context, background, potential, plan) {
    context.drawImage(background, 0, 0);
    drawEnergyLadder(context, plan);
    if (plan.basisNotice) drawBasisNotice(context, plan);
    if (plan.axis) drawAxisLabels(context, plan);
    if (!plan.hasPacket) {
      const box = textBox(context, plan.prompt);
      textOut(context, Math.trunc((plan.width - box.width) / 2), Math.trunc((plan.height - box.height) / 2),
              plan.prompt, plan.textColour);
    } else if (!plan.tablePending) {
      for (const curve of [plan.density, plan.realPart, plan.imaginaryPart]) if (curve) drawPolyline(context, curve);
      if (plan.curveLegend) drawCurveLegend(context, plan.curveLegend);
      if (plan.phaseView) {
        drawPhaseColumns(context, potential, plan.phaseColumns);
        if (plan.density) drawPolyline(context, plan.density);
      }
      if (plan.phaseLegend) drawPhaseLegend(context, plan.phaseLegend);
    }
    if (plan.brightPotential) drawPolyline(context, plan.brightPotential);
    if (plan.spreadBand) drawSpreadBand(context, plan.spreadBand);
    if (plan.classicalDisc) drawDisc(context, plan.classicalDisc);
    if (plan.axis) drawAxisLine(context, plan);
    if (plan.timeReadout) textOut(context, Margin, Margin, plan.timeReadout, plan.labelColour);
    if (plan.measurementLine) {
      // A long line (a refusal's reason) breaks at spaces rather than run past the edge.
      let top = Margin;
      for (const line of wrappedLines(context, plan.measurementLine, context.canvas.width - 2 * Margin)) {
        textOut(context, Margin, top, line, plan.textColour);
        top += textBox(context, line).height;
      }
    }
  }

  // The packet being shaped over the background.
  function drawPreview(context, background, curve) {
    context.drawImage(background, 0, 0);
    drawPolyline(context, curve);
  }

  // A kicking drag's arrow from the press along the drag, and its velocity above it.
  function drawKickArrow(context, arrow) {
    context.strokeStyle = arrow.colour;
    context.lineWidth = 2;
    context.lineCap = "butt";
    context.beginPath();
    context.moveTo(arrow.fromColumn, arrow.row);
    context.lineTo(arrow.toColumn, arrow.row);
    if (arrow.toColumn !== arrow.fromColumn) {
      const back = arrow.toColumn > arrow.fromColumn ? -arrow.headLength : arrow.headLength;
      context.moveTo(arrow.toColumn + back, arrow.row - arrow.headHalfWidth);
      context.lineTo(arrow.toColumn, arrow.row);
      context.lineTo(arrow.toColumn + back, arrow.row + arrow.headHalfWidth);
    }
    context.stroke();
    const box = textBox(context, arrow.text);
    const left = Math.max(0, Math.min(Math.min(arrow.toColumn, arrow.fromColumn), context.canvas.width - box.width));
    const top = Math.max(0, arrow.row - box.height - arrow.headHalfWidth - 2);
    textOut(context, left, top, arrow.text, arrow.colour);
  }

  return { drawBackground, drawFrame, drawPreview, drawKickArrow, setTextScale };
})();
