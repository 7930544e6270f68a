#pragma once

// The oscillator's energy eigenfunctions for the state's mass and spring constant.

#include "SimulationState.h"

// Physicists' Hermite polynomial H_n(ξ) by the recurrence whose multiplier runs
// from 2(n − 1) down to 2.
double Hermite(int n, double xi);

// Normalised ψ_n(x), m^-1/2, at x metres.
double EigenFunction(const SimulationState& state, int n, double x);

// Tabulates ψ_0 .. ψ_{States−1} at columns 1 .. width − 1 of the current drawing area.
void FillEigenTable(SimulationState& state);

// True when EigenTable was made for the state's current mass, spring constant and area.
bool EigenTableIsCurrent(const SimulationState& state);
