#pragma once

// The arithmetic shared by single eigenfunction evaluations and the batched
// ones that tabulate and integrate many points at once. Both go through these
// functions so a batch gives exactly the values single calls would.
//
// ψ_n is never formed as N_n H_n(ξ) e^{−ξ²/2}: n! overflows from n = 171 and
// H_n(ξ) far out long before, while ψ_n itself stays of order one. The
// normalised recurrence
//   ψ_{n+1} = √(2/(n+1)) ξ ψ_n − √(n/(n+1)) ψ_{n−1},  ψ_0 = (mω/πħ)^(1/4) e^{−ξ²/2},
// keeps every term that size and gives all states at a point in one pass.

#include "Basis.h"
#include "Extended.h"
#include "PhysicalConstants.h"
#include "SimulationState.h"

#include <cmath>
#include <cstdint>

namespace kernel {

// Beyond |ξ| = 64 every ψ_n with n < 100 is below 1e-600 and rounds to 0 in a
// double; a larger basis reaches farther by the growth of its top state's
// turning point (1e-850 at 200 states, 1e-947 at 400, just inside the cut).
inline double NegligibleXi(int states) { return 64.0 + ReachBeyondDefault(states); }

// m ω = sqrt(k m), kg/s, and the inverse oscillator length a = sqrt(m ω / ħ), 1/m.
struct OscillatorScale {
    Extended MassOmega;
    Extended InverseLength;
};

inline OscillatorScale ScaleOf(const SimulationState& state) {
    const Extended massOmega = std::sqrt(static_cast<Extended>(state.SpringConstant) * state.Mass);
    return {massOmega, std::sqrt(massOmega / HBar)};
}

inline double XiAt(const OscillatorScale& scale, double x) {
    return static_cast<double>(scale.InverseLength * x);
}

// (m ω / π ħ)^(1/4), m^-1/2: the peak of ψ_0, where the recurrence starts.
inline Extended GroundPeak(const OscillatorScale& scale) { return std::pow(scale.MassOmega / PiHBar, 0.25_x); }

// The recurrence's multipliers √(2/(n+1)) and √(n/(n+1)) for n < MaxStateCount.
struct RecurrenceFactor {
    Extended Rising;
    Extended Falling;
};
const RecurrenceFactor* RecurrenceFactors();

// ψ_0 .. ψ_{states−1} at `count` abscissae ξ_i at once, each rounded to a
// double: psi[i × stride + n]. The points are independent, so the loop over
// them pipelines while each keeps its own rounding. 0 beyond NegligibleXi.
void EigenBatch(Extended peak, const double* xi, int count, int states, double* psi, int stride);

} // namespace kernel
