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

  function drawBackground(context, width, height, columns, potentialRows) {
    context.setLineDash([]);
    context.fillStyle = Black;
    context.fillRect(0, 0, width, height);
    context.strokeStyle = Blue;
    context.fillStyle = Blue;
    context.lineWidth = 1;
    context.setLineDash([1, 2]);
    polyline(context, columns, potentialRows, 0.5);
    context.setLineDash([]);
  }

  function drawCurve(context, background, columns, rows) {
    context.drawImage(background, 0, 0);
    context.strokeStyle = Yellow;
    context.fillStyle = Yellow;
    context.lineWidth = 2;
    context.lineJoin = "miter";
    // The end pixels are part of the line, as they are on the desktop.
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

  return { drawBackground, drawCurve, drawPrompt, drawKickArrow, PromptText };
})();
