#include "FramePlan.h"

#include "Eigenstates.h"
#include "FitHeight.h"
#include "NumberText.h"
#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "ScreenMapping.h"
#include "WavePacket.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

TPolyline Curve(std::vector<TPoint> points, TRgb colour, int width, TLineStyle style) {
    return {std::move(points), colour, width, style};
}

TPolyline DensityCurve(const SimulationState& state, const FrameSnapshot& snapshot, double densityScale) {
    return Curve(SampledPoints(state.AreaWidth, state.ColumnStep,
                               [&](int column) {
                                   return ValueToRow(state, DensityAt(state, snapshot, column), densityScale);
                               }),
                 DensityColour, 2, TLineStyle::Solid);
}

TPolyline PotentialCurve(const SimulationState& state, TRgb colour, int width, TLineStyle style) {
    return Curve(SampledPoints(state.AreaWidth, state.ColumnStep,
                               [&](int column) {
                                   return ValueToRow(state, Potential(state, ColumnToX(state, column)), EnergyScale);
                               }),
                 colour, width, style);
}

void PlanRealAndImaginary(TFramePlan& plan, const SimulationState& state, const FrameSnapshot& snapshot,
                          double densityScale) {
    const int width = plan.Height > 0 ? state.AreaWidth : 0;
    plan.RealPart = Curve(SampledPoints(width, state.ColumnStep,
                                        [&](int column) {
                                            return WaveRow(state, PsiAt(state, snapshot, column).real(), densityScale);
                                        }),
                          RealPartColour, 2, TLineStyle::Solid);
    plan.ImaginaryPart = Curve(SampledPoints(width, state.ColumnStep,
                                             [&](int column) {
                                                 return WaveRow(state, PsiAt(state, snapshot, column).imag(),
                                                                densityScale);
                                             }),
                               ImaginaryPartColour, 2, TLineStyle::Solid);
    plan.CurveLegend = TCurveLegend{{{"Re Ψ", RealPartColour}, {"Im Ψ", ImaginaryPartColour}}};
}

void PlanPhaseView(TFramePlan& plan, const SimulationState& state, const FrameSnapshot& snapshot,
                   double densityScale) {
    const int width = std::min(plan.Width, state.AreaWidth);
    const int height = plan.Height;
    if (width <= 1 || height <= 0)
        return;
    plan.PhaseView = true;
    // Every column from 1 is filled, beneath the curve that samples only
    // some of them; where the density rounds to the bottom row its phase is
    // noise and is not shown.
    for (int column = 1; column < width; ++column) {
        const std::complex<double> psi = PsiAt(state, snapshot, column);
        const int top = std::max(0, ValueToRow(state, std::norm(psi), densityScale));
        const int bottom = std::min(state.BaseY, height - 1);
        if (top >= bottom)
            continue;
        plan.PhaseColumns.push_back({column, top, bottom, PhaseColour(std::arg(psi))});
    }
    constexpr int StripWidth = 64;  // px
    TPhaseLegend legend{"arg Ψ", "−π", "π", {}};
    for (int i = 0; i < StripWidth; ++i)
        legend.Strip.push_back(PhaseColour(-std::numbers::pi + 2.0 * std::numbers::pi * (i + 0.5) / StripWidth));
    plan.PhaseLegend = std::move(legend);
}

std::optional<TSpreadBand> PlanSpreadBand(const TFramePlan& plan, const SimulationState& state,
                                          const FrameSnapshot& snapshot) {
    if (state.PixelsPerUnit <= 0.0 || plan.Width <= 1 || plan.Height <= 1)
        return std::nullopt;
    const StateObservables observables = ObservablesOf(snapshot.Amplitudes(), state.Mass, state.SpringConstant);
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

std::optional<TDisc> PlanClassicalDisc(const TFramePlan& plan, const SimulationState& state,
                                       const FrameSnapshot& snapshot) {
    if (state.PixelsPerUnit <= 0.0 || plan.Width <= 1 || plan.Height <= 1)
        return std::nullopt;
    const double x = ClassicalPositionAt(state, snapshot.SimTime);
    TDisc disc;
    disc.Column = ColumnOfX(state, x);
    disc.Row = ValueToRow(state, Potential(state, x), EnergyScale);
    disc.Radius = 4;  // px
    for (int dy = -disc.Radius; dy <= disc.Radius; ++dy)
        disc.HalfWidths.push_back(static_cast<int>(std::sqrt(disc.Radius * disc.Radius - dy * dy + 0.5)));
    return disc;
}

std::optional<TPolyline> PlanBrightPotential(const TFramePlan& plan, const SimulationState& state) {
    if (state.PixelsPerUnit <= 0.0 || plan.Height <= 0)
        return std::nullopt;
    return PotentialCurve(state, BrightPotentialColour, 2, TLineStyle::Solid);
}

double LinearToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// CIE L*a*b* (D65 white) to sRGB, clipped to the gamut.
TRgbFraction FromLab(double l, double a, double b) {
    const auto inverse = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3.0 * 36.0 / 841.0 * (t - 4.0 / 29.0); };
    const double fy = (l + 16.0) / 116.0;
    const double x = 0.95047 * inverse(fy + a / 500.0);
    const double y = 1.00000 * inverse(fy);
    const double z = 1.08883 * inverse(fy - b / 200.0);
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double bl = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return {static_cast<float>(LinearToSrgb(r)), static_cast<float>(LinearToSrgb(g)),
            static_cast<float>(LinearToSrgb(bl))};
}

}  // namespace

TFramePlan PlanFrame(const SimulationState& state, const FrameSnapshot& snapshot, TDensityView view,
                     const TOverlayOptions& options, double densityScale, const std::string& measurementLine) {
    TFramePlan plan;
    plan.Width = state.AreaWidth;
    plan.Height = state.AreaHeight;
    plan.DensityScale = densityScale;
    plan.HasPacket = state.PacketReady;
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
    if (!options.HideDensity) {
        plan.Density = DensityCurve(state, snapshot, densityScale);
        switch (view) {
        case TDensityView::Density: break;
        case TDensityView::RealImaginary:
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

TPolyline PlanPotential(const SimulationState& state) {
    return PotentialCurve(state, PotentialColour, 1, TLineStyle::Dot);
}

TKickArrow PlanKickArrow(int pressColumn, int pressRow, int column, double velocity) {
    TKickArrow arrow;
    arrow.FromColumn = pressColumn;
    arrow.Row = pressRow;
    arrow.ToColumn = column;
    arrow.Text = "v = " + FixedText(velocity, 2) + " m/s";
    return arrow;
}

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
    return FromLab(62.0 + 20.0 * s, 20.0 * c - 35.0 * s, 55.0 * c);
}

int ColumnOfX(const SimulationState& state, double x) {
    // Far-off positions stay far off rather than wrapping into the area.
    const double column = std::clamp(state.OriginX + x * state.PixelsPerUnit, -1e6, 1e6);
    return static_cast<int>(std::lround(column));
}

double ClassicalPositionAt(const SimulationState& state, double simTime) {
    const StateObservables released = ObservablesOf(state.Coefficients, state.Mass, state.SpringConstant);
    return ClassicalAt(released.XMean, released.PMean, state.Mass, state.SpringConstant, simTime).Position;
}

std::string TimeReadoutText(double simTime, double mass, double springConstant) {
    const double period = ScalesOf(mass, springConstant).Period;
    return "t = " + FixedText(simTime, 3) + " s · " + FixedText(simTime / period, 3) + " T";
}

std::string PromptText() {
    return "Use mouse to create an initial guassian probability density function here!";
}
