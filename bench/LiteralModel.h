#pragma once

// The model's routines done the plain way, step by step as the physics is
// usually written down: normalisation recomputed for every sample, every
// Simpson panel evaluated afresh, a cosine and a sine per state and column.
// Kept only to measure the real code against.

#include "SimulationState.h"

#include <vector>

namespace literal {

double EigenFunction(const SimulationState& state, int n, double x);

// Row-major: table[n × columns + column − 1], as a state-by-state fill writes it.
std::vector<double> FillEigenTable(const SimulationState& state);

// The refining Simpson integrator that accepts the first agreement, over the
// packet's whole window.
std::array<double, DefaultStateCount> ComputeCoefficients(const SimulationState& state);

// |Ψ|² at a column from a row-major table.
double DensityAt(const SimulationState& state, const std::vector<double>& table, int column, double simTime);

} // namespace literal
