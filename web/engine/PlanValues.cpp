/*
 * Turns the plan structs into plain JavaScript objects through embind's val. FramePlanValue drives
 * the conversion: scalars and strings are set directly, optional parts pass through Optional with
 * the converter for their type, and lists of whole-number records go through Flattened, which ends
 * in Copied. Colours leave in two forms: CSS text for single colours, and packed integers where
 * many sit in one typed array. PolylineValue and KickArrowValue can also be called on their own.
 * The only state kept between calls is the cached Int32Array constructor in Copied.
 */
#include "PlanValues.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// A copy in a JavaScript array of its own, so it outlives the module's memory.
val Copied(const std::vector<int32_t>& values) {
    // Looked up on the first call and then kept, so later conversions skip the global lookup.
    static const val Int32Array = val::global("Int32Array");
    // typed_memory_view only points into WebAssembly memory. Constructing an Int32Array from it
    // copies the elements, and that has to happen here, while the vector is still alive. An empty
    // vector gives an array of length zero.
    return Int32Array.new_(emscripten::typed_memory_view(values.size(), values.data()));
}

// Each item's fields one after another, in one typed array.
template <class Item, class Fields>
val Flattened(const std::vector<Item>& items, Fields&& fields) {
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
    // Clamping first keeps the scaled value within 0 … 65535, so the cast to unsigned never sees a
    // negative number.
    const float clamped = channel < 0.0f ? 0.0f : channel > 1.0f ? 1.0f : channel;
    const auto wide = static_cast<uint32_t>(clamped * 65535.0f + 0.5f);
    // Taking off the high byte before adding the rounding half keeps the top of the range in a
    // byte: 65535 - 255 + 128 = 65408, which shifts down to 255. Without the subtraction, 65663
    // would shift to 256 and spill into the neighbouring channel in Packed. A channel of 0.5
    // becomes 32768 and then 128.
    return (wide - (wide >> 8) + 0x80) >> 8;
}

// 0xRRGGBB
int32_t Packed(TRgbFraction colour) {
    // Each channel fits in 8 bits, so the three never overlap and the result stays positive in an
    // int32_t. Full red with no green or blue gives 0xFF0000.
    return static_cast<int32_t>(ChannelByte(colour.Red) << 16 | ChannelByte(colour.Green) << 8 |
                                ChannelByte(colour.Blue));
}

// The converter runs only when the part is present, so converters can take a plain reference and
// need no check for absence.
template <class T, class Convert>
val Optional(const std::optional<T>& part, Convert&& convert) {
    return part ? convert(*part) : val::null();
}

val CurveLegendValue(const TCurveLegend& legend) {
    // A plain array of objects, because each line pairs text with a colour and so can't go in an
    // Int32Array. The order of the legend's lines is kept.
    val lines = val::array();
    for (const auto& [text, colour] : legend.Lines) {
        val line = val::object();
        line.set("text", text);
        line.set("colour", Css(colour));
        lines.call<void>("push", line);
    }
    return lines;
}

val PhaseLegendValue(const TPhaseLegend& legend) {
    val result = val::object();
    result.set("title", legend.Title);
    result.set("low", legend.Low);
    result.set("high", legend.High);
    result.set("colour", Css(LabelColour));
    std::vector<int32_t> strip;
    // One packed integer per strip entry, in the strip's order, so an entry's index is also its
    // position in the typed array.
    for (const TRgbFraction& colour : legend.Strip)
        strip.push_back(Packed(colour));
    result.set("strip", Copied(strip));
    return result;
}

// Per column: column, top, bottom (exclusive), 0xRRGGBB.
val PhaseColumnsValue(const std::vector<TPhaseColumn>& columns) {
    return Flattened(columns, [](const TPhaseColumn& fill) {
        // The order here is the layout the JavaScript reader relies on, so a change must be made
        // on both sides. The braces also make the compiler reject a field that would narrow to
        // int32_t.
        return std::array<int32_t, 4>{fill.Column, fill.Top, fill.Bottom, Packed(fill.Colour)};
    });
}

val SpreadBandValue(const TSpreadBand& band) {
    val result = val::object();
    result.set("left", band.Left);
    result.set("right", band.Right);
    result.set("bottom", band.Bottom);
    result.set("height", band.Height);
    result.set("meanColumn", band.MeanColumn);
    // Both colours are shared constants rather than fields of the band; they travel with it so
    // that the drawing side needs no colour table of its own.
    result.set("bandColour", Css(SpreadBandColour));
    result.set("meanColour", Css(MeanPositionColour));
    return result;
}

val DiscValue(const TDisc& disc) {
    val result = val::object();
    result.set("column", disc.Column);
    result.set("row", disc.Row);
    result.set("radius", disc.Radius);
    result.set("halfWidths", Copied(disc.HalfWidths));
    result.set("colour", Css(ClassicalParticleColour));
    return result;
}

val LevelLineValue(const TLevelLine& line) {
    val result = val::object();
    result.set("left", line.Left);
    result.set("right", line.Right);
    result.set("row", line.Row);
    return result;
}

// Per level: left, right, row.
val EnergyLevelsValue(const std::vector<TLevelLine>& levels) {
    return Flattened(levels, [](const TLevelLine& level) {
        // Three numbers per level, so level n starts at index 3n. LevelLineValue sends the same
        // three fields as a named object for a single line.
        return std::array<int32_t, 3>{level.Left, level.Right, level.Row};
    });
}

val AxisValue(const TAxis& axis) {
    // Ticks stay objects because their labels must travel beside the column numbers.
    val ticks = val::array();
    for (const TAxisTick& tick : axis.Ticks) {
        val value = val::object();
        value.set("column", tick.Column);
        value.set("label", tick.Label);
        ticks.call<void>("push", value);
    }
    val result = val::object();
    result.set("row", axis.Row);
    result.set("left", axis.Left);
    result.set("right", axis.Right);
    result.set("tickLength", axis.TickLength);
    result.set("ticks", ticks);
    return result;
}

}  // namespace

val PolylineValue(const TPolyline& line) {
    val result = val::object();
    result.set("points", Flattened(line.Points, [](const TPoint& point) { return std::array<int32_t, 2>{point.X, point.Y}; }));
    result.set("colour", Css(line.Colour));
    result.set("width", line.Width);
    // Only the Dot style gives true; every other style reaches JavaScript as false.
    result.set("dotted", line.Style == TLineStyle::Dot);
    return result;
}

// The keys are looked up by name in JavaScript, so renaming one here breaks its reader without a
// compile error. Every key is set on every call, whatever the plan holds.
val FramePlanValue(const TFramePlan& plan) {
    val result = val::object();
    result.set("width", plan.Width);
    result.set("height", plan.Height);
    result.set("hasPacket", plan.HasPacket);
    result.set("tablePending", plan.TablePending);
    result.set("prompt", plan.Prompt);
    result.set("textColour", Css(DensityColour));
    result.set("labelColour", Css(LabelColour));
    result.set("densityScale", plan.DensityScale);
    result.set("density", Optional(plan.Density, PolylineValue));
    result.set("realPart", Optional(plan.RealPart, PolylineValue));
    result.set("imaginaryPart", Optional(plan.ImaginaryPart, PolylineValue));
    result.set("curveLegend", Optional(plan.CurveLegend, CurveLegendValue));
    result.set("phaseView", plan.PhaseView);
    // A list rather than an optional part: with no columns it becomes an empty typed array, not
    // null. The same holds for energyLevels below.
    result.set("phaseColumns", PhaseColumnsValue(plan.PhaseColumns));
    result.set("phaseLegend", Optional(plan.PhaseLegend, PhaseLegendValue));
    result.set("brightPotential", Optional(plan.BrightPotential, PolylineValue));
    result.set("spreadBand", Optional(plan.SpreadBand, SpreadBandValue));
    result.set("classicalDisc", Optional(plan.ClassicalDisc, DiscValue));
    result.set("timeReadout", plan.TimeReadout);
    result.set("measurementLine", plan.MeasurementLine);
    result.set("axis", Optional(plan.Axis, AxisValue));
    // This colour and the three others taken from the palette follow the plan, while textColour
    // and labelColour are fixed constants. They are set even when the part they belong to is null.
    result.set("axisColour", Css(plan.Palette.Axis));
    result.set("energyLevels", EnergyLevelsValue(plan.EnergyLevels));
    result.set("energyLevelColour", Css(plan.Palette.EnergyLevel));
    result.set("meanEnergyLine", Optional(plan.MeanEnergyLine, LevelLineValue));
    result.set("meanEnergyColour", Css(plan.Palette.MeanEnergy));
    result.set("basisNotice", plan.BasisNotice);
    result.set("noticeColour", Css(plan.Palette.Notice));
    return result;
}

val KickArrowValue(const TKickArrow& arrow) {
    val result = val::object();
    result.set("fromColumn", arrow.FromColumn);
    result.set("row", arrow.Row);
    result.set("toColumn", arrow.ToColumn);
    result.set("headLength", arrow.HeadLength);
    result.set("headHalfWidth", arrow.HeadHalfWidth);
    result.set("text", arrow.Text);
    // The same constant as meanColour in SpreadBandValue, so the arrow and the mean position
    // marker match.
    result.set("colour", Css(MeanPositionColour));
    return result;
}
