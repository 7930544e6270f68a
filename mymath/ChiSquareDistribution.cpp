#include "ChiSquareDistribution.h"

#include "FloatingPointFault.h"

#include <cmath>
#include <limits>

namespace {

constexpr int MaxTerms = 100000;
constexpr long double Epsilon = std::numeric_limits<long double>::epsilon();

// x^a e^{−x} / Γ(a), the factor both expansions share, formed in logs so a
// large a or x neither overflows nor underflows early.
long double PowerExpFactor(long double a, long double x) {
    return std::exp(a * std::log(x) - x - std::lgamma(a));
}

// P(a, x) by its power series, which converges fast for x < a + 1.
long double LowerBySeries(long double a, long double x) {
    long double term = 1.0L / a;
    long double sum = term;
    for (int k = 1; k < MaxTerms && std::fabs(term) > std::fabs(sum) * Epsilon; ++k) {
        term *= x / (a + k);
        sum += term;
    }
    return sum * PowerExpFactor(a, x);
}

// Q(a, x) by its continued fraction (modified Lentz), which converges fast for
// x >= a + 1.
long double UpperByContinuedFraction(long double a, long double x) {
    constexpr long double Tiny = std::numeric_limits<long double>::min() / Epsilon;
    long double b = x + 1.0L - a;
    long double c = 1.0L / Tiny;
    long double d = 1.0L / b;
    long double fraction = d;
    for (int i = 1; i < MaxTerms; ++i) {
        const long double an = -i * (i - a);
        b += 2.0L;
        d = an * d + b;
        if (std::fabs(d) < Tiny)
            d = Tiny;
        c = b + an / c;
        if (std::fabs(c) < Tiny)
            c = Tiny;
        d = 1.0L / d;
        const long double delta = d * c;
        fraction *= delta;
        if (std::fabs(delta - 1.0L) <= Epsilon)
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
        return static_cast<double>(1.0L - LowerBySeries(a, x));
    return static_cast<double>(UpperByContinuedFraction(a, x));
}

double ChiSquareUpperTail(double statistic, int degreesOfFreedom) {
    if (degreesOfFreedom <= 0)
        return 1.0;
    return RegularisedUpperGamma(0.5 * degreesOfFreedom, 0.5 * statistic);
}
