// Turns the rows the engine computes into pixels: the background (black field
// and dotted blue potential), the yellow curve of a frame or a preview, and
// the prompt. Every row comes from the engine's ValueToRow; nothing here
// knows any physics.
"use strict";

const ZerthaneDrawing = (() => {
  const Black = "rgb(0, 0, 0)";
  const Blue = "rgb(0, 0, 255)";
  const Yellow = "rgb(255, 255, 0)";
  const White = "rgb(255, 255, 255)";
  const Font = '11px Tahoma, "DejaVu Sans", Verdana, sans-serif';
  const PromptText = "Use mouse to create an initial guassian probability density function here!";

  // A pixel at the first sample, then lines through the samples, as the
  // desktop plots: the pen sits on pixel centres (offset ½ px for a 1-px
  // pen, none for a 2-px pen, which then covers whole pixels).
  function polyline(context, columns, rows, offset) {
    if (columns.length === 0) return;
    context.fillRect(columns[0], rows[0], 1, 1);
    context.beginPath();
    context.moveTo(columns[0] + offset, rows[0] + offset);
    for (let i = 1; i < columns.length; ++i) context.lineTo(columns[i] + offset, rows[i] + offset);
    context.stroke();
  }

  // The black field with the potential; `potential`, a transparent canvas of
  // the same size, gets the potential alone, which the phase view draws over its fill.
  function drawBackground(context, potential, width, height, columns, potentialRows) {
    potential.clearRect(0, 0, width, height);
    drawPotential(potential, columns, potentialRows);
    context.fillStyle = Black;
    context.fillRect(0, 0, width, height);
    context.drawImage(potential.canvas, 0, 0);
  }

  function drawPotential(context, columns, potentialRows) {
    context.setLineDash([]);
    context.strokeStyle = Blue;
    context.fillStyle = Blue;
    context.lineWidth = 1;
    context.setLineDash([1, 2]);
    polyline(context, columns, potentialRows, 0.5);
    context.setLineDash([]);
  }

  // The background, then the curve through `rows` (none: the background alone).
  function drawCurve(context, background, columns, rows) {
    context.drawImage(background, 0, 0);
    if (!rows) return;
    context.strokeStyle = Yellow;
    context.fillStyle = Yellow;
    context.lineWidth = 2;
    context.lineJoin = "bevel";
    // The desktop's pen: square ends, which include the end pixels, and bevelled joins.
    context.lineCap = "square";
    polyline(context, columns, rows, 0);
  }

  function drawPrompt(context, background, width, height) {
    context.drawImage(background, 0, 0);
    context.font = Font;
    context.textBaseline = "top";
    const metrics = context.measureText(PromptText);
    const textWidth = Math.ceil(metrics.width);
    const textHeight = Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) || 13;
    const left = Math.trunc((width - textWidth) / 2);
    const top = Math.trunc((height - textHeight) / 2);
    context.fillStyle = Black;
    context.fillRect(left, top, textWidth, textHeight);
    context.fillStyle = Yellow;
    context.fillText(PromptText, left, top);
  }

  // Curves over a composed density frame, each with its own 2-px pen.
  function drawCurveOver(context, columns, rows, colour) {
    context.strokeStyle = colour;
    context.fillStyle = colour;
    context.lineWidth = 2;
    context.lineJoin = "bevel";
    context.lineCap = "square";
    polyline(context, columns, rows, 0);
  }

  function textBox(context, text) {
    context.font = Font;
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

  const RealPartColour = "rgb(86, 180, 233)";      // sky blue
  const ImaginaryPartColour = "rgb(230, 159, 0)";  // orange

  // Re Ψ and Im Ψ over the density, named in their colours at the top right
  // when the area has room for the names.
  function drawRealAndImaginary(context, columns, realRows, imaginaryRows) {
    drawCurveOver(context, columns, realRows, RealPartColour);
    drawCurveOver(context, columns, imaginaryRows, ImaginaryPartColour);
    const Margin = 4;
    const real = textBox(context, "Re Ψ");
    const width = Math.max(real.width, textBox(context, "Im Ψ").width);
    if (context.canvas.width < 4 * width || context.canvas.height < 6 * real.height) return;
    const left = context.canvas.width - width - Margin;
    textOut(context, left, Margin, "Re Ψ", RealPartColour);
    textOut(context, left, Margin + real.height, "Im Ψ", ImaginaryPartColour);
  }

  const rgb = (packed) => `rgb(${(packed >> 16) & 255}, ${(packed >> 8) & 255}, ${packed & 255})`;

  // |Ψ|² filled down to the bottom row in the colour of arg Ψ (`fill`: per
  // column from 1, top, bottom and colour), the potential kept over it, the
  // density curve over both, and the palette's legend.
  function drawPhase(context, background, potential, columns, densityRows, fill, colourAt) {
    // Every column from 1 is filled, beneath the curve that samples only some.
    context.drawImage(background, 0, 0);
    for (let i = 0; i < fill.length; i += 3) {
      const [top, bottom, colour] = [fill[i], fill[i + 1], fill[i + 2]];
      if (top >= bottom) continue;
      context.fillStyle = rgb(colour);
      context.fillRect(i / 3 + 1, top, 1, bottom - top);
    }
    context.drawImage(potential, 0, 0);
    drawCurveOver(context, columns, densityRows, Yellow);
    drawPhaseLegend(context, colourAt);
  }

  function drawPhaseLegend(context, colourAt) {
    const StripWidth = 64;
    const StripHeight = 8;
    const Margin = 4;
    const title = textBox(context, "arg Ψ");
    const low = textBox(context, "−π");
    const high = textBox(context, "π");
    const boxWidth = low.width + StripWidth + high.width + 4 * Margin;
    const boxHeight = title.height + StripHeight + 3 * Margin;
    if (context.canvas.width < 2 * boxWidth || context.canvas.height < 3 * boxHeight) return;
    const left = context.canvas.width - boxWidth - Margin;
    const top = Margin;
    const Grey = "rgb(230, 230, 230)";
    context.fillStyle = Black;
    context.fillRect(left, top, boxWidth, boxHeight);
    textOut(context, left + Math.trunc((boxWidth - title.width) / 2), top + Margin / 2, "arg Ψ", Grey);
    const stripTop = top + title.height + 2 * Margin;
    const stripLeft = left + 2 * Margin + low.width;
    for (let i = 0; i < StripWidth; ++i) {
      context.fillStyle = rgb(colourAt(-Math.PI + (2 * Math.PI * (i + 0.5)) / StripWidth));
      context.fillRect(stripLeft + i, stripTop, 1, StripHeight);
    }
    const labelTop = stripTop + Math.trunc((StripHeight - title.height) / 2);
    textOut(context, left + Margin, labelTop, "−π", Grey);
    textOut(context, stripLeft + StripWidth + Margin, labelTop, "π", Grey);
  }

  // ---- Overlays, each chosen on its own.

  // The potential solid, 2 px wide, bright on a projector.
  function drawBrightPotential(context, columns, potentialRows) {
    drawCurveOver(context, columns, potentialRows, "rgb(120, 150, 255)");
  }

  // A dotted white line at ⟨x⟩ over the whole height and a grey bar from
  // ⟨x⟩ − Δx to ⟨x⟩ + Δx along the bottom.
  function drawExpectedPosition(context, marks) {
    const BandHeight = 4;
    const bottom = context.canvas.height - 1;
    context.fillStyle = "rgb(150, 150, 150)";
    context.fillRect(marks.spreadLeft, bottom - BandHeight, marks.spreadRight - marks.spreadLeft + 1, BandHeight);
    context.strokeStyle = White;
    context.lineWidth = 1;
    context.setLineDash([1, 2]);
    context.beginPath();
    context.moveTo(marks.meanColumn + 0.5, 0);
    context.lineTo(marks.meanColumn + 0.5, bottom + 1);
    context.stroke();
    context.setLineDash([]);
  }

  // A disc of radius 4 px at the classical particle, on the parabola.
  function drawClassicalParticle(context, marks) {
    const Radius = 4;
    context.fillStyle = "rgb(204, 121, 167)";
    for (let dy = -Radius; dy <= Radius; ++dy) {
      const half = Math.trunc(Math.sqrt(Radius * Radius - dy * dy + 0.5));
      context.fillRect(marks.particleColumn - half, marks.particleRow + dy, 2 * half + 1, 1);
    }
  }

  // "t = 1.234 s · 0.393 T", T the period.
  function drawTimeReadout(context, time, period) {
    textOut(context, 4, 4, `t = ${time.toFixed(3)} s · ${(time / period).toFixed(3)} T`, "rgb(230, 230, 230)");
  }

  // What the last measurement found, over the frame's top-left corner.
  function drawMeasurementLine(context, line) {
    const Margin = 4;
    textOut(context, Margin, Margin, line, Yellow);
  }

  // A kicking drag's arrow from the press along the drag, and its velocity.
  function drawKickArrow(context, pressColumn, pressRow, column, velocity) {
    const HeadLength = 7;
    const HeadHalfWidth = 4;
    context.strokeStyle = White;
    context.lineWidth = 2;
    context.beginPath();
    context.moveTo(pressColumn, pressRow);
    context.lineTo(column, pressRow);
    if (column !== pressColumn) {
      const back = column > pressColumn ? -HeadLength : HeadLength;
      context.moveTo(column + back, pressRow - HeadHalfWidth);
      context.lineTo(column, pressRow);
      context.lineTo(column + back, pressRow + HeadHalfWidth);
    }
    context.stroke();
    const text = `v = ${velocity.toFixed(2)} m/s`;
    context.font = Font;
    context.textBaseline = "top";
    const textWidth = Math.ceil(context.measureText(text).width);
    const left = Math.max(0, Math.min(Math.min(column, pressColumn), context.canvas.width - textWidth));
    const top = Math.max(0, pressRow - 13 - HeadHalfWidth - 2);
    context.fillStyle = Black;
    context.fillRect(left, top, textWidth, 13);
    context.fillStyle = White;
    context.fillText(text, left, top);
  }

  return { drawBackground, drawCurve, drawPrompt, drawKickArrow, drawRealAndImaginary, drawPhase,
           drawMeasurementLine, drawBrightPotential, drawExpectedPosition, drawClassicalParticle, drawTimeReadout,
           PromptText };
})();
