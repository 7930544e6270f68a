#pragma once

// The states a lesson starts from, each played from t = 0 with the current
// mass and spring constant: one eigenstate, an equal superposition of two, and
// the coherent packet (a Gaussian as wide as the ground state).

#include "Expansion.h"
#include "SimulationState.h"

#include <cstdint>

// ψ_n alone: c_n = 1. Its density never changes. Throws std::out_of_range
// unless 0 <= n < StateCount.
Expansion EigenstateExpansion(int n);

// (ψ_n + ψ_m)/√2. Its density beats with period 2π/(|m − n| ω). Throws
// std::out_of_range for a state outside 0 .. StateCount − 1 and
// std::invalid_argument for n == m.
Expansion SuperpositionExpansion(int n, int m);

// Shapes the packet at a drawing-area column as the ground state displaced
// there: α = mω/(2ħ) (m^-2), A = (2α/π)^(1/4) (m^-1/2), centre at the
// column's x (m). Its expansion (ComputeCoefficients) is a coherent state,
// which swings without spreading.
void SetCoherentPacketAtColumn(SimulationState& state, int32_t column);
