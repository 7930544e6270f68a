#pragma once

// What can be read off a state from its amplitudes a_n at one instant
// (Ψ = Σ a_n ψ_n): energy, position and momentum with their spreads, the
// classical particle that moves with them, and the drawn Gaussian's own values
// to compare with. All come from the ladder-operator sums over the amplitudes,
// exact for the truncated Ψ, in O(N) for a basis of N states.
//
// The amplitudes need not be normalised: the basis may hold only part of a
// packet. The expectation values describe the state the basis does hold,
// renormalised, i.e. they are divided by the basis share Σ|a_n|².

#include "Expansion.h"
#include "OscillatorScales.h"

#include <vector>

struct StateObservables {
    double BasisShare = 0.0;          // Σ|a_n|², dimensionless: the part of the packet the basis holds
    double Energy = 0.0;              // J: ⟨E⟩
    double EnergyOverHBarOmega = 0.0; // ⟨E⟩/ħω, dimensionless: ½ for the ground state
    double XMean = 0.0;               // m: ⟨x⟩
    double XSd = 0.0;                 // m: Δx
    double PMean = 0.0;               // kg m/s: ⟨p⟩
    double PSd = 0.0;                 // kg m/s: Δp
    double UncertaintyRatio = 0.0;    // Δx Δp / (ħ/2), dimensionless: at least 1
};

// An expansion with no weight (share 0) describes no state: every value is 0.
StateObservables ObservablesOf(const Expansion& amplitudes, double mass, double springConstant);

// The observables of the state whose amplitudes at t = 0 are `coefficients`,
// at each of `times` (s, any sign): a whole stretch of its history from the
// state alone, so a chart of the last periods needs nothing recorded.
std::vector<StateObservables> ObservablesOverTime(const Expansion& coefficients, double mass, double springConstant,
                                                  const std::vector<double>& times);

// The classical particle that starts from x0 (m) with momentum p0 (kg m/s), at
// time t (s), and how far it swings.
struct ClassicalParticle {
    double Position = 0.0;  // m
    double Momentum = 0.0;  // kg m/s
    double Amplitude = 0.0; // m: it turns at ±Amplitude, √(x0² + (p0/mω)²)
};
ClassicalParticle ClassicalAt(double x0, double p0, double mass, double springConstant, double t);

// The drawn Gaussian A exp(−α (x − x0)²), from its centre x0 (m) and α
// (m^-2), at rest or, given a velocity v (m/s), moving with ⟨p⟩ = m v.
// α <= 0 is a packet of zero height: every value but the centre is 0.
struct GaussianValues {
    double Center = 0.0;              // m: ⟨x⟩ = x0
    double XSd = 0.0;                 // m: Δx = 1/(2√α)
    double PMean = 0.0;               // kg m/s: ⟨p⟩ = m v
    double PSd = 0.0;                 // kg m/s: Δp = ħ√α
    double Energy = 0.0;              // J: (ħ²α + ⟨p⟩²)/(2m) + k(1/(4α) + x0²)/2
    double EnergyOverHBarOmega = 0.0; // dimensionless
};
GaussianValues DrawnGaussianValues(double center, double alpha, double mass, double springConstant,
                                   double velocity = 0.0);

// A momentum range, kg m/s, symmetric about 0, for charting |φ(p, t)|² at
// every t without rescaling: ⟨p⟩ swings between ± its largest value and the
// spread breathes, so the range covers the largest |⟨p⟩| plus four of the
// largest Δp over a period. It never exceeds the momenta the basis reaches,
// (√(2N − 1) + 2) ħ/ℓ for N states, where the top state's density has died away.
struct MomentumRange {
    double Low = 0.0;  // kg m/s
    double High = 0.0; // kg m/s
};
MomentumRange MomentumChartRange(const Expansion& amplitudes, double mass, double springConstant);
