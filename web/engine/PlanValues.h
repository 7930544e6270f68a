#pragma once

// The session's frame plan as JavaScript values: numbers in typed arrays,
// colours as CSS text, texts as strings, absent parts as null. Nothing here
// decides what a frame shows; it only changes the plan's types.

#include "AnalysisPlan.h"
#include "FramePlan.h"

#include <emscripten/val.h>

// {points: Int32Array [x0, y0, x1, y1, …], colour, width (px), dotted}
emscripten::val PolylineValue(const TPolyline& line);

// What the page reads besides the drawing: {width, height, hasPacket,
// measurementLine, commands}, the commands FrameDrawList's, as DrawListValue.
emscripten::val FramePlanValue(const TFramePlan& plan);

// Each command as {kind, layer, curve (what texts keep clear of), …}: "fill" {left, top, width, height,
// colour}; "polyline" {points, colour, width, dotted}; "lines" {lines:
// Int32Array [x0, y0, x1, y1, …], colour, width, dotted}; "columns"
// {columns: Int32Array [column, top, bottom (exclusive), 0xRRGGBB, …],
// keepsPotential}; "disc" {column, row, radius, halfWidths, colour};
// "texts" {place, lines: [{text, colour, fit, left, top, width, height}],
// backing, wide, strip (the phase legend's, 0xRRGGBB)}.
emscripten::val DrawListValue(const TDrawList& list, const TFramePlan& plan);

// {fromColumn, row, toColumn, headLength, headHalfWidth, text}
emscripten::val KickArrowValue(const TKickArrow& arrow);

// The Analysis plan's parts: a chart {name, title, fileStem, description,
// x, y: {title, low, high, interval, decimals, log, ticks: [values]},
// series: [{name, look, colour, inLegend, x, y: Float64Array, barWidth, barOffset}]};
// the readouts {hasPacket, state, drawn: [{key, caption, spoken, si, value, unit}],
// shareText, shareSentence, clipboard}; a table {columns, rows: [[text]]}.
emscripten::val ChartPlanValue(const TChartPlan& chart);
emscripten::val ReadoutPlanValue(const TReadoutPlan& plan);
emscripten::val ChartTableValue(const TChartTable& table);
