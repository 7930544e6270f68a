#pragma once

// The session's frame plan as JavaScript values: numbers in typed arrays,
// colours as CSS text, texts as strings, absent parts as null. Nothing here
// decides what a frame shows; it only changes the plan's types.

#include "AnalysisPlan.h"
#include "FramePlan.h"
#include "TextPlacement.h"

#include <emscripten/val.h>

#include <string>
#include <unordered_map>

// The page's canvas as the measurer the engine places texts with: a
// JavaScript function (text, pixelSize) → [width, height], each answer kept,
// as a frame asks for the same labels 60 times a second. Without one (the
// engine outside a page) every character is as wide as every other.
class TPageMeasurer final : public TTextMeasurer {
public:
    void Use(emscripten::val measure);
    TTextExtent Measure(const std::string& text, int pixelSize) const override;

private:
    emscripten::val measure_ = emscripten::val::undefined();
    mutable std::unordered_map<std::string, TTextExtent> known_;
    TFixedTextMeasurer fixed_;
};

// {points: Int32Array [x0, y0, x1, y1, …], colour, width (px), dotted}
emscripten::val PolylineValue(const TPolyline& line);

// What the page reads besides the drawing: {width, height, hasPacket,
// measurementLine, commands}, the commands FrameDrawList's with their texts
// placed by `measurer`, as DrawListValue.
emscripten::val FramePlanValue(const TFramePlan& plan, const TTextMeasurer& measurer);

// Each command as {kind, layer, …}: "fill" {left, top, width, height,
// colour}; "polyline" {points, colour, width, dotted}; "lines" {lines:
// Int32Array [x0, y0, x1, y1, …], colour, width, dotted}; "columns"
// {columns: Int32Array [column, top, bottom (exclusive), 0xRRGGBB, …],
// keepsPotential}; "disc" {column, row, radius, halfWidths, colour};
// "text" {left, top, width, height (its box), text, colour, backing, size (px)}.
// A list's text commands are placed first, by `measurer`.
emscripten::val DrawListValue(TDrawList list, const TFramePlan& plan, const TTextMeasurer& measurer);

// {fromColumn, row, toColumn, headLength, headHalfWidth, colour, label}, the
// label its velocity as a "text" command, placed by `measurer` in an area
// `width` wide at `pixelSize`.
emscripten::val KickArrowValue(const TKickArrow& arrow, int width, int pixelSize, const TTextMeasurer& measurer);

// The Analysis plan's parts: a chart {name, title, fileStem, description,
// x, y: {title, low, high, interval, decimals, log, ticks: [values]},
// series: [{name, look, colour, inLegend, x, y: Float64Array, barWidth, barOffset}]};
// the readouts {hasPacket, state, drawn: [{key, caption, spoken, si, value, unit}],
// shareText, shareSentence, clipboard}; a table {columns, rows: [[text]]}.
emscripten::val ChartPlanValue(const TChartPlan& chart);
emscripten::val ReadoutPlanValue(const TReadoutPlan& plan);
emscripten::val ChartTableValue(const TChartTable& table);
