#pragma once

// The arithmetic shared by single eigenfunction evaluations and the batched
// ones that tabulate and integrate many points at once. Both go through these
// functions so a batch gives exactly the values single calls would.

#include "PhysicalConstants.h"
#include "Extended.h"
#include "SimulationState.h"

#include <cmath>
#include <cstdint>

namespace kernel {

// Beyond |ξ| = 64 every ψ_n with n < 100 is below 1e-600 and rounds to 0 in a
// double, while H_n(ξ) alone would overflow for large enough ξ: answer 0.
inline constexpr double NegligibleXi = 64.0;

// m ω = sqrt(k m), kg/s, and the inverse oscillator length a = sqrt(m ω / ħ), 1/m.
struct OscillatorScale {
    Extended MassOmega;
    Extended InverseLength;
};

inline OscillatorScale ScaleOf(const SimulationState& state) {
    const Extended massOmega = std::sqrt(static_cast<Extended>(state.SpringConstant) * state.Mass);
    return {massOmega, std::sqrt(massOmega / HBar)};
}

inline double XiAt(const OscillatorScale& scale, double x) {
    return static_cast<double>(scale.InverseLength * x);
}

// (m ω / π ħ)^(1/4) / sqrt(n! 2^n), m^-1/2.
Extended Normalisation(const OscillatorScale& scale, int n);

// One step of the Hermite recurrence with the multiplier 2(j − 1), rounded to a
// double as the recurrence keeps its terms.
inline double HermiteStep(double xi, double a, double b, int j) {
    return static_cast<double>(2.0_x * xi * a - 2.0_x * (j - 1) * static_cast<Extended>(b));
}

// exp(−ξ²/2), the Gaussian factor every state shares at one point.
inline Extended GaussianFactor(double xi) {
    const Extended square = static_cast<Extended>(xi) * xi;
    return std::exp(-square / 2.0_x);
}

inline double EigenValue(Extended normalisation, double hermite, Extended gaussian, double xi) {
    if (std::fabs(xi) > NegligibleXi)
        return 0.0;
    return static_cast<double>(normalisation * hermite * gaussian);
}

// H_n at `count` abscissae at once; the points are independent, so the loop
// over them vectorises and pipelines while each keeps its own rounding.
void HermiteBatch(int n, const double* xi, double* hermite, double* previous, int count);

} // namespace kernel
