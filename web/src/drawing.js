// Draws the engine's draw lists: a loop over the commands in the order the
// engine gives them (background, the ground beneath the curves, the curves
// and marks, the texts last). Every row, colour and text comes from the
// engine, which places the texts on the browser's measurements of them
// (measureFor), as the desktop's come from its font's. The canvases hold device pixels
// (CSS size × devicePixelRatio) and every command is drawn scaled, so lines
// and letters are crisp on any screen while the plan, the mouse and links
// keep CSS pixels.
"use strict";

const ZerthaneDrawing = (() => {
  const FontFamily = 'Tahoma, "DejaVu Sans", Verdana, sans-serif';

  // ---- Device pixels

  const ratio = () => (window.devicePixelRatio > 0 ? window.devicePixelRatio : 1);
  // As the desktop's bitmap counts them: whole device pixels covering the logical ones.
  const deviceExtent = (logical, r) => (r === 1 ? logical : Math.ceil(logical * r - 1e-9));

  // Canvases of `width` × `height` CSS px holding the screen's device pixels.
  function sizeCanvases(canvases, width, height) {
    const r = ratio();
    for (const canvas of canvases) {
      canvas.width = deviceExtent(width, r);
      canvas.height = deviceExtent(height, r);
      canvas.dataset.cssWidth = width;
      canvas.dataset.cssHeight = height;
      canvas.dataset.ratio = r;
      if (canvas.isConnected) {
        canvas.style.width = `${width}px`;
        canvas.style.height = `${height}px`;
      }
    }
  }
  // Whether the canvas holds `width` × `height` CSS px at the screen's ratio now.
  const holds = (canvas, width, height) => Number(canvas.dataset.cssWidth) === width &&
    Number(canvas.dataset.cssHeight) === height && Number(canvas.dataset.ratio) === ratio();
  const cssWidth = (context) => Number(context.canvas.dataset.cssWidth ?? context.canvas.width);
  const cssHeight = (context) => Number(context.canvas.dataset.cssHeight ?? context.canvas.height);

  // Draws in CSS pixels from here on.
  function scaled(context) {
    const r = context.canvas.width / Math.max(1, cssWidth(context));
    context.setTransform(r, 0, 0, r, 0, 0);
    context.imageSmoothingEnabled = false;
    return context;
  }
  // Another canvas of the same size, drawn 1:1 in device pixels.
  function copyOnto(context, source) {
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.drawImage(source, 0, 0);
    context.restore();
  }

  // Calls `changed` when the page moves to a screen of another pixel ratio or is zoomed.
  function onRatioChange(changed) {
    let query = null;
    const listen = () => {
      query = matchMedia(`(resolution: ${ratio()}dppx)`);
      query.addEventListener("change", () => { changed(); listen(); }, { once: true });
    };
    listen();
  }

  // ---- Shapes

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

  // Straight lines, each from its first point to its second, ends included.
  function drawLines(context, command) {
    const lines = command.lines;
    const offset = command.width === 1 ? 0.5 : 0;
    context.strokeStyle = command.colour;
    context.lineWidth = command.width;
    context.lineCap = command.dotted ? "butt" : "square";
    context.setLineDash(command.dotted ? [1, 2] : []);
    context.beginPath();
    for (let i = 0; i < lines.length; i += 4) {
      const [x0, y0, x1, y1] = [lines[i], lines[i + 1], lines[i + 2], lines[i + 3]];
      if (command.dotted) {
        // Its dots start on the first pixel and run on to the last, as the desktop's do.
        const across = x0 === x1 ? [0.5, 0] : [0, 0.5];
        context.moveTo(x0 + across[0], y0 + across[1]);
        context.lineTo(x1 + across[0] + Math.sign(x1 - x0), y1 + across[1] + Math.sign(y1 - y0));
      } else {
        context.moveTo(x0 + offset, y0 + offset);
        context.lineTo(x1 + offset, y1 + offset);
      }
    }
    context.stroke();
    context.setLineDash([]);
  }

  // The columns' colours as one row of pixels, repeated down as the pattern
  // of one staircase polygon along the columns' tops and bottoms: one image
  // and one path, not a rectangle and a colour per column (a path of
  // thousands of rectangles is slower still). `potential`, the background's,
  // is kept over the fill.
  let strip = null;
  function drawColumns(context, command, potential) {
    const columns = command.columns;
    if (columns.length === 0) return;
    const first = columns[0], last = columns[columns.length - 4];
    const width = last + 1;
    // A column left out is empty: its top at its neighbour's bottom.
    const tops = new Int32Array(width - first).fill(columns[2]);
    const bottoms = new Int32Array(width - first).fill(columns[2]);
    strip ??= document.createElement("canvas");
    if (strip.width !== width) strip.width = width;
    strip.height = 1;
    const stripContext = strip.getContext("2d");
    const pixels = stripContext.createImageData(width, 1);
    const words = new Uint32Array(pixels.data.buffer);
    for (let i = 0; i < columns.length; i += 4) {
      const c = columns[i + 3];
      // ImageData is RGBA in memory: little-endian words read ABGR.
      words[columns[i]] = 0xff000000 | (c & 0xff) << 16 | (c & 0xff00) | (c >> 16) & 0xff;
      tops[columns[i] - first] = columns[i + 1];
      bottoms[columns[i] - first] = columns[i + 2];
    }
    stripContext.putImageData(pixels, 0, 0);
    context.beginPath();
    context.moveTo(first, bottoms[0]);
    for (let x = first; x <= last; ++x) {
      context.lineTo(x, tops[x - first]);
      context.lineTo(x + 1, tops[x - first]);
    }
    for (let x = last; x >= first; --x) {
      context.lineTo(x + 1, bottoms[x - first]);
      context.lineTo(x, bottoms[x - first]);
    }
    context.closePath();
    context.fillStyle = context.createPattern(strip, "repeat-y");
    context.fill();
    // Drawn again over the fill, as the desktop's SVG does: copying a layer
    // of the potential over a 4K fill costs as much as the fill.
    if (command.keepsPotential && potential) drawPolyline(context, potential);
  }

  function drawDisc(context, disc) {
    context.fillStyle = disc.colour;
    for (let dy = -disc.radius; dy <= disc.radius; ++dy) {
      const half = disc.halfWidths[dy + disc.radius];
      context.fillRect(disc.column - half, disc.row + dy, 2 * half + 1, 1);
    }
  }

  // ---- Texts: measured here, placed by the engine

  let textScale = 1;  // the lesson layout's, against the dialog font's size
  let engine = null;
  const fontOf = (size) => `${size}px ${FontFamily}`;

  let measuring = null;  // a context of its own, whatever the drawn ones hold
  function textBox(text, size) {
    measuring ??= document.createElement("canvas").getContext("2d");
    measuring.font = fontOf(size);
    measuring.textBaseline = "alphabetic";
    const metrics = measuring.measureText(text);
    return { width: Math.ceil(metrics.width),
             height: Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) || 13,
             ascent: Math.round(metrics.fontBoundingBoxAscent) || 10 };
  }
  // The baseline under a box's top, as the desktop writes it: the font's ascent, whatever the text.
  const ascents = new Map();
  function ascentOf(size) {
    if (!ascents.has(size)) ascents.set(size, textBox("0", size).ascent);
    return ascents.get(size);
  }

  // The engine places the frame's texts on these measurements; it keeps each answer.
  function measureFor(placing) {
    engine = placing;
    engine.setTextMeasurer((text, size) => {
      const box = textBox(text, size);
      return [box.width, box.height];
    });
    engine.setTextScale(textScale);
  }

  // The lesson layout's text size, scaling the dialog font's.
  function setTextScale(scale) {
    textScale = scale > 0 ? scale : 1;
    engine?.setTextScale(textScale);
  }

  // Opaque text: its box in the backing colour behind it.
  function textOut(context, left, top, width, height, text, colour, backing, size) {
    context.fillStyle = backing;
    context.fillRect(left, top, width, height);
    context.font = fontOf(size);
    context.textBaseline = "alphabetic";
    context.fillStyle = colour;
    context.fillText(text, left, top + ascentOf(size));
  }

  // ---- The loop

  // The commands of `list` on `layers`, in order; `potential` is the
  // background's, which the phase's fill keeps over it.
  function drawList(context, list, layers, potential = null) {
    for (const command of list) {
      if (!layers.includes(command.layer)) continue;
      switch (command.kind) {
        case "fill":
          context.fillStyle = command.colour;
          context.fillRect(command.left, command.top, command.width, command.height);
          break;
        case "polyline": drawPolyline(context, command); break;
        case "lines": drawLines(context, command); break;
        case "columns": drawColumns(context, command, potential); break;
        case "disc": drawDisc(context, command); break;
        case "text":
          textOut(context, command.left, command.top, command.width, command.height, command.text, command.colour,
                  command.backing, command.size);
          break;
      }
    }
  }

  // The background list on `context`; its potential is kept for the phase's fill.
  let backgroundPotential = null;
  function drawBackground(context, list) {
    backgroundPotential = list.find((command) => command.kind === "polyline") ?? null;
    drawList(scaled(context), list, ["background"]);
  }

  // One frame over `background`.
  function drawFrame(context, background, plan) {
    const started = performance.now();
    copyOnto(context, background);
    drawList(scaled(context), plan.commands, ["ground", "frame"], backgroundPotential);
    performance.measure("zerthane-draw", { start: started });
  }

  // The packet being shaped over the background and the oscillator's marks.
  function drawPreview(context, background, list) {
    copyOnto(context, background);
    drawList(scaled(context), list, ["ground", "frame"]);
  }

  // A kicking drag's arrow from the press along the drag, and its velocity above it.
  function drawKickArrow(context, arrow) {
    scaled(context);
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
    const label = arrow.label;
    textOut(context, label.left, label.top, label.width, label.height, label.text, label.colour, label.backing, label.size);
  }

  // sizeCanvases, scaled and cssSize serve any canvas of the page (the charts too).
  const cssSize = (canvas) => ({ width: cssWidth({ canvas }), height: cssHeight({ canvas }) });
  return { sizeCanvases, holds, scaled, cssSize, onRatioChange, measureFor, setTextScale, drawBackground, drawFrame,
           drawPreview, drawKickArrow };
})();
