#include "ChiSquareDistribution.h"
#include "Extended.h"

#include "FloatingPointFault.h"

#include <cmath>
#include <limits>

namespace {

constexpr int MaxTerms = 100000;
constexpr Extended Epsilon = std::numeric_limits<Extended>::epsilon();

// x^a e^{−x} / Γ(a), the factor both expansions share, formed in logs so a
// large a or x neither overflows nor underflows early.
Extended PowerExpFactor(Extended a, Extended x) {
    return std::exp(a * std::log(x) - x - std::lgamma(a));
}

// P(a, x) by its power series, which converges fast for x < a + 1.
Extended LowerBySeries(Extended a, Extended x) {
    Extended term = 1.0_x / a;
    Extended sum = term;
    for (int k = 1; k < MaxTerms && std::fabs(term) > std::fabs(sum) * Epsilon; ++k) {
        term *= x / (a + k);
        sum += term;
    }
    return sum * PowerExpFactor(a, x);
}

// Q(a, x) by its continued fraction (modified Lentz), which converges fast for
// x >= a + 1.
Extended UpperByContinuedFraction(Extended a, Extended x) {
    constexpr Extended Tiny = std::numeric_limits<Extended>::min() / Epsilon;
    Extended b = x + 1.0_x - a;
    Extended c = 1.0_x / Tiny;
    Extended d = 1.0_x / b;
    Extended fraction = d;
    for (int i = 1; i < MaxTerms; ++i) {
        const Extended an = -i * (i - a);
        b += 2.0_x;
        d = an * d + b;
        if (std::fabs(d) < Tiny)
            d = Tiny;
        c = b + an / c;
        if (std::fabs(c) < Tiny)
            c = Tiny;
        d = 1.0_x / d;
        const Extended delta = d * c;
        fraction *= delta;
        if (std::fabs(delta - 1.0_x) <= Epsilon)
            break;
    }
    return fraction * PowerExpFactor(a, x);
}

} // namespace

double RegularisedUpperGamma(double a, double x) {
    if (!(a > 0.0) || !(x >= 0.0) || std::isinf(a))
        throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation);
    if (x == 0.0)
        return 1.0;
    if (std::isinf(x))
        return 0.0;
    if (x < a + 1.0)
        return static_cast<double>(1.0_x - LowerBySeries(a, x));
    return static_cast<double>(UpperByContinuedFraction(a, x));
}

double ChiSquareUpperTail(double statistic, int degreesOfFreedom) {
    if (degreesOfFreedom <= 0)
        return 1.0;
    return RegularisedUpperGamma(0.5 * degreesOfFreedom, 0.5 * statistic);
}
