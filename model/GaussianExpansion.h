#pragma once

// The expansion of a Gaussian, at rest or moving, on ψ_0 .. ψ_{N−1} in closed
// form, without integrating.
//
// With ξ = x/ℓ, ℓ = sqrt(ħ/(mω)), the generating function
//   Σ ψ_n(x) sⁿ/√(n!) = (πℓ²)^(−1/4) exp(−ξ²/2 + √2 s ξ − s²/2)
// turns the overlaps c_n = ∫ψ_n(x) A exp(−α(x − x0)² + i k x) dx, k = m v0/ħ,
// into one Gaussian integral:
//   Σ c_n sⁿ/√(n!) = K exp(β s + γ s²),  p = 1/(2ℓ²) + α,
//   γ = (1/(2ℓ²) − α)/(2p),  β = (2αx0 + i k)/(√2 ℓ p),
//   ln K = ln((πℓ²)^(−1/4) A sqrt(π/p)) − αx0²/(2ℓ²p) − k²/(4p) + i αx0k/p,
// so c_n = K d_n with d_0 = 1, d_{n+1} = (β d_n + 2γ √n d_{n−1})/√(n+1).

#include "Expansion.h"

// c_n of ψ0(x) e^{i m v0 x/ħ}, ψ0(x) = A exp(−α(x − x0)²): mass kg, spring
// constant N/m, amplitude A m^-1/2, center x0 m, alpha α m^-2, velocity v0
// m/s. A packet of zero height or width has no overlap: all 0. Throws the
// invalid-operation fault for a non-finite or non-positive mass or spring
// constant, or a non-finite packet.
Expansion MovingGaussianExpansion(double mass, double springConstant, double amplitude, double center,
                                  double alpha, double velocity, int states = DefaultStateCount);
