/*
 * Turns the session's snapshot into plain drawing data: the phasors with their description, and
 * the Wigner function sampled, converted, coloured and described. PlanWigner computes the grid in
 * SI, divides it by the size of the chosen units and paints the picture from the unconverted
 * values. The description comes last, because WignerWhereNegativeText reads the edges and values
 * already stored in the plan. While no packet is ready both plans carry text but no arrows or
 * samples.
 */
#include "PlaneViews.h"

#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "Session.h"
#include "SpokenText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PlanckBar = static_cast<double>(HBar);  // J s
// Below this share of the peak a sample counts as zero, as WignerNegativityText counts.
constexpr double NegativeShare = 1e-3;

}  // namespace

// The index wraps round, so the ninth arrow has the blue of the first.
TRgb PhasorColour(std::size_t index) {
    static constexpr TRgb colours[PhasorColourCount] = {{0, 90, 181},  {220, 50, 32},  {0, 130, 60},  {150, 80, 170},
                                       {200, 120, 0}, {0, 150, 160}, {120, 120, 0}, {90, 90, 90}};
    return colours[index % PhasorColourCount];
}

// Mixes white with one end colour in proportion to |share|: 0.5 gives (243, 176, 128), halfway to
// the orange end. Shares outside the range are clamped, and one that is not finite is painted
// white like zero.
TRgb WignerColour(double share) {
    const double s = std::isfinite(share) ? std::clamp(share, -1.0, 1.0) : 0.0;
    static constexpr TRgb low{33, 102, 172}, high{230, 97, 1};
    const TRgb& end = s < 0.0 ? low : high;
    const double t = std::fabs(s);
    const auto towards = [t](std::uint8_t part) { return static_cast<std::uint8_t>(std::lround(255.0 + (part - 255.0) * t)); };
    return {towards(end.Red), towards(end.Green), towards(end.Blue)};
}

TPhasorPlan PlanPhasors(const TSession& session) {
    TPhasorPlan plan;
    if (session.State.PacketReady)
        plan.Phasors = PhasorsOf(session.Snapshot);
    plan.Description = PhasorsText(plan.Phasors);
    return plan;
}

TWignerPlan PlanWigner(const TSession& session, bool natural, int points) {
    TWignerPlan plan;
    plan.Natural = natural;
    plan.XUnit = natural ? "ℓ" : "m";
    plan.PUnit = natural ? "ħ/ℓ" : "kg m/s";
    plan.ValueUnit = natural ? "1/ħ" : "1/(J s)";
    plan.Key = "x across, p up; blue below zero, orange above, white at zero; the dashed line is the classical orbit";
    const SimulationState& state = session.State;
    if (!state.PacketReady) {
        plan.Description = WignerNegativityText({});
        return plan;
    }
    const Expansion amplitudes = session.Snapshot.Amplitudes();
    const OscillatorScales scales = ScalesOf(state.Mass, state.SpringConstant);
    const WignerGrid grid = WignerOnGrid(amplitudes, state.Mass, state.SpringConstant, points, points);
    // The plan's units expressed in SI, by which everything below is divided; 1 leaves a value in
    // SI. W is an inverse action, so dividing by 1/ħ multiplies it by ħ.
    const double length = natural ? scales.Length : 1.0;
    const double momentum = natural ? scales.MomentumUnit : 1.0;
    const double value = natural ? 1.0 / PlanckBar : 1.0;
    plan.Columns = grid.Columns;
    plan.Rows = grid.Rows;
    plan.XLow = grid.XLow / length;
    plan.XHigh = grid.XHigh / length;
    plan.PLow = grid.PLow / momentum;
    plan.PHigh = grid.PHigh / momentum;
    plan.Minimum = grid.Minimum / value;
    plan.Maximum = grid.Maximum / value;
    plan.Values.reserve(grid.Values.size());
    for (double w : grid.Values)
        plan.Values.push_back(w / value);
    // Both signs share one scale, so equal heights and depths look equally strong and white stays
    // at zero. With extremes 2 and −1 the shares run from 1 down to −0.5.
    const double scale = std::max(grid.Maximum, -grid.Minimum);
    plan.Image.reserve(grid.Values.size() * 4);
    // The grid's first row is the lowest p while a picture starts at its top, so the rows are
    // painted in reverse. Values above keeps the grid's own order.
    for (int row = grid.Rows - 1; row >= 0; --row)
        for (int column = 0; column < grid.Columns; ++column) {
            const TRgb colour = WignerColour(scale > 0.0 ? grid.At(column, row) / scale : 0.0);
            plan.Image.insert(plan.Image.end(), {colour.Red, colour.Green, colour.Blue, 255});
        }
    // The classical particle of ⟨x⟩ and ⟨p⟩ runs on an ellipse of half widths A and mωA.
    const StateObservables now = ObservablesOf(amplitudes, state.Mass, state.SpringConstant);
    // Dividing p by mω makes it a length, and the hypotenuse is then the amplitude, the same at
    // every instant of the motion: 3 m and 4 m give a swing of 5 m. It is worked out in SI and
    // converted afterwards.
    const double swing = std::hypot(now.XMean, now.PMean / (state.Mass * scales.AngularFrequency));  // m
    plan.OrbitX = swing / length;
    plan.OrbitP = swing * state.Mass * scales.AngularFrequency / momentum;
    plan.MeanX = now.XMean / length;
    plan.MeanP = now.PMean / momentum;
    plan.Description = WignerWhereNegativeText(plan, grid);
    return plan;
}

// Signs and depths are read from the SI grid, positions from the plan's edges, so both must
// describe the same samples. If their sizes differ, only the general text is returned.
std::string WignerWhereNegativeText(const TWignerPlan& plan, const WignerGrid& grid) {
    std::string text = WignerNegativityText(grid);
    if (grid.Values.empty() || !(grid.Maximum > 0.0) || plan.Values.size() != grid.Values.size())
        return text;
    double xLow = 0.0, xHigh = 0.0, pLow = 0.0, pHigh = 0.0;
    double deepest = 0.0, deepestX = 0.0, deepestP = 0.0;
    bool any = false;
    // Samples lie on both edges, so 61 columns span 60 steps. A single column would divide by zero
    // and gets step 0 instead.
    const double xStep = plan.Columns > 1 ? (plan.XHigh - plan.XLow) / (plan.Columns - 1) : 0.0;
    const double pStep = plan.Rows > 1 ? (plan.PHigh - plan.PLow) / (plan.Rows - 1) : 0.0;
    for (int row = 0; row < grid.Rows; ++row)
        for (int column = 0; column < grid.Columns; ++column) {
            const double w = grid.At(column, row);
            // The cut is relative to the highest value: with a maximum of 2, samples of −0.002 and
            // above are skipped.
            if (!(w < -NegativeShare * grid.Maximum))
                continue;
            const double x = plan.XLow + xStep * column, p = plan.PLow + pStep * row;
            // The first negative sample sets the bounds; starting them from zero would stretch the
            // range to take in the origin.
            if (!any) {
                xLow = xHigh = x;
                pLow = pHigh = p;
                any = true;
            }
            xLow = std::min(xLow, x);
            xHigh = std::max(xHigh, x);
            pLow = std::min(pLow, p);
            pHigh = std::max(pHigh, p);
            if (w < deepest) {
                deepest = w;
                deepestX = x;
                deepestP = p;
            }
        }
    if (!any)
        return text;
    // A sample a hair off zero is said as zero.
    const auto at = [](double v, double step, const std::string& unit) {
        // Adding steps to the edge can leave a tiny remainder at the centre, which would be read
        // out as an odd small number. With a step of 0.1 anything nearer than 0.025 is said as 0.
        return SpokenQuantity(std::fabs(v) < 0.25 * step ? 0.0 : v, 2, unit);
    };
    return text + "; deepest at x " + at(deepestX, xStep, plan.XUnit) + ", p " + at(deepestP, pStep, plan.PUnit) +
           "; negative for x from " + at(xLow, xStep, plan.XUnit) + " to " + at(xHigh, xStep, plan.XUnit) +
           " and p from " + at(pLow, pStep, plan.PUnit) + " to " + at(pHigh, pStep, plan.PUnit);
}
