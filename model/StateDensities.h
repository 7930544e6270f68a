#pragma once

// The probability densities of a state given by its amplitudes a_n at one
// instant (Ψ = Σ a_n ψ_n), in position and in momentum, straight from the
// eigenfunctions' closed forms. Neither is divided by the basis share Σ|a_n|²:
// each integrates to it.
//
// With ℓ the oscillator length and h_n the normalised Hermite functions,
//   ψ_n(x) = ℓ^(−1/2) h_n(x/ℓ),    φ_n(p) = (−i)ⁿ (ℓ/ħ)^(1/2) h_n(pℓ/ħ),
// φ_n being the Fourier transform of ψ_n, (2πħ)^(−1/2) ∫ ψ_n(x) e^(−ipx/ħ) dx.

#include "Expansion.h"

#include <vector>

// |Ψ(x)|², m^-1, at x metres.
double PositionDensity(const Expansion& amplitudes, double mass, double springConstant, double x);

// |Ψ|² at every position (m) into densities (m^-1), resized to match.
void FillPositionDensity(const Expansion& amplitudes, double mass, double springConstant,
                         const std::vector<double>& positions, std::vector<double>& densities);

// |φ(p)|², (kg m/s)^-1, at p kg m/s.
double MomentumDensity(const Expansion& amplitudes, double mass, double springConstant, double p);

// |φ|² at every momentum (kg m/s) into densities ((kg m/s)^-1), resized to match.
void FillMomentumDensity(const Expansion& amplitudes, double mass, double springConstant,
                         const std::vector<double>& momenta, std::vector<double>& densities);
