/*
 * Turns the engine's plans into JavaScript objects that own their data, so the page can keep them
 * after the C++ vectors are gone. A frame goes from FramePlanValue to DrawListValue, which has the
 * texts placed and then sends each command's variant to the Shape overload for its type. Charts,
 * readouts and tables are converted field by field, apart from that path. Numeric lists go through
 * Copied or Doubles, which copy them out of module memory. TPageMeasurer is the part with state:
 * it gets text sizes from a page function and remembers them until Use is called or the cache is
 * full.
 */
#include "PlanValues.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using emscripten::val;

namespace {

// A copy in a JavaScript array of its own, so it outlives the module's memory.
val Copied(const std::vector<int32_t>& values) {
    // Looked up once, on the first call, and reused after that.
    static const val Int32Array = val::global("Int32Array");
    // typed_memory_view is a window onto the vector's own storage, valid only while that storage
    // stays put. Constructing a new Int32Array from it copies the elements, so the caller may drop
    // the vector at once.
    return Int32Array.new_(emscripten::typed_memory_view(values.size(), values.data()));
}

// Each item's fields one after another, in one typed array.
template <class Item, class Fields>
val Flattened(const std::vector<Item>& items, Fields&& fields) {
    // The result holds no item boundaries: a reader must step by the number of fields the callback
    // returns. Two items of four fields give eight numbers, the second item starting at index 4.
    // No items give an empty array, not null.
    std::vector<int32_t> values;
    for (const Item& item : items)
        for (const int32_t value : fields(item))
            values.push_back(value);
    return Copied(values);
}

std::string Css(TRgb colour) {
    return "rgb(" + std::to_string(colour.Red) + ", " + std::to_string(colour.Green) + ", " +
           std::to_string(colour.Blue) + ")";
}

// A channel of 0 … 1 as the desktop's painter turns it into a byte: stored in
// 16 bits rounded from the float, then read back as 8 bits with rounding.
uint32_t ChannelByte(float channel) {
    // Values outside 0 … 1 are pinned to the ends first, as a negative float has no defined
    // conversion to an unsigned integer.
    const float clamped = channel < 0.0f ? 0.0f : channel > 1.0f ? 1.0f : channel;
    const auto wide = static_cast<uint32_t>(clamped * 65535.0f + 0.5f);
    // Subtracting wide >> 8 keeps the rounding from running past a byte. For 1.0, wide is 65535,
    // and 65535 - 255 + 128 = 65408, which shifts down to 255; without the subtraction it would be
    // 256 and spill into the next channel in Packed. For 0.5, wide is 32768 and the result is 128.
    return (wide - (wide >> 8) + 0x80) >> 8;
}

// 0xRRGGBB
int32_t Packed(TRgbFraction colour) {
    // Relies on ChannelByte staying within 0 … 255, so that the channels don't overlap and the
    // sign bit stays clear. Red 1.0, green 0.5, blue 0 gives 0xFF8000.
    return static_cast<int32_t>(ChannelByte(colour.Red) << 16 | ChannelByte(colour.Green) << 8 |
                                ChannelByte(colour.Blue));
}

template <class T, class Convert>
val Optional(const std::optional<T>& part, Convert&& convert) {
    return part ? convert(*part) : val::null();
}

// Per column: column, top, bottom (exclusive), 0xRRGGBB.
val PhaseColumnsValue(const std::vector<TPhaseColumn>& columns) {
    return Flattened(columns, [](const TPhaseColumn& fill) {
        return std::array<int32_t, 4>{fill.Column, fill.Top, fill.Bottom, Packed(fill.Colour)};
    });
}

const char* LayerName(TDrawLayer layer) {
    // No default case, so a compiler can warn when a new layer is left out; the return below
    // covers a value that matches no enumerator.
    switch (layer) {
    case TDrawLayer::Background: return "background";
    case TDrawLayer::Ground: return "ground";
    case TDrawLayer::Frame: return "frame";
    }
    return "frame";
}

// The Shape overloads serve as the visitor in DrawListValue: each alternative of a command's
// variant needs one, and all must return val. The "kind" string tells the page which other fields
// to expect.
val Shape(const TFillCommand& fill) {
    val result = val::object();
    result.set("kind", "fill");
    result.set("left", fill.Rect.Left);
    result.set("top", fill.Rect.Top);
    result.set("width", fill.Rect.Width);
    result.set("height", fill.Rect.Height);
    result.set("colour", Css(fill.Colour));
    return result;
}

val Shape(const TPolyline& line) {
    val result = PolylineValue(line);
    result.set("kind", "polyline");
    return result;
}

val Shape(const TLinesCommand& lines) {
    val result = val::object();
    result.set("kind", "lines");
    // Four numbers per separate segment: (1, 2) to (3, 4) becomes 1, 2, 3, 4. Unlike a polyline's
    // points, the end of one segment isn't joined to the start of the next.
    result.set("lines", Flattened(lines.Lines, [](const std::pair<TPoint, TPoint>& line) {
                   return std::array<int32_t, 4>{line.first.X, line.first.Y, line.second.X, line.second.Y};
               }));
    result.set("colour", Css(lines.Colour));
    result.set("width", lines.Width);
    result.set("dotted", lines.Style == TLineStyle::Dot);
    return result;
}

val Shape(const TColumnFillCommand& fill) {
    val result = val::object();
    result.set("kind", "columns");
    result.set("columns", PhaseColumnsValue(fill.Columns));
    result.set("keepsPotential", fill.KeepsPotential);
    return result;
}

val Shape(const TDiscCommand& disc) {
    val result = val::object();
    result.set("kind", "disc");
    result.set("column", disc.Disc.Column);
    result.set("row", disc.Disc.Row);
    result.set("radius", disc.Disc.Radius);
    result.set("halfWidths", Copied(disc.Disc.HalfWidths));
    result.set("colour", Css(disc.Colour));
    return result;
}

val Shape(const TTextOutCommand& text) {
    val result = val::object();
    result.set("kind", "text");
    result.set("left", text.Box.Left);
    result.set("top", text.Box.Top);
    result.set("width", text.Box.Width);
    result.set("height", text.Box.Height);
    result.set("text", text.Text);
    result.set("colour", Css(text.Colour));
    result.set("backing", Css(text.BoxColour));
    result.set("size", text.PixelSize);
    return result;
}

// Placed before it is handed over: never one of a list's commands by then.
val Shape(const TTextCommand&) {
    // std::visit is compiled for every alternative, so this overload has to exist although
    // DrawListValue places the texts before it visits them.
    val result = val::object();
    result.set("kind", "unplaced");
    return result;
}

}  // namespace

// Carries no "kind": the Shape overload for polylines adds that to the object made here.
val PolylineValue(const TPolyline& line) {
    val result = val::object();
    result.set("points", Flattened(line.Points, [](const TPoint& point) { return std::array<int32_t, 2>{point.X, point.Y}; }));
    result.set("colour", Css(line.Colour));
    result.set("width", line.Width);
    result.set("dotted", line.Style == TLineStyle::Dot);
    return result;
}

// The remembered sizes came from the former function, so they must go with it. Calling this again
// with the same function also forces fresh measurements. Passing undefined or null returns Measure
// to the fixed-width fallback.
void TPageMeasurer::Use(val measure) {
    measure_ = std::move(measure);
    known_.clear();
}

TTextExtent TPageMeasurer::Measure(const std::string& text, int pixelSize) const {
    if (measure_.isUndefined() || measure_.isNull())
        return fixed_.Measure(text, pixelSize);
    // The line break keeps size and text apart: without it, size 1 with "27" and size 12 with "7"
    // would share the key "127". The size is digits only, so the first break always ends it.
    std::string key = std::to_string(pixelSize);
    key += '\n';
    key += text;
    if (const auto known = known_.find(key); known != known_.end())
        return known->second;
    // The time readout is new every frame: a full cache starts again.
    constexpr std::size_t Most = 4096;
    // Emptied before the insertion, so the map never holds more than 4096 entries. Extents are
    // returned by value, so clearing can't invalidate one a caller already has.
    if (known_.size() >= Most)
        known_.clear();
    // The page function must return something indexable, with the width at 0 and the height at 1.
    const val extent = measure_(text, pixelSize);
    const TTextExtent measured{extent[0].as<int>(), extent[1].as<int>()};
    known_.emplace(std::move(key), measured);
    return measured;
}

val DrawListValue(TDrawList list, const TFramePlan& plan, const TTextMeasurer& measurer) {
    val commands = val::array();
    // The list is taken by value and moved on, so a caller that passes an lvalue keeps its own
    // copy intact. Commands are pushed in the order PlacedDrawList gives them.
    for (const TDrawCommand& command : PlacedDrawList(std::move(list), plan, measurer)) {
        val value = std::visit([&](const auto& shape) { return Shape(shape); }, command.Shape);
        // The layer belongs to the command, not to its shape, so it is added here, after the
        // overload has built the object.
        value.set("layer", LayerName(command.Layer));
        commands.call<void>("push", value);
    }
    return commands;
}

val FramePlanValue(const TFramePlan& plan, const TTextMeasurer& measurer) {
    val result = val::object();
    result.set("width", plan.Width);
    result.set("height", plan.Height);
    result.set("hasPacket", plan.HasPacket);
    result.set("measurementLine", plan.MeasurementLine);
    result.set("commands", DrawListValue(FrameDrawList(plan), plan, measurer));
    return result;
}

val KickArrowValue(const TKickArrow& arrow, int width, int pixelSize, const TTextMeasurer& measurer) {
    val result = val::object();
    result.set("fromColumn", arrow.FromColumn);
    result.set("row", arrow.Row);
    result.set("toColumn", arrow.ToColumn);
    result.set("headLength", arrow.HeadLength);
    result.set("headHalfWidth", arrow.HeadHalfWidth);
    // The colour is the shared MeanPositionColour, not a property of the arrow.
    result.set("colour", Css(MeanPositionColour));
    // Goes straight to Shape, not through DrawListValue, so the label has no "layer" field.
    result.set("label", Shape(PlacedKickArrowText(arrow, width, pixelSize, measurer)));
    return result;
}

namespace {

val Doubles(const std::vector<double>& values) {
    static const val Float64Array = val::global("Float64Array");
    // The same copy out of module memory as in Copied, but in 64-bit floats, so chart values lose
    // no precision.
    return Float64Array.new_(emscripten::typed_memory_view(values.size(), values.data()));
}

const char* LookName(TSeriesLook look) {
    switch (look) {
    case TSeriesLook::Line: return "line";
    case TSeriesLook::Dashed: return "dashed";
    case TSeriesLook::Earlier: return "earlier";
    case TSeriesLook::Mark: return "mark";
    case TSeriesLook::Bars: return "bars";
    case TSeriesLook::Points: return "points";
    }
    return "line";
}

val ChartAxisValue(const TChartAxis& axis) {
    val result = val::object();
    result.set("title", axis.Title);
    result.set("low", axis.Ticks.Low);
    result.set("high", axis.Ticks.High);
    result.set("interval", axis.Ticks.Interval);
    result.set("decimals", axis.Ticks.Decimals);
    result.set("log", axis.Log);
    // The tick positions are worked out here by AxisTickValues, so the page needn't derive them
    // from low, high, interval and log.
    result.set("ticks", Doubles(AxisTickValues(axis)));
    return result;
}

val Strings(const std::vector<std::string>& texts) {
    val result = val::array();
    for (const std::string& text : texts)
        result.call<void>("push", text);
    return result;
}

}  // namespace

val ChartPlanValue(const TChartPlan& chart) {
    val result = val::object();
    result.set("name", chart.Name);
    result.set("title", chart.Title);
    result.set("fileStem", chart.FileStem);
    result.set("description", chart.Description);
    result.set("x", ChartAxisValue(chart.X));
    result.set("y", ChartAxisValue(chart.Y));
    val series = val::array();
    for (const TChartSeries& s : chart.Series) {
        val one = val::object();
        one.set("name", s.Name);
        one.set("look", std::string(LookName(s.Look)));
        one.set("colour", Css(s.Colour));
        one.set("inLegend", s.InLegend);
        // X and Y travel as two arrays, each as long as its own vector; point i is x[i] with y[i].
        one.set("x", Doubles(s.X));
        one.set("y", Doubles(s.Y));
        one.set("barWidth", s.BarWidth);
        one.set("barOffset", s.BarOffset);
        series.call<void>("push", one);
    }
    result.set("series", series);
    return result;
}

val ReadoutPlanValue(const TReadoutPlan& plan) {
    // One converter for both lists, so state and drawn rows always have the same fields. A list
    // without rows becomes an empty array.
    const auto rows = [](const std::vector<TReadoutPlanRow>& planned) {
        val list = val::array();
        for (const TReadoutPlanRow& row : planned) {
            val one = val::object();
            one.set("key", row.Key);
            one.set("caption", row.Caption);
            one.set("spoken", row.Spoken);
            one.set("si", row.Si);
            one.set("siUnit", row.SiUnit);
            one.set("value", row.Value);
            one.set("unit", row.Unit);
            one.set("spokenValue", row.SpokenValue);
            list.call<void>("push", one);
        }
        return list;
    };
    val result = val::object();
    result.set("hasPacket", plan.HasPacket);
    result.set("state", rows(plan.State));
    result.set("drawn", rows(plan.Drawn));
    result.set("shareText", plan.ShareText);
    result.set("shareSentence", plan.ShareSentence);
    result.set("clipboard", plan.Clipboard);
    return result;
}

val ChartTableValue(const TChartTable& table) {
    val result = val::object();
    result.set("columns", Strings(table.Columns));
    val rows = val::array();
    // Each row becomes an array of its own, with its cells in the order of the vector and as many
    // as the row holds.
    for (const std::vector<std::string>& row : table.Rows)
        rows.call<void>("push", Strings(row));
    result.set("rows", rows);
    return result;
}
