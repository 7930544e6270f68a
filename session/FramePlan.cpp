/*
 * Turns the playing state and a snapshot of it into a plan of what one frame shows, with shapes in
 * pixels and texts ready to print, and then turns that plan into a list of draw commands.
 * PlanFrame starts from the marks of the oscillator alone, adds whatever the packet and the
 * options allow, and leaves out parts that have no sensible place. FrameDrawList reads the
 * finished plan without going back to the state, and the order of its list is the order of
 * painting. Nearly everything here is computed afresh from its arguments; the exception is the
 * horizontal axis, which PlanAxis keeps per thread between frames.
 */
#include "FramePlan.h"

#include "Eigenstates.h"
#include "FitHeight.h"
#include "Measurement.h"
#include "NumberText.h"
#include "NumericalReach.h"
#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "ScreenMapping.h"
#include "WavePacket.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <utility>

namespace {

TPolyline Curve(std::vector<TPoint> points, TRgb colour, int width, TLineStyle style) {
    return {std::move(points), colour, width, style};
}

// Samples |Ψ|² at every ColumnStep-th column and places it under the given scale. The prefetch
// reaches one step ahead, matching the stride handed to SampledPoints, so a change of one stride
// needs the same change in the other.
TPolyline DensityCurve(const SimulationState& state, const FrameSnapshot& snapshot, double densityScale,
                       TRgb colour) {
    return Curve(SampledPoints(state.AreaWidth, state.ColumnStep,
                               [&](int column) {
                                   PrefetchColumn(state, column + state.ColumnStep);
                                   return ValueToRow(state, DensityAt(state, snapshot, column), densityScale);
                               }),
                 colour, 2, TLineStyle::Solid);
}

// Heights go through EnergyScale, as do the energy levels and the classical disc, so these stay
// aligned with the parabola however the density scale is fitted.
TPolyline PotentialCurve(const SimulationState& state, TRgb colour, int width, TLineStyle style) {
    return Curve(SampledPoints(state.AreaWidth, state.ColumnStep,
                               [&](int column) {
                                   return ValueToRow(state, Potential(state, ColumnToX(state, column)), EnergyScale);
                               }),
                 colour, width, style);
}

// Fills in both wave curves and their legend. The scale may be the fitted wave scale rather than
// the density's own: PlanFrame chooses which to pass.
void PlanRealAndImaginary(TFramePlan& plan, const SimulationState& state, const FrameSnapshot& snapshot,
                          double densityScale) {
    const TRgb realColour = plan.Palette.RealPart;
    const TRgb imaginaryColour = plan.Palette.ImaginaryPart;
    // An area without height is sampled as zero columns wide instead of returning early, so both
    // polylines and the legend are set in either case.
    const int width = plan.Height > 0 ? state.AreaWidth : 0;
    // One sum over the states per column gives both parts.
    std::vector<TPoint> imaginary;
    std::vector<TPoint> real = SampledPoints(width, state.ColumnStep, [&](int column) {
        PrefetchColumn(state, column + state.ColumnStep);
        const std::complex<double> psi = PsiAt(state, snapshot, column);
        // The imaginary curve is collected as a side effect of sampling the real one. This relies
        // on the sampler calling the lambda once per point it keeps, from left to right; a skipped
        // or repeated call would put the two curves out of step.
        imaginary.push_back({column, WaveRow(state, psi.imag(), densityScale)});
        return WaveRow(state, psi.real(), densityScale);
    });
    plan.RealPart = Curve(std::move(real), realColour, 2, TLineStyle::Solid);
    plan.ImaginaryPart = Curve(std::move(imaginary), imaginaryColour, 2, TLineStyle::Solid);
    plan.CurveLegend = TCurveLegend{{{"Re Ψ", realColour}, {"Im Ψ", imaginaryColour}}};
}

// Gives each column a vertical strip from the density's height down to the bottom, coloured by arg
// Ψ, together with the colour key.
void PlanPhaseView(TFramePlan& plan, const SimulationState& state, const FrameSnapshot& snapshot,
                   double densityScale) {
    const int width = std::min(plan.Width, state.AreaWidth);
    const int height = plan.Height;
    // Returning here leaves PhaseView unset, and FrameDrawList then adds neither the fill nor the
    // second density curve.
    if (width <= 1 || height <= 0)
        return;
    plan.PhaseView = true;
    // Every column from 1 is filled, beneath the curve that samples only
    // some of them; where the density rounds to the bottom row its phase is
    // noise and is not shown.
    for (int column = 1; column < width; ++column) {
        const std::complex<double> psi = PsiAt(state, snapshot, column);
        // Rows grow downwards, so a peak too high for the area gives a negative row; the strip
        // then starts at row 0.
        const int top = std::max(0, ValueToRow(state, std::norm(psi), densityScale));
        const int bottom = std::min(state.BaseY, height - 1);
        if (top >= bottom)
            continue;
        plan.PhaseColumns.push_back({column, top, bottom, PhaseColour(std::arg(psi))});
    }
    constexpr int StripWidth = 64;  // px
    TPhaseLegend legend{"arg Ψ", "−π", "π", {}};
    // Colours are taken at the middle of each strip cell: the first of the 64 stands for −π + π/64
    // and the last for π − π/64. Sampling the ends themselves would show one colour twice, since
    // −π and π are the same phase.
    for (int i = 0; i < StripWidth; ++i)
        legend.Strip.push_back(PhaseColour(-std::numbers::pi + 2.0 * std::numbers::pi * (i + 0.5) / StripWidth));
    plan.PhaseLegend = std::move(legend);
}

// Marks ⟨x⟩ and one standard deviation to each side of it as columns. The ends may lie outside the
// area, as ColumnOfX limits them only to a million columns either way.
std::optional<TSpreadBand> PlanSpreadBand(const TFramePlan& plan, const SimulationState& state,
                                          const FrameSnapshot& snapshot) {
    if (state.PixelsPerUnit <= 0.0 || plan.Width <= 1 || plan.Height <= 1)
        return std::nullopt;
    // Taken from the snapshot's amplitudes, not from state.Coefficients, so the band moves and
    // breathes with the time of the frame.
    const StateObservables observables = ObservablesOf(snapshot.Amplitudes(), state.Mass, state.SpringConstant);
    // With nothing held by the basis there is no distribution to take a mean or a spread of.
    if (observables.BasisShare <= 0.0)
        return std::nullopt;
    TSpreadBand band;
    band.Bottom = plan.Height - 1;
    band.Left = ColumnOfX(state, observables.XMean - observables.XSd);
    band.Right = ColumnOfX(state, observables.XMean + observables.XSd);
    band.Height = 4;
    band.MeanColumn = ColumnOfX(state, observables.XMean);
    return band;
}

// Places a classical particle, released with the packet's mean position and momentum, on the
// potential curve at the snapshot's time.
std::optional<TDisc> PlanClassicalDisc(const TFramePlan& plan, const SimulationState& state,
                                       const FrameSnapshot& snapshot) {
    if (state.PixelsPerUnit <= 0.0 || plan.Width <= 1 || plan.Height <= 1)
        return std::nullopt;
    const double x = ClassicalPositionAt(state, snapshot.SimTime);
    TDisc disc;
    disc.Radius = 4;  // px
    disc.Column = ColumnOfX(state, x);
    disc.Row = ValueToRow(state, Potential(state, x), EnergyScale);
    // Whole at the edges: near the middle the parabola's bottom row would
    // cut the disc in half, and a particle at the sides stays in sight.
    const auto inside = [](int at, int radius, int size) {
        // Pulls a centre that lies inside the area far enough in to show the whole disc: with
        // radius 4 and 800 columns, column 2 becomes 4 and 799 becomes 795. A centre outside stays
        // outside. The size test also keeps std::clamp's bounds in order: 9 columns leave just
        // column 4, while 8 would ask for a lower bound of 4 and an upper one of 3.
        return at < 0 || at >= size || size <= 2 * radius ? at : std::clamp(at, radius, size - 1 - radius);
    };
    disc.Column = inside(disc.Column, disc.Radius, plan.Width);
    disc.Row = inside(disc.Row, disc.Radius, plan.Height);
    // One half width per row, from the top of the disc to its bottom. Radius 4 gives 0, 2, 3, 3,
    // 4, 3, 3, 2, 0; the added 0.5 fills out the rounded outline a little before the fraction is
    // cut off.
    for (int dy = -disc.Radius; dy <= disc.Radius; ++dy)
        disc.HalfWidths.push_back(static_cast<int>(std::sqrt(disc.Radius * disc.Radius - dy * dy + 0.5)));
    return disc;
}

// The same parabola as PlanPotential's, but solid and two pixels wide, and painted over the curves
// by FrameDrawList.
std::optional<TPolyline> PlanBrightPotential(const TFramePlan& plan, const SimulationState& state) {
    if (state.PixelsPerUnit <= 0.0 || plan.Height <= 0)
        return std::nullopt;
    return PotentialCurve(state, plan.Palette.BrightPotential, 2, TLineStyle::Solid);
}

// The sRGB transfer curve: a straight piece near black and a power law above it. The clamp is what
// clips a colour to the gamut, one component at a time, so a colour far outside it can change hue.
double LinearToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// CIE L*a*b* (D65 white) to sRGB, clipped to the gamut.
TRgbFraction FromLab(double l, double a, double b) {
    // Undoes the cube root of L*a*b*, with a straight piece for dark values. Both pieces give
    // (6/29)³ at t = 6/29, so colours run on without a jump there.
    const auto inverse = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3.0 * 36.0 / 841.0 * (t - 4.0 / 29.0); };
    const double fy = (l + 16.0) / 116.0;
    const double x = 0.95047 * inverse(fy + a / 500.0);
    const double y = 1.00000 * inverse(fy);
    const double z = 1.08883 * inverse(fy - b / 200.0);
    // The matrix leads from XYZ to linear RGB, so the transfer curve has to be applied afterwards
    // and not before.
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double bl = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return {static_cast<float>(LinearToSrgb(r)), static_cast<float>(LinearToSrgb(g)),
            static_cast<float>(LinearToSrgb(bl))};
}

}  // namespace

namespace {

// Both axes take their unit from here, so lengths and densities per length are read in the same
// unit. Without natural lengths it is the default TLengthUnit.
TLengthUnit AxisUnit(const SimulationState& state, const TOverlayOptions& options) {
    return options.NaturalLengths ? TLengthUnit{ScalesOf(state.Mass, state.SpringConstant).Length, "ℓ"}
                                  : TLengthUnit{};
}

}  // namespace

// Plans what depends on the oscillator and the area but on no packet. PlanFrame builds on the
// result, so the size and palette set here also serve the later steps.
TFramePlan PlanOscillatorMarks(const SimulationState& state, const TOverlayOptions& options,
                               const TFramePalette& palette) {
    TFramePlan plan;
    plan.Width = state.AreaWidth;
    plan.Height = state.AreaHeight;
    plan.Palette = palette;
    const bool drawable = state.PixelsPerUnit > 0.0 && plan.Width > 1 && plan.Height > 0;
    if (options.Axes && drawable)
        plan.Axis = PlanAxis(state, AxisUnit(state, options));
    if (options.EnergyLadder && drawable)
        plan.EnergyLevels = PlanEnergyLevels(state);
    return plan;
}

// Works in stages: marks, then the cases that must stop early, then the curves, then the overlays.
// Title, Look and DensityBefore are not set here; a caller that wants them fills them in before
// FrameDrawList reads the plan.
TFramePlan PlanFrame(const SimulationState& state, const FrameSnapshot& snapshot, TDensityView view,
                     const TOverlayOptions& options, double densityScale, const std::string& measurementLine,
                     const TFramePalette& palette) {
    // The axis and the levels belong to the oscillator and the area, so they
    // show before any packet too.
    TFramePlan plan = PlanOscillatorMarks(state, options, palette);
    plan.DensityScale = densityScale;
    plan.HasPacket = state.PacketReady;
    const bool drawable = state.PixelsPerUnit > 0.0 && plan.Width > 1 && plan.Height > 0;
    // Without a packet the snapshot has nothing to show, so the plan is finished before anything
    // reads it.
    if (!state.PacketReady) {
        plan.Prompt = PromptText();
        if (options.BrightPotential)
            plan.BrightPotential = PlanBrightPotential(plan, state);
        plan.MeasurementLine = measurementLine;
        return plan;
    }
    if (!EigenTableIsCurrent(state)) {
        // A table cut short: nothing is read from columns it does not have.
        plan.TablePending = true;
        return plan;
    }
    // The share is that of the stored coefficients, so the notice tells how well the packet was
    // expanded and does not depend on the snapshot.
    if (const double share = BasisShare(state.Coefficients); share < WellHeldShare)
        plan.BasisNotice = BasisNoticeText(share, state.Coefficients.States());
    // Unlike the ladder, the line at ⟨E⟩ needs amplitudes, which is why it is planned here and not
    // among the oscillator's marks.
    if (options.EnergyLadder && drawable) {
        const StateObservables observables =
            ObservablesOf(snapshot.Amplitudes(), state.Mass, state.SpringConstant);
        if (observables.BasisShare > 0.0)
            plan.MeanEnergyLine = PlanEnergyLine(state, observables.Energy);
    }
    // Hiding the density also hides its axis and the chosen view, since all of them show the wave
    // function; the overlays below are still planned.
    if (!options.HideDensity) {
        plan.Density = DensityCurve(state, snapshot, densityScale, palette.Density);
        if (plan.Axis)
            plan.DensityAxis = PlanDensityAxis(state, densityScale, AxisUnit(state, options));
        switch (view) {
        case TDensityView::Density: break;
        case TDensityView::RealImaginary:
            // Under a fitted height the density scale may be very small or very large, and Ψ grows
            // only as the square root of the density, so its parts need a scale of their own to
            // stay in sight.
            PlanRealAndImaginary(plan, state, snapshot,
                                 options.FitHeight ? FittedWaveScale(state, densityScale) : densityScale);
            break;
        case TDensityView::Phase: PlanPhaseView(plan, state, snapshot, densityScale); break;
        }
    }
    if (options.BrightPotential)
        plan.BrightPotential = PlanBrightPotential(plan, state);
    if (options.ExpectedPosition)
        plan.SpreadBand = PlanSpreadBand(plan, state, snapshot);
    if (options.ClassicalParticle)
        plan.ClassicalDisc = PlanClassicalDisc(plan, state, snapshot);
    if (options.TimeReadout && plan.Width > 0 && plan.Height > 0)
        plan.TimeReadout = TimeReadoutText(snapshot.SimTime, state.Mass, state.SpringConstant);
    plan.MeasurementLine = measurementLine;
    return plan;
}

// Plans the faint curve of the density before a collapse. The two curves can be compared only if
// the caller passes the same densityScale as for the frame they share.
TPolyline PlanDensityBefore(const SimulationState& state, const FrameSnapshot& before, double densityScale,
                            const TFramePalette& palette) {
    TPolyline curve = DensityCurve(state, before, densityScale, palette.DensityBefore);
    curve.Width = 1;
    return curve;
}

TPolyline PlanPotential(const SimulationState& state, const TFramePalette& palette) {
    return PotentialCurve(state, palette.Potential, 1, TLineStyle::Dot);
}

// A horizontal line at the energy, spanning the classically allowed stretch. No line results for
// an energy above the top row, and the test written as !(energy >= 0.0) turns away NaN along with
// negative values.
std::optional<TLevelLine> PlanEnergyLine(const SimulationState& state, double energy) {
    if (state.PixelsPerUnit <= 0.0 || state.AreaWidth < 1 || !(energy >= 0.0) || !(state.SpringConstant > 0.0))
        return std::nullopt;
    const int row = ValueToRow(state, energy, EnergyScale);
    if (row < 0)
        return std::nullopt;
    // With k = 4 N/m and E = 2 J the turning points lie at ±1 m, where the line meets the
    // parabola.
    const double turningPoint = std::sqrt(2.0 * energy / state.SpringConstant);  // m: where ½kx² = E
    const int lastColumn = state.AreaWidth - 1;
    // A level wider than the area ends at its edges, so the labels placed from these columns start
    // inside it.
    return TLevelLine{std::clamp(ColumnOfX(state, -turningPoint), 0, lastColumn),
                      std::clamp(ColumnOfX(state, turningPoint), 0, lastColumn), row};
}

// The position in the returned vector is the quantum number n, and AddGround numbers its labels by
// it. Skipping a level instead of stopping would shift every later label.
std::vector<TLevelLine> PlanEnergyLevels(const SimulationState& state) {
    std::vector<TLevelLine> levels;
    for (int n = 0; n < state.States; ++n) {
        const std::optional<TLevelLine> line =
            PlanEnergyLine(state, EnergyOfLevel(n, state.Mass, state.SpringConstant));
        // Energies rise with n, so once a level is above the area all further ones are too. An
        // oscillator or scale that allows no line fails at n = 0 and gives an empty ladder.
        if (!line)
            break;
        levels.push_back(*line);
    }
    return levels;
}

// Ticks for the density, in units of one over the chosen length, or nothing when the scale leaves
// no usable spacing or no tick fits.
std::optional<TDensityAxis> PlanDensityAxis(const SimulationState& state, double densityScale,
                                            const TLengthUnit& unit) {
    // Rows per unit of density: a density d stands d · PixelsPerUnit / scale
    // rows above the bottom row, and d per length ℓ is d ℓ per metre.
    const double rowsPerUnit = state.PixelsPerUnit / (densityScale * unit.Metres);
    // Also catches a densityScale of zero or NaN, which would otherwise reach the logarithm in
    // NiceStep.
    if (!(rowsPerUnit > 0.0) || !std::isfinite(rowsPerUnit) || state.BaseY < 2 || state.AreaWidth < 2)
        return std::nullopt;
    // Room for a label's height and a gap between two ticks.
    constexpr double LeastTickSpacing = 48.0;  // px
    // At 100 rows per unit the least step is 0.48, which becomes 0.5: ticks stand 50 rows apart
    // and need one decimal.
    const double step = NiceStep(LeastTickSpacing / rowsPerUnit);
    // Just enough decimals to tell the steps apart. The small addition guards exact powers of ten:
    // a logarithm of 0.01 that came out slightly below −2 would otherwise ask for three decimals.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    TDensityAxis axis;
    axis.Column = 0;
    axis.Top = 0;
    axis.Bottom = state.BaseY;
    axis.Caption = "|Ψ|²";
    // Starts at 1, so zero gets no tick.
    for (long k = 1;; ++k) {
        const double value = static_cast<double>(k) * step;
        // On the row the density curve puts that value.
        const int row = ValueToRow(state, value / unit.Metres, densityScale);
        // The top of the area normally ends the loop; the limit on k makes sure it ends even if
        // the rows do not climb.
        if (row < 0 || k > 1000)
            break;
        axis.Ticks.push_back({row, FixedText(value, decimals) + " " + unit.Symbol + "⁻¹", value});
    }
    if (axis.Ticks.empty())
        return std::nullopt;
    return axis;
}

// The smallest of 1, 2 or 5 times a power of ten that is not below `least`: 0.48 gives 0.5, and 6
// gives 10. It needs a positive, finite argument, because it takes the logarithm.
double NiceStep(double least) {
    const double decade = std::pow(10.0, std::floor(std::log10(least)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * decade >= least)
            return factor * decade;
    return 10.0 * decade;
}

namespace {

// Builds the position axis anew; PlanAxis decides when that is needed. An area too narrow, or
// without a scale, gets the line but no ticks.
TAxis AxisOf(const SimulationState& state, const TLengthUnit& unit) {
    TAxis axis;
    axis.Row = state.BaseY;
    axis.Left = 0;
    axis.Right = state.AreaWidth - 1;
    if (state.PixelsPerUnit <= 0.0 || state.AreaWidth < 2)
        return axis;
    // Room for a label such as "−0.25 m" between two ticks.
    constexpr double LeastTickSpacing = 64.0;  // px
    const double step = NiceStep(LeastTickSpacing / (state.PixelsPerUnit * unit.Metres));  // units
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    const double left = ColumnToX(state, axis.Left) / unit.Metres;
    const double right = ColumnToX(state, axis.Right) / unit.Metres;
    // Ticks are whole multiples of the step, from the first to the last inside the area. The
    // tolerance saves a tick lying right on an edge: a left end computed as −4.9999999999 steps
    // still starts at −5, where a bare ceil would give −4.
    const long first = std::lround(std::ceil(left / step - 1e-9));
    const long last = std::lround(std::floor(right / step + 1e-9));
    for (long k = first; k <= last; ++k) {
        // Multiplied out from k rather than summed, so rounding errors do not build up along the
        // axis.
        const double value = static_cast<double>(k) * step;
        // The sign is put on separately, so that it is a true minus sign and not a hyphen, and
        // zero reads "0" without decimals.
        std::string label = k == 0 ? "0" : FixedText(std::abs(value), decimals);
        if (k < 0)
            label = "−" + label;
        axis.Ticks.push_back({ColumnOfX(state, value * unit.Metres), label + " " + unit.Symbol, value});
    }
    return axis;
}

}  // namespace

TAxis PlanAxis(const SimulationState& state, const TLengthUnit& unit) {
    // The axis follows the area and its scale alone, while every frame asks
    // for it: the last one is kept, per thread, with what it was made from.
    struct TMadeFrom {
        // Holds what AxisOf depends on, the origin included, which enters through the mapping
        // between columns and positions. If AxisOf comes to use another input it must be added
        // here, or an outdated axis would be returned.
        int32_t BaseY, AreaWidth, OriginX;
        double PixelsPerUnit, Metres;
        std::string Symbol;
        bool operator==(const TMadeFrom&) const = default;
    };
    // One axis per thread needs no lock. Calls that alternate between two areas or units on the
    // same thread rebuild it each time.
    thread_local std::optional<std::pair<TMadeFrom, TAxis>> last;
    TMadeFrom from{state.BaseY, state.AreaWidth, state.OriginX, state.PixelsPerUnit, unit.Metres, unit.Symbol};
    if (!last || !(last->first == from))
        last.emplace(std::move(from), AxisOf(state, unit));
    return last->second;
}

// The share as a percentage, rounded when the basis holds the packet well and cut down otherwise:
// 0.9876 reads 98, 0.0057 reads 0.5 and 0.0004 reads "less than 0.1". NaN counts as nothing held.
std::string BasisSharePercentText(double share) {
    const double percent = std::isfinite(share) ? 100.0 * std::max(0.0, share) : 0.0;
    if (share >= WellHeldShare)
        return FixedText(std::round(percent), 0);
    // Floored: a share under 0.99 never reads as 99 % or 100 %.
    if (percent >= 1.0)
        return FixedText(std::floor(percent), 0);
    if (percent >= 0.1)
        return FixedText(std::floor(percent * 10.0) / 10.0, 1);
    return "less than 0.1";
}

std::string BasisNoticeText(double share, int states) {
    // A no-break space keeps the number and its % on one line.
    return "The " + std::to_string(states) + " states hold " + BasisSharePercentText(share) + "\u00a0% of this packet";
}

// Only the press row is taken, so the arrow stays horizontal however the pointer strays up or down
// during the drag.
TKickArrow PlanKickArrow(int pressColumn, int pressRow, int column, double velocity) {
    TKickArrow arrow;
    arrow.FromColumn = pressColumn;
    arrow.Row = pressRow;
    arrow.ToColumn = column;
    arrow.Text = "v = " + FixedText(velocity, 2) + " m/s";
    return arrow;
}

// Draws the packet from InitialDensity at each position, so no snapshot is needed. It uses the
// fixed DensityScale, not a fitted one, and the curve keeps its scale while the packet is being
// shaped.
TPolyline PlanPreviewCurve(const SimulationState& state) {
    return Curve(SampledPoints(state.AreaWidth, state.ColumnStep,
                               [&](int column) {
                                   return ValueToRow(state, InitialDensity(state, ColumnToX(state, column)),
                                                     DensityScale);
                               }),
                 DensityColour, 2, TLineStyle::Solid);
}

int WaveRow(const SimulationState& state, double psi, double densityScale) {
    // Value 0 lies at mid-height; one m^-1/2 spans as many pixels as one
    // m^-1 of density, so √(peak density) stands as high as the peak would.
    const int shift = state.BaseY - state.AreaHeight / 2;
    // With BaseY 399 and a height of 400 the shift is 199, so zero, which the density has on row
    // 399, lands on row 200.
    return ValueToRow(state, psi, densityScale) - shift;
}

TRgbFraction PhaseColour(double phase) {
    // An ellipse in CIE L*a*b*: lightness follows sin φ, the yellow–blue axis
    // b* follows cos φ, and the red–green axis a* mixes both. Phase 0 is
    // ochre, π/2 light mint, π azure, −π/2 dark raspberry. Protanopes and
    // deuteranopes lose most of a* but keep b* and L*; tritanopes lose b* but
    // keep a* and L*. Each still sees a closed loop, so no two phases a
    // quarter turn apart look alike, and every colour is light enough to read
    // on black (L* >= 42).
    const double c = std::cos(phase);
    const double s = std::sin(phase);
    // Phase 0 gives (62, 20, 55), π/2 gives (82, −35, 0), π gives (62, −20, −55) and −π/2 gives
    // (42, 35, 0). Sine and cosine close the loop, so no seam shows where arg Ψ jumps from π to
    // −π.
    return FromLab(62.0 + 20.0 * s, 20.0 * c - 35.0 * s, 55.0 * c);
}

int ColumnOfX(const SimulationState& state, double x) {
    // Far-off positions stay far off rather than wrapping into the area.
    const double column = std::clamp(state.OriginX + x * state.PixelsPerUnit, -1e6, 1e6);
    // The limit comes before the rounding because a column of a million still fits an int, while
    // an unlimited one might not.
    return static_cast<int>(std::lround(column));
}

// Starts from the means of state.Coefficients and solves the motion for simTime directly, so no
// error gathers from frame to frame. The time therefore has to count from the moment those
// coefficients describe.
double ClassicalPositionAt(const SimulationState& state, double simTime) {
    const StateObservables released = ObservablesOf(state.Coefficients, state.Mass, state.SpringConstant);
    return ClassicalAt(released.XMean, released.PMean, state.Mass, state.SpringConstant, simTime).Position;
}

std::string TimeReadoutText(double simTime, double mass, double springConstant) {
    const double period = ScalesOf(mass, springConstant).Period;
    return "t = " + FixedText(simTime, 3) + " s (" + FixedText(simTime / period, 3) + " T)";
}

std::string PromptText() {
    return "Use mouse to create an initial guassian probability density function here!";
}

// ---- The draw list

namespace {

// The two builders differ in the last flag, which CurveCommand sets. It is used for the sampled
// wave curves and the phase fill; the marks, the bright potential and the shaping preview go
// through Command.
TDrawCommand Command(TDrawLayer layer, auto shape) { return {layer, std::move(shape), false}; }
TDrawCommand CurveCommand(auto shape) { return {TDrawLayer::Frame, std::move(shape), true}; }

TLinesCommand LevelLines(const std::vector<TLevelLine>& levels, TRgb colour, int width) {
    TLinesCommand lines{{}, colour, width, TLineStyle::Solid};
    for (const TLevelLine& level : levels)
        lines.Lines.push_back({{level.Left, level.Row}, {level.Right, level.Row}});
    return lines;
}

// The ladder's levels, ⟨E⟩ over them, and the levels' labels if the look asks for them.
void AddGround(TDrawList& list, const TFramePlan& plan) {
    const TDrawLayer ground = TDrawLayer::Ground;
    if (!plan.EnergyLevels.empty())
        list.push_back(Command(ground, LevelLines(plan.EnergyLevels, plan.Palette.EnergyLevel, 1)));
    if (plan.MeanEnergyLine)
        list.push_back(Command(ground, LevelLines({*plan.MeanEnergyLine}, plan.Palette.MeanEnergy, 2)));
    if (plan.Look.NumberedLevels && !plan.EnergyLevels.empty()) {
        TTextCommand labels{TTextPlace::LevelLabels, {}, plan.Palette.Background, false};
        for (std::size_t n = 0; n < plan.EnergyLevels.size(); ++n) {
            const TLevelLine& level = plan.EnergyLevels[n];
            labels.Lines.push_back({LevelLabelText(static_cast<int>(n)), plan.Palette.Axis, TTextFit::Whole,
                                    {level.Left, level.Row, level.Right - level.Left, 0}});
        }
        list.push_back(Command(ground, std::move(labels)));
    }
}

TTextCommand Texts(TTextPlace place, const TFramePlan& plan, bool wide = true) {
    return {place, {}, plan.Palette.Background, wide};
}

// The texts over everything: the corner's first, then the axes' labels, then
// what goes where the curves leave room.
void AddTexts(TDrawList& list, const TFramePlan& plan) {
    const TFramePalette& palette = plan.Palette;
    // The corner is marked wide for a title or a time readout; a measurement line on its own does
    // not make it so.
    TTextCommand corner = Texts(TTextPlace::TopLeft, plan, !plan.Title.empty() || !plan.TimeReadout.empty());
    if (!plan.Title.empty())
        corner.Lines.push_back({plan.Title, palette.Label, TTextFit::BreakAtSemicolons, {}});
    if (!plan.TimeReadout.empty())
        corner.Lines.push_back({plan.TimeReadout, palette.Label, TTextFit::Shrink, {}});
    if (!plan.MeasurementLine.empty())
        corner.Lines.push_back({plan.MeasurementLine, palette.Density, TTextFit::BreakAtSpaces, {}});
    if (!corner.Lines.empty())
        list.push_back(Command(TDrawLayer::Frame, std::move(corner)));
    // The same condition as in FrameDrawList: labels and legends belonging to the curves must not
    // appear when the curves do not.
    const bool curves = plan.HasPacket && !plan.TablePending;
    if (plan.Axis) {
        TTextCommand labels = Texts(TTextPlace::AxisLabels, plan);
        // Each label is anchored at the upper end of its tick, TickLength above the axis.
        for (const TAxisTick& tick : plan.Axis->Ticks)
            labels.Lines.push_back({tick.Label, palette.Axis, TTextFit::Whole,
                                    {tick.Column, plan.Axis->Row - plan.Axis->TickLength, 0, 0}});
        list.push_back(Command(TDrawLayer::Frame, std::move(labels)));
    }
    if (!plan.BasisNotice.empty()) {
        TTextCommand notice = Texts(TTextPlace::BasisNotice, plan, false);
        notice.Lines.push_back({plan.BasisNotice, palette.Notice, TTextFit::BreakAtSpaces, {}});
        list.push_back(Command(TDrawLayer::Frame, std::move(notice)));
    }
    if (!curves)
        return;
    if (plan.DensityAxis) {
        const TDensityAxis& axis = *plan.DensityAxis;
        TTextCommand labels = Texts(TTextPlace::DensityLabels, plan);
        for (const TDensityTick& tick : axis.Ticks)
            labels.Lines.push_back({tick.Label, palette.Axis, TTextFit::Whole,
                                    {axis.Column + axis.TickLength, tick.Row, 0, 0}});
        if (!axis.Caption.empty())
            labels.Lines.push_back({axis.Caption, palette.Axis, TTextFit::Whole, {axis.Column + axis.TickLength, 0, 0, 0}});
        list.push_back(Command(TDrawLayer::Frame, std::move(labels)));
    }
    if (plan.CurveLegend && !plan.CurveLegend->Lines.empty()) {
        TTextCommand legend = Texts(TTextPlace::CurveLegend, plan);
        for (const auto& [text, colour] : plan.CurveLegend->Lines)
            legend.Lines.push_back({text, colour, TTextFit::Whole, {}});
        list.push_back(Command(TDrawLayer::Frame, std::move(legend)));
    }
    if (plan.PhaseLegend) {
        TTextCommand legend = Texts(TTextPlace::PhaseLegend, plan);
        // Title, low end and high end share one style and have no box, so their order is all that
        // tells them apart.
        for (const std::string* text : {&plan.PhaseLegend->Title, &plan.PhaseLegend->Low, &plan.PhaseLegend->High})
            legend.Lines.push_back({*text, palette.Label, TTextFit::Whole, {}});
        list.push_back(Command(TDrawLayer::Frame, std::move(legend)));
    }
}

}  // namespace

// The fill has to come first, or it would cover the potential.
TDrawList BackgroundDrawList(const TPolyline& potential, TRgb fill, int width, int height) {
    TDrawList list;
    list.push_back(Command(TDrawLayer::Background, TFillCommand{{0, 0, width, height}, fill}));
    list.push_back(Command(TDrawLayer::Background, potential));
    return list;
}

// Lists the commands from the bottom up: levels, curves, axes, overlays and finally the texts, so
// no line runs over a label.
TDrawList FrameDrawList(const TFramePlan& plan) {
    const TFramePalette& palette = plan.Palette;
    const TDrawLayer frame = TDrawLayer::Frame;
    TDrawList list;
    AddGround(list, plan);
    const bool curves = plan.HasPacket && !plan.TablePending;
    // There are three cases, not two: a prompt without a packet, curves with a complete table, and
    // neither of them while the table is pending.
    if (!plan.HasPacket) {
        TTextCommand prompt = Texts(TTextPlace::Centre, plan, false);
        prompt.Lines.push_back({plan.Prompt, palette.Density, TTextFit::Shrink, {}});
        list.push_back(Command(frame, std::move(prompt)));
    } else if (curves) {
        // The density just before a collapse first, faint beneath the collapsed one.
        for (const std::optional<TPolyline>* curve :
             {&plan.DensityBefore, &plan.Density, &plan.RealPart, &plan.ImaginaryPart})
            if (*curve)
                list.push_back(CurveCommand(**curve));
        if (plan.PhaseView) {
            // The density drawn again over the fill, which covers its lower
            // half; an antialiasing painter's edge is bolder for it, as the
            // page has always shown it.
            list.push_back(CurveCommand(TColumnFillCommand{plan.PhaseColumns, true}));
            if (plan.Density)
                list.push_back(CurveCommand(*plan.Density));
        }
    }
    if (plan.BrightPotential)
        list.push_back(Command(frame, *plan.BrightPotential));
    // The axes' lines and ticks go over the curves: the density's zero lies on the bottom row.
    if (plan.Axis) {
        const TAxis& axis = *plan.Axis;
        TLinesCommand lines{{{{axis.Left, axis.Row}, {axis.Right, axis.Row}}}, palette.Axis, 1, TLineStyle::Solid};
        // Ticks point up into the area, since a smaller row is higher.
        for (const TAxisTick& tick : axis.Ticks)
            lines.Lines.push_back({{tick.Column, axis.Row}, {tick.Column, axis.Row - axis.TickLength}});
        list.push_back(Command(frame, std::move(lines)));
    }
    if (plan.DensityAxis && curves) {
        const TDensityAxis& axis = *plan.DensityAxis;
        TLinesCommand lines{{{{axis.Column, axis.Top}, {axis.Column, axis.Bottom}}}, palette.Axis, 1,
                            TLineStyle::Solid};
        for (const TDensityTick& tick : axis.Ticks)
            lines.Lines.push_back({{axis.Column, tick.Row}, {axis.Column + axis.TickLength, tick.Row}});
        list.push_back(Command(frame, std::move(lines)));
    }
    if (plan.SpreadBand) {
        // The dotted line at ⟨x⟩ first, so the bar along the bottom stays whole over it.
        const TSpreadBand& band = *plan.SpreadBand;
        list.push_back(Command(frame, TLinesCommand{{{{band.MeanColumn, 0}, {band.MeanColumn, band.Bottom}}},
                                                    palette.MeanPosition, 1, TLineStyle::Dot}));
        // Both end columns belong to the bar, hence the added 1: from 100 to 140 it covers 41
        // columns. In an area 400 rows high it covers rows 395 to 398 and leaves the last row
        // free.
        list.push_back(Command(frame, TFillCommand{{band.Left, band.Bottom - band.Height,
                                                    band.Right - band.Left + 1, band.Height},
                                                   palette.SpreadBand}));
    }
    if (plan.ClassicalDisc)
        list.push_back(Command(frame, TDiscCommand{*plan.ClassicalDisc, palette.ClassicalParticle}));
    AddTexts(list, plan);
    return list;
}

// The list for a packet still being shaped: the ladder beneath, the preview over it and the texts
// on top. The prompt to draw a packet is left out, as FrameDrawList alone adds it.
TDrawList ShapingDrawList(const TFramePlan& marks, const TPolyline& preview) {
    TDrawList list;
    AddGround(list, marks);
    list.push_back(Command(TDrawLayer::Frame, preview));
    AddTexts(list, marks);
    return list;
}

std::string LevelLabelText(int n) { return "n = " + std::to_string(n); }
