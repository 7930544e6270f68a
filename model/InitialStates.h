#pragma once

// The states a lesson starts from, each played from t = 0 with the current
// mass and spring constant: one eigenstate, an equal superposition of two, and
// the coherent packet (a Gaussian as wide as the ground state).

#include "Expansion.h"
#include "SimulationState.h"

#include <cstdint>
#include <vector>

// ψ_n alone: c_n = 1, on a basis of `states`. Its density never changes.
// Throws std::out_of_range unless 0 <= n < states.
Expansion EigenstateExpansion(int n, int states = DefaultStateCount);

// (ψ_n + ψ_m)/√2. Its density beats with period 2π/(|m − n| ω). Throws
// std::out_of_range for a state outside 0 .. states − 1 and
// std::invalid_argument for n == m.
Expansion SuperpositionExpansion(int n, int m, int states = DefaultStateCount);

// One level of a chosen superposition: its relative amplitude and its phase.
struct LevelWeight {
    int N = 0;                 // 0 .. states − 1 of the basis
    double Amplitude = 0.0;    // relative, >= 0: normalised with the others
    double PhaseDegrees = 0.0; // the phase of c_n, degrees

    bool operator==(const LevelWeight&) const = default;
};

// Σ A_n e^{iφ_n} ψ_n normalised: (ψ₀ + iψ₁)/√2 is {0, 1, 0}, {1, 1, 90}.
// Throws std::out_of_range for a level outside 0 .. states − 1 and
// std::invalid_argument for a level named twice, a negative or non-finite
// amplitude or phase, or no amplitude above 0.
Expansion LevelsExpansion(const std::vector<LevelWeight>& levels, int states = DefaultStateCount);

// Shapes the packet at a drawing-area column as the ground state displaced
// there: α = mω/(2ħ) (m^-2), A = (2α/π)^(1/4) (m^-1/2), centre at the
// column's x (m). Its expansion (ComputeCoefficients) is a coherent state,
// which swings without spreading.
void SetCoherentPacketAtColumn(SimulationState& state, int32_t column);
