// Draws the engine's draw lists: a loop over the commands in the order the
// engine gives them (background, the ground beneath the curves, the curves
// and marks, the texts last). Every row, colour and text comes from the
// engine; only where a text goes depends on the font, and that is decided
// here from the browser's measurements. The canvases hold device pixels
// (CSS size × devicePixelRatio) and every command is drawn scaled, so lines
// and letters are crisp on any screen while the plan, the mouse and links
// keep CSS pixels.
"use strict";

const ZerthaneDrawing = (() => {
  const FontFamily = 'Tahoma, "DejaVu Sans", Verdana, sans-serif';
  const FontSize = 11;  // px: the desktop's dialog font
  const Margin = 4;     // px from the drawing area's edges
  const Backing = 2;    // px of the background's colour around a backed text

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

  const rgb = (packed) => `rgb(${(packed >> 16) & 255}, ${(packed >> 8) & 255}, ${packed & 255})`;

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

  // ---- Texts, measured here

  let fontSize = FontSize;
  // The lesson layout's text size, scaling the dialog font's.
  function setTextScale(scale) {
    fontSize = Math.max(1, Math.round(FontSize * (scale > 0 ? scale : 1)));
  }
  const fontOf = (size) => `${size}px ${FontFamily}`;

  function textBox(context, text, size = fontSize) {
    context.font = fontOf(size);
    context.textBaseline = "top";
    const metrics = context.measureText(text);
    return { width: Math.ceil(metrics.width),
             height: Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) || 13 };
  }

  // Opaque text: its own box in the backing colour behind it.
  function textOut(context, left, top, text, colour, backing, size = fontSize) {
    const box = textBox(context, text, size);
    context.fillStyle = backing;
    context.fillRect(left, top, box.width, box.height);
    context.fillStyle = colour;
    context.fillText(text, left, top);
  }

  const meets = (a, b) => a.left < b.left + b.width && b.left < a.left + a.width &&
                          a.top < b.top + b.height && b.top < a.top + a.height;
  const inflated = (r, by) => ({ left: r.left - by, top: r.top - by, width: r.width + 2 * by, height: r.height + 2 * by });

  // Lines no wider than `width`, broken after `mark` and a space.
  function wrappedLines(context, text, width, mark) {
    const pieces = text.split(`${mark} `).map((piece, i, all) => (i < all.length - 1 ? piece + mark : piece));
    const lines = [];
    let line = "";
    for (const piece of pieces) {
      const longer = line ? `${line} ${piece}` : piece;
      if (line && textBox(context, longer).width > width) {
        lines.push(line);
        line = piece;
      } else {
        line = longer;
      }
    }
    lines.push(line);
    return lines;
  }

  // A larger font than the dialog font's made smaller until the text fits `width`.
  function fittedSize(context, text, width) {
    let size = fontSize;
    while (size > FontSize && textBox(context, text, size).width > width) --size;
    return size;
  }

  const axisLabelTop = (context, anchorTop) => anchorTop - 1 - Backing - textBox(context, "0").height;

  const Places = {
    centre(context, command) {
      const width = cssWidth(context), height = cssHeight(context);
      for (const line of command.lines) {
        const size = fittedSize(context, line.text, width - 2 * Margin);
        const box = textBox(context, line.text, size);
        textOut(context, Math.trunc((width - box.width) / 2), Math.trunc((height - box.height) / 2),
                line.text, line.colour, command.backing, size);
      }
    },

    topLeft(context, command, placed) {
      const width = cssWidth(context) - 2 * Margin;
      const lines = [];
      for (const line of command.lines) {
        if (line.fit === "shrink") lines.push({ ...line, size: fittedSize(context, line.text, width) });
        else if (line.fit === "whole") lines.push({ ...line, size: fontSize });
        else for (const text of wrappedLines(context, line.text, width, line.fit === "semicolons" ? ";" : ""))
          lines.push({ ...line, text, size: fontSize });
      }
      const backing = command.wide ? Backing : 0;
      let top = Margin, right = Margin;
      for (const line of lines) {
        const box = textBox(context, line.text, line.size);
        right = Math.max(right, Margin + box.width);
        line.top = top;
        top += box.height;
      }
      const block = { left: Margin - backing, top: Margin - backing, width: right - Margin + 2 * backing,
                      height: top - Margin + 2 * backing };
      context.fillStyle = command.backing;
      context.fillRect(block.left, block.top, block.width, block.height);
      placed.push(block);
      for (const line of lines) textOut(context, Margin, line.top, line.text, line.colour, command.backing, line.size);
    },

    // Centred over their ticks inside the area (right of the density's axis),
    // a label that would meet its neighbour left out.
    axisLabels(context, command, placed, list) {
      const LeastGap = 4;
      const leftmost = list.some((c) => c.place === "densityLabels") ? 1 : 0;
      let last = null;
      for (const line of command.lines) {
        const box = textBox(context, line.text);
        const first = leftmost + Backing;
        const left = Math.min(Math.max(line.left - Math.trunc(box.width / 2), first),
                              Math.max(first, cssWidth(context) - box.width - Backing));
        const rect = inflated({ left, top: axisLabelTop(context, line.top), ...box }, Backing);
        if (last && rect.left < last.left + last.width + LeastGap) continue;
        context.fillStyle = command.backing;
        context.fillRect(rect.left, rect.top, rect.width, rect.height);
        textOut(context, left, rect.top + Backing, line.text, line.colour, command.backing);
        placed.push(rect);
        last = rect;
      }
    },

    // Beside their ticks where they meet no other text; the caption, the last line, above the highest.
    densityLabels(context, command, placed) {
      const height = textBox(context, "0").height;
      const fits = (r) => r.top >= 0 && r.top + r.height <= cssHeight(context) &&
                          r.left + r.width <= cssWidth(context) && !placed.some((p) => meets(p, r));
      const put = (line, top) => {
        const left = line.left + 1 + Backing;
        const rect = inflated({ left, top, ...textBox(context, line.text) }, Backing);
        if (!fits(rect)) return false;
        context.fillStyle = command.backing;
        context.fillRect(rect.left, rect.top, rect.width, rect.height);
        textOut(context, left, top, line.text, line.colour, command.backing);
        placed.push(rect);
        return true;
      };
      const ticks = command.lines.slice(0, -1);
      let highestTop = -1;
      for (const line of ticks) if (put(line, line.top - Math.trunc(height / 2))) highestTop = line.top - Math.trunc(height / 2);
      const caption = command.lines.at(-1);
      if (highestTop >= 0 && caption) put(caption, highestTop - height - 2 * Backing);
    },

    // Bottom-left above the axis' labels, or further right, or higher up, where no curve passes.
    basisNotice(context, command, placed, list) {
      const axis = list.find((c) => c.place === "axisLabels");
      const areaWidth = cssWidth(context);
      for (const line of command.lines) {
        const lines = wrappedLines(context, line.text, areaWidth - 2 * Margin, "");
        const lineHeight = textBox(context, line.text).height;
        const bottom = axis && axis.lines.length ? axisLabelTop(context, axis.lines[0].top) - Backing - 2
                                                 : cssHeight(context) - 2 * Margin;
        const width = Math.max(...lines.map((text) => textBox(context, text).width));
        const height = lineHeight * lines.length;
        const clear = (left, top) => {
          const rect = { left, top, width, height };
          return top >= 0 && !placed.some((p) => meets(p, rect)) && !curvesMeet(list, rect);
        };
        let at = { left: Margin, top: bottom - height };
        if (!clear(at.left, at.top)) {
          search: for (let top = at.top; top >= Margin; top -= lineHeight)
            for (let left = Margin; left + width + Margin <= areaWidth; left += 2 * Margin)
              if (clear(left, top)) {
                at = { left, top };
                break search;
              }
        }
        placed.push({ ...at, width, height });
        let top = at.top;
        for (const text of lines) {
          textOut(context, at.left, top, text, line.colour, command.backing);
          top += lineHeight;
        }
      }
    },

    curveLegend(context, command, placed, list) {
      if (command.lines.length === 0) return;
      const width = Math.max(...command.lines.map((line) => textBox(context, line.text).width));
      const lineHeight = textBox(context, command.lines[0].text).height;
      if (cssWidth(context) < 4 * width || cssHeight(context) < 6 * lineHeight) return;
      const size = { width: width + 2 * Backing, height: lineHeight * command.lines.length + 2 * Backing };
      const at = legendPlace(context, placed, size, list);
      context.fillStyle = command.backing;
      context.fillRect(at.left, at.top, size.width, size.height);
      placed.push({ ...at, ...size });
      command.lines.forEach((line, i) =>
        textOut(context, at.left + Backing, at.top + Backing + i * lineHeight, line.text, line.colour, command.backing));
    },

    phaseLegend(context, command, placed, list) {
      if (command.lines.length !== 3) return;
      const [titleLine, lowLine, highLine] = command.lines;
      const StripHeight = 8;
      const stripWidth = command.strip.length;
      const title = textBox(context, titleLine.text);
      const low = textBox(context, lowLine.text);
      const high = textBox(context, highLine.text);
      const boxWidth = low.width + stripWidth + high.width + 4 * Margin;
      const boxHeight = title.height + StripHeight + 3 * Margin;
      if (cssWidth(context) < 2 * boxWidth || cssHeight(context) < 3 * boxHeight) return;
      const { left, top } = legendPlace(context, placed, { width: boxWidth, height: boxHeight }, list);
      placed.push({ left, top, width: boxWidth, height: boxHeight });
      context.fillStyle = command.backing;
      context.fillRect(left, top, boxWidth, boxHeight);
      textOut(context, left + Math.trunc((boxWidth - title.width) / 2), top + Margin / 2, titleLine.text,
              titleLine.colour, command.backing);
      const stripTop = top + title.height + 2 * Margin;
      const stripLeft = left + 2 * Margin + low.width;
      for (let i = 0; i < stripWidth; ++i) {
        context.fillStyle = rgb(command.strip[i]);
        context.fillRect(stripLeft + i, stripTop, 1, StripHeight);
      }
      const labelTop = stripTop + Math.trunc((StripHeight - title.height) / 2);
      textOut(context, left + Margin, labelTop, lowLine.text, lowLine.colour, command.backing);
      textOut(context, stripLeft + stripWidth + Margin, labelTop, highLine.text, highLine.colour, command.backing);
    },

    // Beside each level's right end, else its left end; one in so many where they crowd.
    levelLabels(context, command) {
      const height = textBox(context, "0").height;
      const areaWidth = cssWidth(context), areaHeight = cssHeight(context);
      let lastTop = areaHeight;
      for (const line of command.lines) {
        const width = textBox(context, line.text).width;
        const beside = line.top - Math.trunc(height / 2);
        if (beside < 0) break;
        for (const x of [line.left + line.width + Margin, line.left - Margin - width]) {
          const left = Math.min(Math.max(x, 0), Math.max(0, areaWidth - width));
          if (left + width <= areaWidth && beside + height <= areaHeight && beside + height - 1 < lastTop) {
            textOut(context, left, beside, line.text, line.colour, command.backing);
            lastTop = beside;
            break;
          }
        }
      }
    },
  };

  // The highest row a polyline reaches over columns left … right, its pen's
  // width included; Infinity where it does not pass there.
  function highestRowOver(line, left, right) {
    const points = line.points;
    const reach = line.width;
    let highest = Infinity;
    for (let i = 0; i < points.length; i += 2) {
      const [ax, ay] = [points[i], points[i + 1]];
      const [bx, by] = i + 3 < points.length ? [points[i + 2], points[i + 3]] : [ax, ay];
      if (Math.max(ax, bx) < left - reach || Math.min(ax, bx) > right + reach) continue;
      const rowAt = (x) => {
        if (ax === bx) return Math.min(ay, by);
        const t = Math.min(Math.max((x - ax) / (bx - ax), 0), 1);
        return Math.floor(ay + t * (by - ay));
      };
      highest = Math.min(highest, rowAt(left - reach), rowAt(right + reach));
    }
    return highest - reach;
  }

  // Whether a curve or the phase's fill passes through `rect`.
  function curvesMeet(list, rect) {
    const right = rect.left + rect.width - 1, bottom = rect.top + rect.height - 1;
    return list.some((command) => {
      if (!command.curve) return false;
      if (command.kind === "polyline") return highestRowOver(command, rect.left, right) <= bottom;
      const columns = command.columns;
      for (let i = 0; i < columns.length; i += 4)
        if (columns[i] >= rect.left && columns[i] <= right && columns[i + 1] <= bottom) return true;
      return false;
    });
  }

  // The row under the texts that begin above `row`.
  const bottomOfThoseAbove = (placed, row) =>
    Math.max(0, ...placed.filter((p) => p.top < row).map((p) => p.top + p.height));

  // Along the top, the right-most place under the texts there already where
  // no curve passes; the top-right corner when the curves pass everywhere.
  function legendPlace(context, placed, size, list) {
    const right = cssWidth(context) - size.width - Margin;
    const underTop = bottomOfThoseAbove(placed, cssHeight(context) / 3) + Margin;
    const corner = { left: right, top: placed.some((p) => meets(p, { left: right, top: Margin, ...size })) ? underTop : Margin };
    for (const top of [Margin, underTop])
      for (let left = right; left >= Margin; left -= Margin) {
        const rect = { left, top, ...size };
        if (top + size.height <= cssHeight(context) && !placed.some((p) => meets(p, rect)) && !curvesMeet(list, rect))
          return { left, top };
      }
    return corner;
  }

  // ---- The loop

  // The commands of `list` on `layers`, in order; `potential` is the
  // background's, which the phase's fill keeps over it.
  function drawList(context, list, layers, potential = null) {
    const placed = [];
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
        case "texts": Places[command.place](context, command, placed, list); break;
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
    const box = textBox(context, arrow.text);
    const left = Math.max(0, Math.min(Math.min(arrow.toColumn, arrow.fromColumn), cssWidth(context) - box.width));
    const top = Math.max(0, arrow.row - box.height - arrow.headHalfWidth - 2);
    textOut(context, left, top, arrow.text, arrow.colour, "rgb(0, 0, 0)");
  }

  // sizeCanvases, scaled and cssSize serve any canvas of the page (the charts too).
  const cssSize = (canvas) => ({ width: cssWidth({ canvas }), height: cssHeight({ canvas }) });
  return { sizeCanvases, holds, scaled, cssSize, onRatioChange, setTextScale, drawBackground, drawFrame, drawPreview, drawKickArrow };
})();
