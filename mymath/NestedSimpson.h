#pragma once

#include <cstdint>

// Simpson's rule refined by halving the step, keeping the sums of the points
// already evaluated: going from n to 2n intervals costs only the n new
// midpoints. Callers evaluate the new points themselves (one at a time, or all
// at once for a batch of integrands sharing the grid) and hand in their sum.
class NestedSimpson {
public:
    // Refinement stops here whatever the tolerance says, so a result dominated
    // by rounding noise cannot loop for ever.
    static constexpr int64_t MaxIntervals = int64_t{1} << 24;

    NestedSimpson(double a, double b) : a_(a), b_(b) {}

    // Two intervals: the ends and the midpoint.
    double Midpoint() const;
    void Start(double fa, double fb, double fMid);

    // Points the next refinement adds, k = 0 .. NewPointCount() - 1, left to right.
    int64_t NewPointCount() const { return intervals_; }
    double NewAbscissa(int64_t k) const;

    // Takes the sum of the integrand over the new points, doubles the
    // intervals and returns the new estimate.
    double Refine(double newPointSum);

    double Estimate() const;
    double Step() const;
    int64_t Intervals() const { return intervals_; }

    // True when `current` may be accepted. Throws the invalid-operation fault
    // for a NaN difference and the overflow fault for an infinite estimate.
    bool Converged(double previous, double current, double tolerance, double maxAcceptedStep) const;

private:
    double a_;
    double b_;
    int64_t intervals_ = 2;
    double endSum_ = 0.0;   // f(a) + f(b)
    double oddSum_ = 0.0;   // points of odd index, weight 4
    double evenSum_ = 0.0;  // interior points of even index, weight 2
};
