#pragma once

// The exact overlaps ∫ψ_n(x) A exp(−α (x − x0)²) dx, without integrating.
//
// With ξ = a x and the generating function Σ H_n(ξ) tⁿ/n! = exp(2ξt − t²),
// the Gaussian integral gives Σ (I_n / N_n) tⁿ/n! = K exp(β t² + γ t), where
// p = a²/2 + α, β = a²/p − 1, γ = 2aαx0/p, K = A sqrt(π/p) exp(−α x0² a²/(2p)).
// The coefficients g_n of exp(β t² + γ t) obey g_{n+1} = γ g_n + 2β n g_{n−1};
// folding in N_n = (a²/π)^(1/4) / sqrt(2ⁿ n!) gives the stable recurrence
//   u_{n+1} = γ/sqrt(2(n+1)) u_n + β sqrt(n/(n+1)) u_{n−1},  u_0 = (a²/π)^(1/4),
// and I_n = K u_n.

#include <array>

std::array<long double, 100> GaussianOverlaps(double mass, double springConstant, double amplitude,
                                              double center, double alpha);
