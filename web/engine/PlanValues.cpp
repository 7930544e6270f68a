#include "PlanValues.h"

#include <cstdint>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// A copy in a JavaScript array of its own, so it outlives the module's memory.
val Copied(const std::vector<int32_t>& values) {
    static const val Int32Array = val::global("Int32Array");
    return Int32Array.new_(emscripten::typed_memory_view(values.size(), values.data()));
}

std::string Css(TRgb colour) {
    return "rgb(" + std::to_string(colour.Red) + ", " + std::to_string(colour.Green) + ", " +
           std::to_string(colour.Blue) + ")";
}

// A channel of 0 … 1 as the desktop's painter turns it into a byte: stored in
// 16 bits rounded from the float, then read back as 8 bits with rounding.
uint32_t ChannelByte(float channel) {
    const float clamped = channel < 0.0f ? 0.0f : channel > 1.0f ? 1.0f : channel;
    const auto wide = static_cast<uint32_t>(clamped * 65535.0f + 0.5f);
    return (wide - (wide >> 8) + 0x80) >> 8;
}

// 0xRRGGBB
int32_t Packed(TRgbFraction colour) {
    return static_cast<int32_t>(ChannelByte(colour.Red) << 16 | ChannelByte(colour.Green) << 8 |
                                ChannelByte(colour.Blue));
}

template <class T, class Convert>
val Optional(const std::optional<T>& part, Convert&& convert) {
    return part ? convert(*part) : val::null();
}

val CurveLegendValue(const TCurveLegend& legend) {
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
    for (const TRgbFraction& colour : legend.Strip)
        strip.push_back(Packed(colour));
    result.set("strip", Copied(strip));
    return result;
}

// Per column: column, top, bottom (exclusive), 0xRRGGBB.
val PhaseColumnsValue(const std::vector<TPhaseColumn>& columns) {
    std::vector<int32_t> values;
    values.reserve(4 * columns.size());
    for (const TPhaseColumn& fill : columns) {
        values.push_back(fill.Column);
        values.push_back(fill.Top);
        values.push_back(fill.Bottom);
        values.push_back(Packed(fill.Colour));
    }
    return Copied(values);
}

val SpreadBandValue(const TSpreadBand& band) {
    val result = val::object();
    result.set("left", band.Left);
    result.set("right", band.Right);
    result.set("bottom", band.Bottom);
    result.set("height", band.Height);
    result.set("meanColumn", band.MeanColumn);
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

val EnergyLevelsValue(const std::vector<TLevelLine>& levels) {
    std::vector<int32_t> values;
    values.reserve(3 * levels.size());
    for (const TLevelLine& level : levels) {
        values.push_back(level.Left);
        values.push_back(level.Right);
        values.push_back(level.Row);
    }
    return Copied(values);
}

val AxisValue(const TAxis& axis) {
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
    std::vector<int32_t> points;
    points.reserve(2 * line.Points.size());
    for (const TPoint& point : line.Points) {
        points.push_back(point.X);
        points.push_back(point.Y);
    }
    val result = val::object();
    result.set("points", Copied(points));
    result.set("colour", Css(line.Colour));
    result.set("width", line.Width);
    result.set("dotted", line.Style == TLineStyle::Dot);
    return result;
}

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
    result.set("phaseColumns", PhaseColumnsValue(plan.PhaseColumns));
    result.set("phaseLegend", Optional(plan.PhaseLegend, PhaseLegendValue));
    result.set("brightPotential", Optional(plan.BrightPotential, PolylineValue));
    result.set("spreadBand", Optional(plan.SpreadBand, SpreadBandValue));
    result.set("classicalDisc", Optional(plan.ClassicalDisc, DiscValue));
    result.set("timeReadout", plan.TimeReadout);
    result.set("measurementLine", plan.MeasurementLine);
    result.set("axis", Optional(plan.Axis, AxisValue));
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
    result.set("colour", Css(MeanPositionColour));
    return result;
}
