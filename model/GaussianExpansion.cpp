#include "GaussianExpansion.h"
#include "Extended.h"

#include "FloatingPointFault.h"
#include "PhysicalConstants.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Complex = std::complex<Extended>;

// d_n is kept as mantissa · 2^exponent: a far or fast packet has a K below
// the range even of a Extended and d_n beyond it, while their product
// is an ordinary number (or a true 0).
constexpr int RescaleBits = 256;

bool NeedsRescale(Extended magnitude) {
    return magnitude > std::ldexp(1.0_x, RescaleBits) ||
           (magnitude > 0.0_x && magnitude < std::ldexp(1.0_x, -RescaleBits));
}

} // namespace

Expansion MovingGaussianExpansion(double mass, double springConstant, double amplitude, double center,
                                  double alpha, double velocity, int states) {
    if (!std::isfinite(mass) || !std::isfinite(springConstant) || !(mass > 0.0) || !(springConstant > 0.0) ||
        !std::isfinite(amplitude) || !std::isfinite(center) || !std::isfinite(alpha) || !std::isfinite(velocity))
        throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation);
    Expansion coefficients(states);
    if (!(amplitude != 0.0 && alpha > 0.0))
        return coefficients;

    constexpr Extended Pi = std::numbers::pi_v<Extended>;
    constexpr Extended Sqrt2 = std::numbers::sqrt2_v<Extended>;
    const Extended x0 = center;
    const Extended a = alpha;
    // 1/ℓ² = mω/ħ, m^-2; k = m v0/ħ, 1/m.
    const Extended inverseLengthSquared = std::sqrt(static_cast<Extended>(springConstant) * mass) / HBar;
    const Extended inverseLength = std::sqrt(inverseLengthSquared);
    const Extended wavenumber = static_cast<Extended>(mass) * velocity / HBar;
    const Extended p = inverseLengthSquared / 2.0_x + a;
    // Written as a difference of the two inputs, not 1/(2ℓ²p) − ½, so a
    // packet near the ground state's width keeps γ's relative precision.
    const Extended gamma = (inverseLengthSquared / 2.0_x - a) / (2.0_x * p);
    const Complex beta = Complex(2.0_x * a * x0, wavenumber) * (inverseLength / (Sqrt2 * p));
    const Extended logMagnitudeK = 0.25_x * std::log(inverseLengthSquared / Pi) +
                                      std::log(std::fabs(static_cast<Extended>(amplitude))) +
                                      0.5_x * std::log(Pi / p) - a * x0 * x0 * inverseLengthSquared / (2.0_x * p) -
                                      wavenumber * wavenumber / (4.0_x * p);
    const Extended phaseK = a * x0 * wavenumber / p + (amplitude < 0.0 ? Pi : 0.0_x);

    Complex previous = 0.0_x;
    Complex current = 1.0_x;
    Extended logScale = 0.0_x; // d_n = current · e^logScale
    for (int n = 0; n < states; ++n) {
        const Extended magnitude = std::abs(current);
        if (magnitude > 0.0_x) {
            // |c_n| = e^(ln|K| + logScale) |current|; below a double's range it is a true 0.
            const Extended logMagnitude = logMagnitudeK + logScale + std::log(magnitude);
            coefficients[n] = static_cast<std::complex<double>>(
                std::polar(std::exp(logMagnitude), phaseK + std::arg(current)));
        }
        const Complex next = (beta * current + 2.0_x * gamma * std::sqrt(static_cast<Extended>(n)) * previous) /
                             std::sqrt(n + 1.0_x);
        previous = current;
        current = next;
        const Extended largest = std::max(std::abs(previous), std::abs(current));
        if (NeedsRescale(largest)) {
            const int exponent = std::ilogb(largest);
            previous = Complex(std::ldexp(previous.real(), -exponent), std::ldexp(previous.imag(), -exponent));
            current = Complex(std::ldexp(current.real(), -exponent), std::ldexp(current.imag(), -exponent));
            logScale += exponent * std::numbers::ln2_v<Extended>;
        }
    }
    return coefficients;
}
