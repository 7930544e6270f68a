/*
 * Runs the header's recurrence once in long double, carrying two neighbouring terms and scaling
 * each by one common factor, so all hundred overlaps come from a single pass.
 */
#include "GaussianOverlapOracle.h"

#include "PhysicalConstants.h"

#include <cmath>
#include <numbers>

std::array<long double, 100> GaussianOverlaps(double mass, double springConstant, double amplitude,
                                              double center, double alpha) {
    const long double massOmega = std::sqrt(static_cast<long double>(springConstant) * mass);
    const long double aSquared = massOmega / HBar;
    const long double a = std::sqrt(aSquared);
    const long double p = aSquared / 2 + alpha;
    const long double beta = aSquared / p - 1;
    const long double gamma = 2 * a * alpha * center / p;
    const long double pi = std::numbers::pi_v<long double>;
    const long double k = amplitude * std::sqrt(pi / p) *
                          std::exp(-static_cast<long double>(alpha) * center * center * aSquared / (2 * p));

    std::array<long double, 100> overlaps{};
    long double previous = 0;
    long double current = std::pow(aSquared / pi, 0.25L);
    // At n = 0 the factor sqrt(n/(n + 1)) is 0, so the starting value of previous drops out; the
    // term formed after the last overlap is not stored.
    for (int n = 0; n < 100; ++n) {
        overlaps[n] = k * current;
        const long double next =
            gamma / std::sqrt(2.0L * (n + 1)) * current + beta * std::sqrt(n / (n + 1.0L)) * previous;
        previous = current;
        current = next;
    }
    return overlaps;
}
