#include "NumericalReach.h"
#include "Extended.h"

#include "Measurement.h"

#include <cmath>
#include <limits>

namespace {

// The phase's relative error in units of 2^-53: the stored frequency's
// rounding, and the product's and the reduction's at the intermediates' precision.
constexpr double PhaseRoundings =
    1.0 + 2.0 * std::numeric_limits<Extended>::epsilon() / std::numeric_limits<double>::epsilon();

constexpr double HalfUlp = std::numeric_limits<double>::epsilon() / 2.0;  // 2^-53

double HighestAngularFrequency(double mass, double springConstant, int states) {
    return (states - 0.5) * std::sqrt(springConstant / mass);  // rad/s
}

}  // namespace

bool CanBeMeasured(const Expansion& coefficients) {
    const double share = BasisShare(coefficients);
    return std::isfinite(share) && share >= SmallestMeasurableShare;
}

double PhaseErrorBound(double mass, double springConstant, double time, int states) {
    return HighestAngularFrequency(mass, springConstant, states) * std::abs(time) * PhaseRoundings * HalfUlp;
}

double LatestAccurateTime(double mass, double springConstant, int states) {
    return LargestPhaseError / (HighestAngularFrequency(mass, springConstant, states) * PhaseRoundings * HalfUlp);
}
