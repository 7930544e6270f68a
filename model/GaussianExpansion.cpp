#include "GaussianExpansion.h"

#include "FloatingPointFault.h"
#include "PhysicalConstants.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Complex = std::complex<long double>;

// d_n is kept as mantissa · 2^exponent: a far or fast packet has a K below
// the range even of a long double and d_n beyond it, while their product
// is an ordinary number (or a true 0).
constexpr int RescaleBits = 256;

bool NeedsRescale(long double magnitude) {
    return magnitude > std::ldexp(1.0L, RescaleBits) ||
           (magnitude > 0.0L && magnitude < std::ldexp(1.0L, -RescaleBits));
}

} // namespace

Expansion MovingGaussianExpansion(double mass, double springConstant, double amplitude, double center,
                                  double alpha, double velocity) {
    if (!std::isfinite(mass) || !std::isfinite(springConstant) || !(mass > 0.0) || !(springConstant > 0.0) ||
        !std::isfinite(amplitude) || !std::isfinite(center) || !std::isfinite(alpha) || !std::isfinite(velocity))
        throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation);
    Expansion coefficients{};
    if (!(amplitude != 0.0 && alpha > 0.0))
        return coefficients;

    constexpr long double Pi = std::numbers::pi_v<long double>;
    constexpr long double Sqrt2 = std::numbers::sqrt2_v<long double>;
    const long double x0 = center;
    const long double a = alpha;
    // 1/ℓ² = mω/ħ, m^-2; k = m v0/ħ, 1/m.
    const long double inverseLengthSquared = std::sqrt(static_cast<long double>(springConstant) * mass) / HBar;
    const long double inverseLength = std::sqrt(inverseLengthSquared);
    const long double wavenumber = static_cast<long double>(mass) * velocity / HBar;
    const long double p = inverseLengthSquared / 2.0L + a;
    // Written as a difference of the two inputs, not 1/(2ℓ²p) − ½, so a
    // packet near the ground state's width keeps γ's relative precision.
    const long double gamma = (inverseLengthSquared / 2.0L - a) / (2.0L * p);
    const Complex beta = Complex(2.0L * a * x0, wavenumber) * (inverseLength / (Sqrt2 * p));
    const long double logMagnitudeK = 0.25L * std::log(inverseLengthSquared / Pi) +
                                      std::log(std::fabs(static_cast<long double>(amplitude))) +
                                      0.5L * std::log(Pi / p) - a * x0 * x0 * inverseLengthSquared / (2.0L * p) -
                                      wavenumber * wavenumber / (4.0L * p);
    const long double phaseK = a * x0 * wavenumber / p + (amplitude < 0.0 ? Pi : 0.0L);

    Complex previous = 0.0L;
    Complex current = 1.0L;
    long double logScale = 0.0L; // d_n = current · e^logScale
    for (int n = 0; n < StateCount; ++n) {
        const long double magnitude = std::abs(current);
        if (magnitude > 0.0L) {
            // |c_n| = e^(ln|K| + logScale) |current|; below a double's range it is a true 0.
            const long double logMagnitude = logMagnitudeK + logScale + std::log(magnitude);
            coefficients[n] = static_cast<std::complex<double>>(
                std::polar(std::exp(logMagnitude), phaseK + std::arg(current)));
        }
        const Complex next = (beta * current + 2.0L * gamma * std::sqrt(static_cast<long double>(n)) * previous) /
                             std::sqrt(n + 1.0L);
        previous = current;
        current = next;
        const long double largest = std::max(std::abs(previous), std::abs(current));
        if (NeedsRescale(largest)) {
            const int exponent = std::ilogb(largest);
            previous = Complex(std::ldexp(previous.real(), -exponent), std::ldexp(previous.imag(), -exponent));
            current = Complex(std::ldexp(current.real(), -exponent), std::ldexp(current.imag(), -exponent));
            logScale += exponent * std::numbers::ln2_v<long double>;
        }
    }
    return coefficients;
}
