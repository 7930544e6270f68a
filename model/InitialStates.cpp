/*
 * Builds starting states in two forms: coefficient arrays for one or two eigenstates, and Gaussian
 * parameters written straight into the simulation state without expanding them here.
 */
#include "InitialStates.h"
#include "Extended.h"

#include "ScreenMapping.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {
void RequireState(int n) {
    if (n < 0 || n >= StateCount)
        throw std::out_of_range("eigenstate number outside 0 .. 99");
}
} // namespace

Expansion EigenstateExpansion(int n) {
    RequireState(n);
    Expansion coefficients{};
    coefficients[n] = 1.0;
    return coefficients;
}

Expansion SuperpositionExpansion(int n, int m) {
    RequireState(n);
    RequireState(m);
    if (n == m)
        throw std::invalid_argument("a superposition needs two different eigenstates");
    Expansion coefficients{};
    // Each weight is (√2/2)² = ½, so the two sum to 1; with n == m the second write would land on
    // the first and leave ½.
    coefficients[n] = std::numbers::sqrt2 / 2.0;
    coefficients[m] = std::numbers::sqrt2 / 2.0;
    return coefficients;
}

void SetCoherentPacketAtColumn(SimulationState& state, int32_t column) {
    const double center = ColumnToX(state, column);
    // α = mω/(2ħ) with mω = sqrt(k m), kg/s.
    const Extended alpha = std::sqrt(static_cast<Extended>(state.SpringConstant) * state.Mass) / (2.0_x * HBar);
    // α/(π/2) is 2α/π, whose fourth root makes the squared Gaussian integrate to 1.
    state.Amplitude = static_cast<double>(std::pow(alpha / HalfPi, 0.25_x));
    state.Center = center;
    state.Alpha = static_cast<double>(alpha);
}
