/*
 * Builds normalised starting states, either as coefficients on the eigenstates or as the
 * parameters of a Gaussian packet. The three expansion builders check their level numbers first
 * and return a fresh Expansion, while SetCoherentPacketAtColumn writes only the packet's
 * amplitude, centre and α into the state and computes no coefficients.
 */
#include "InitialStates.h"
#include "Extended.h"

#include "ScreenMapping.h"

#include <cmath>
#include <complex>
#include <vector>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {
void RequireState(int n, int states) {
    if (n < 0 || n >= states)
        throw std::out_of_range("eigenstate number outside 0 .. " + std::to_string(states - 1));
}
} // namespace

Expansion EigenstateExpansion(int n, int states) {
    RequireState(n, states);
    Expansion coefficients(states);
    coefficients[n] = 1.0;
    return coefficients;
}

Expansion SuperpositionExpansion(int n, int m, int states) {
    RequireState(n, states);
    RequireState(m, states);
    if (n == m)
        throw std::invalid_argument("a superposition needs two different eigenstates");
    Expansion coefficients(states);
    // Each share is (√2/2)² = 1/2, so the two add up to 1.
    coefficients[n] = std::numbers::sqrt2 / 2.0;
    coefficients[m] = std::numbers::sqrt2 / 2.0;
    return coefficients;
}

Expansion LevelsExpansion(const std::vector<LevelWeight>& levels, int states) {
    Expansion coefficients(states);
    std::vector<bool> named(static_cast<std::size_t>(states), false);
    double squares = 0.0;
    for (const LevelWeight& level : levels) {
        // Must come before named is indexed, since the level number is the caller's.
        RequireState(level.N, states);
        if (named[level.N])
            throw std::invalid_argument("a level is named twice");
        named[level.N] = true;
        if (!std::isfinite(level.Amplitude) || level.Amplitude < 0.0 || !std::isfinite(level.PhaseDegrees))
            throw std::invalid_argument("an amplitude or a phase is not a finite number");
        // Whole quarter turns exactly, so (ψ₀ + iψ₁)/√2 has a real part of exactly 0.
        const double turns = level.PhaseDegrees / 360.0;
        // Lies in 0 .. 4 for any sign or number of turns: −90° gives turns −0.25, less its floor
        // −1 is 0.75, so 3 quarters and −i. A tiny negative phase can round up to exactly 4, which
        // the % 4 below brings back to 0.
        const double quarters = 4.0 * (turns - std::floor(turns));
        static const std::complex<double> QuarterTurns[] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
        const std::complex<double> unit = quarters == std::floor(quarters)
                                              ? QuarterTurns[static_cast<int>(quarters) % 4]
                                              : std::polar(1.0, level.PhaseDegrees * std::numbers::pi / 180.0);
        coefficients[level.N] = level.Amplitude * unit;
        squares += level.Amplitude * level.Amplitude;
    }
    // Also stops an empty list, whose sum is 0, before the division.
    if (!(squares > 0.0) || !std::isfinite(squares))
        throw std::invalid_argument("no level has an amplitude above 0");
    // Amplitudes 3 and 4 give squares = 25 and scale 0.2, hence 0.6 and 0.8, whose squares add up
    // to 1.
    const double scale = 1.0 / std::sqrt(squares);
    for (auto& c : coefficients)
        c *= scale;
    return coefficients;
}

void SetCoherentPacketAtColumn(SimulationState& state, int32_t column) {
    const double center = ColumnToX(state, column);
    // α = mω/(2ħ) with mω = sqrt(k m), kg/s.
    const Extended alpha = std::sqrt(static_cast<Extended>(state.SpringConstant) * state.Mass) / (2.0_x * HBar);
    // This height makes ∫ψ0² dx = A² √(π/(2α)) equal to 1.
    state.Amplitude = static_cast<double>(std::pow(alpha / HalfPi, 0.25_x));
    state.Center = center;
    state.Alpha = static_cast<double>(alpha);
}
