#pragma once

// Sums of normalised Hermite functions, the shape every oscillator eigenstate
// has in both position and momentum:
//   h_n(ξ) = (2ⁿ n! √π)^(−1/2) H_n(ξ) e^(−ξ²/2),  ∫ h_n(ξ)² dξ = 1,
// by the recurrence h_{n+1} = √(2/(n+1)) ξ h_n − √(n/(n+1)) h_{n−1}, whose
// terms stay of order one for every n where they matter.

#include "Expansion.h"

#include <cstddef>

// Beyond |ξ| = 36 every h_n with n < 100 is below 1e-190, so any square of a
// sum of them is 0 in a double; there e^(−ξ²/2) would also leave the normal
// range of a double. A basis of `states` reaches farther by the growth of its
// top state's turning point (below 1e-216 at 200 states, 1e-248 at 400).
inline double NegligibleHermiteXi(int states) { return 36.0 + ReachBeyondDefault(states); }

// |Σ_n w_n h_n(ξ_i)|² at count dimensionless abscissae ξ_i; 0 beyond
// NegligibleHermiteXi. squares may be xi itself.
void HermiteSeriesSquares(const Expansion& weights, const double* xi, double* squares, std::size_t count);
