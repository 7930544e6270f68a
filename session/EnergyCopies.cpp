/*
 * Simulates measuring the energy on many copies of one state and compares the counts with what the
 * coefficients predict. The state is only read; the generator supplies the draws, and each early
 * return leaves its reason in Summary.
 */
#include "EnergyCopies.h"

#include "Measurement.h"
#include "Messages.h"
#include "MeasurementRefusal.h"
#include "NumberText.h"
#include "NumericalReach.h"

#include <algorithm>
#include <complex>
#include <exception>

namespace {

// A level counts as charted from half an expected copy, even if none was drawn there.
constexpr double ChartedExpectedCount = 0.5;

}  // namespace

TEnergyCopies MeasureEnergyCopies(const SimulationState& state, MeasurementGenerator& random, int copies) {
    TEnergyCopies result;
    const Expansion& coefficients = state.Coefficients;
    if (!state.PacketReady) {
        result.Summary = MessageText(TMessage::NoPacketYet);
        return result;
    }
    if (!CanBeMeasured(coefficients)) {
        result.Summary = "Not measured: " + TooLittleHeldToMeasureText(BasisShare(coefficients), coefficients.States()) + ".";
        return result;
    }
    try {
        result.Counts = DrawEnergyLevels(coefficients, random, copies);
        result.Match = MatchEnergyHistogram(result.Counts, coefficients);
    } catch (const std::exception& fault) {
        result.Summary = std::string("No measurement: ") + fault.what();
        return result;
    }
    const double share = BasisShare(coefficients);
    // Starts one past the last level, so the first charted level always lowers it.
    result.First = coefficients.States();
    result.Expected.assign(coefficients.size(), 0.0);
    for (int n = 0; n < coefficients.States(); ++n) {
        // Dividing by the share makes the expected counts add up to the copies: 1000 copies,
        // |c_n|^2 = 0.25 and share 0.5 give 500.
        result.Expected[n] = copies * std::norm(coefficients[n]) / share;
        if (result.Counts[n] > 0 || result.Expected[n] >= ChartedExpectedCount) {
            result.First = std::min(result.First, n);
            result.Last = std::max(result.Last, n);
        }
    }
    result.Measured = true;
    result.Summary = "χ² = " + FixedText(result.Match.Statistic, 2) + " with " +
                     std::to_string(result.Match.DegreesOfFreedom) + " degrees of freedom, p = " +
                     GeneralText(result.Match.PValue, 3) + "; seed " + std::to_string(random.Seed());
    return result;
}
