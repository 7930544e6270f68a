#pragma once

// How far the expansion's numbers can be trusted: how much of a packet the
// basis's eigenstates must hold for the picture to be the packet's, or for a
// measurement to mean anything, and up to which time the levels' phases are
// still exact enough.

#include "Expansion.h"

// Below this basis share Σ|c_n|² what is drawn and exported visibly differs
// from the packet's own evolution.
inline constexpr double WellHeldShare = 0.99;

// Below this basis share the outcomes of a measurement would follow rounding
// noise in the tails of the expansion rather than the packet.
inline constexpr double SmallestMeasurableShare = 1e-6;

// True when the expansion is finite and holds at least SmallestMeasurableShare.
bool CanBeMeasured(const Expansion& coefficients);

// The largest error allowed in a level's phase (n + ½)ωt, rad.
inline constexpr double LargestPhaseError = 1e-3;

// An upper bound of the error in the phase of the highest level at time t, rad.
// The phase is formed from the frequency ω(n + ½) stored as a double, whose
// rounding carries a relative error of at most 2^-53; times t that error is
// (n + ½)ω|t|·2^-53, largest for the top state n = states − 1. Forming the product and taking whole
// turns off it add two roundings at the precision of the intermediates
// (negligible in long double, as large again each where they are doubles).
double PhaseErrorBound(double mass, double springConstant, double time, int states = DefaultStateCount);

// The largest |t| whose PhaseErrorBound is within LargestPhaseError, s.
double LatestAccurateTime(double mass, double springConstant, int states = DefaultStateCount);
