/*
 * Approximates an integral by Simpson's rule from three running sums, so halving the step reuses
 * every earlier value. Start comes first; then the caller sums the integrand over the new
 * abscissas, passes that to Refine and lets Converged compare the last two estimates.
 */
#include "NestedSimpson.h"
#include "Extended.h"

#include "FloatingPointFault.h"

#include <cmath>

double NestedSimpson::Midpoint() const {
    const double h = (b_ - a_) / 2.0;
    return static_cast<double>(static_cast<Extended>(h) + a_);
}

void NestedSimpson::Start(double fa, double fb, double fMid) {
    intervals_ = 2;
    endSum_ = static_cast<double>(static_cast<Extended>(fa) + fb);
    oddSum_ = fMid;
    evenSum_ = 0.0;
}

double NestedSimpson::NewAbscissa(int64_t k) const {
    // The new points sit at the odd indices of the grid with 2n intervals.
    const int64_t finer = 2 * intervals_;
    // Uses the count before Refine doubles it: on [0, 1] with 2 intervals, k = 0 and 1 give 0.25
    // and 0.75.
    const double h = (b_ - a_) / static_cast<double>(finer);
    return static_cast<double>(static_cast<Extended>(2 * k + 1) * h + a_);
}

double NestedSimpson::Refine(double newPointSum) {
    // Old odd points get even indices on the finer grid, so their weight drops from 4 to 2. This
    // must happen before oddSum_ is overwritten.
    evenSum_ = static_cast<double>(static_cast<Extended>(evenSum_) + oddSum_);
    oddSum_ = newPointSum;
    intervals_ *= 2;
    return Estimate();
}

double NestedSimpson::Step() const { return (b_ - a_) / static_cast<double>(intervals_); }

double NestedSimpson::Estimate() const {
    const Extended weighted = static_cast<Extended>(endSum_) + 4.0_x * oddSum_ + 2.0_x * evenSum_;
    return static_cast<double>(static_cast<Extended>(Step()) * weighted / 3.0_x);
}

bool NestedSimpson::Converged(double previous, double current, double tolerance,
                              double maxAcceptedStep) const {
    const double difference = current - previous;
    // Two infinite estimates of the same sign also differ by NaN, so they end here, not as
    // overflow.
    if (std::isnan(difference))
        throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation);
    if (std::isinf(current))
        throw FloatingPointFault(FloatingPointFaultKind::Overflow);
    if (intervals_ >= MaxIntervals)
        return true;
    return std::fabs(difference) <= tolerance && std::fabs(Step()) <= maxAcceptedStep;
}
