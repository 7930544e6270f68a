#pragma once

// Ψ(x, t) = Σ c_n e^{−i(n + ½)ωt} ψ_n(x) term by term as the physics states it,
// for checking the states and measurements built from an expansion.

#include "Eigenstates.h"
#include "Expansion.h"
#include "SimulationState.h"

#include <array>
#include <cmath>
#include <complex>
#include <numbers>

// The state's coefficients as an expansion, whether they are stored real or complex.
inline Expansion ExpansionOf(const SimulationState& state) {
    Expansion coefficients;
    for (int n = 0; n < DefaultStateCount; ++n)
        coefficients[n] = std::complex<double>(state.Coefficients[n]);
    return coefficients;
}

// ω = sqrt(k/m), rad/s.
inline double AngularFrequency(const SimulationState& state) {
    return static_cast<double>(std::sqrt(static_cast<long double>(state.SpringConstant) / state.Mass));
}

// ℓ = sqrt(ħ/(mω)), m.
inline double OscillatorLength(const SimulationState& state) {
    const long double massOmega = std::sqrt(static_cast<long double>(state.SpringConstant) * state.Mass);
    return static_cast<double>(std::sqrt(HBar / massOmega));
}

// a_n(t) = c_n e^{−i(n + ½)ωt}, the phase formed and reduced in extended precision.
inline Expansion AmplitudesAt(const SimulationState& state, const Expansion& coefficients, double t) {
    constexpr long double TwoPi = 2.0L * std::numbers::pi_v<long double>;
    const long double omega = std::sqrt(static_cast<long double>(state.SpringConstant) / state.Mass);
    Expansion amplitudes;
    for (int n = 0; n < DefaultStateCount; ++n) {
        const long double phase = omega * (n + 0.5L) * t;
        const double reduced = static_cast<double>(phase - std::nearbyint(phase / TwoPi) * TwoPi);
        amplitudes[n] = coefficients[n] * std::polar(1.0, -reduced);
    }
    return amplitudes;
}

// ψ_0(x) .. ψ_99(x), m^-1/2, by the textbook recurrence of the normalised
// eigenfunctions, ψ_{n+1} = sqrt(2/(n + 1)) ξ ψ_n − sqrt(n/(n + 1)) ψ_{n−1}:
// a second way to the values EigenFunction gives, and all of them at once.
inline std::array<long double, DefaultStateCount> EigenfunctionsAt(const SimulationState& state, double x) {
    const long double inverseLength =
        std::sqrt(std::sqrt(static_cast<long double>(state.SpringConstant) * state.Mass) / HBar);
    const long double xi = inverseLength * x;
    std::array<long double, DefaultStateCount> psi;
    psi[0] = std::sqrt(inverseLength) * std::pow(std::numbers::pi_v<long double>, -0.25L) * std::exp(-xi * xi / 2);
    psi[1] = std::sqrt(2.0L) * xi * psi[0];
    for (int n = 1; n + 1 < DefaultStateCount; ++n)
        psi[n + 1] = std::sqrt(2.0L / (n + 1)) * xi * psi[n] - std::sqrt(n / (n + 1.0L)) * psi[n - 1];
    return psi;
}

// Σ a_n ψ_n(x), m^-1/2.
inline std::complex<double> WaveAt(const SimulationState& state, const Expansion& amplitudes, double x) {
    const std::array<long double, DefaultStateCount> psi = EigenfunctionsAt(state, x);
    std::complex<long double> sum = 0.0L;
    for (int n = 0; n < DefaultStateCount; ++n)
        sum += std::complex<long double>(amplitudes[n]) * psi[n];
    return static_cast<std::complex<double>>(sum);
}

// |Ψ(x)|², m^-1.
inline double ExpansionDensity(const SimulationState& state, const Expansion& amplitudes, double x) {
    return std::norm(WaveAt(state, amplitudes, x));
}
