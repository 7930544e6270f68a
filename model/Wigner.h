#pragma once

// The Wigner function W(x, p) of a state Ψ = Σ a_n ψ_n, exact from its
// amplitudes rather than sampled from |Ψ|²: it tells coherent, squeezed and
// number states apart, and goes negative where a state is non-classical.
//
// In units of the oscillator (X = x/ℓ, P = pℓ/ħ) each |m⟩⟨n| with m ≥ n
// contributes
//   W_mn = ((−1)ⁿ/π) √(n!/m!) (√2 (X − iP))^(m−n) e^(−r²) L_n^(m−n)(2r²),
// r² = X² + P², and W_nm = conj(W_mn). The normalised form
// f_n^k(z) = √(n!/(n+k)!) z^(k/2) e^(−z/2) L_n^k(z) has a recurrence in n whose
// terms stay of order one, so no factorial or power overflows for any level.
//
// Under the oscillator W only turns: W(x, p, t) is W at t = 0 rotated by ωt,
// so a chart computes it once per state and turns it.

#include "Expansion.h"

#include <vector>

// W at (x m, p kg m/s) of the state with amplitudes `amplitudes` (need not be
// normalised; W integrates to Σ|a_n|²), J^-1 s^-1.
double WignerAt(const Expansion& amplitudes, double mass, double springConstant, double x, double p);

// W on a grid centred on the origin that holds the state and its classical
// orbit: X and P from −Reach to +Reach (in ℓ and ħ/ℓ), where Reach covers
// ⟨x⟩ and ⟨p⟩'s swing plus four spreads and at least 3.
struct WignerGrid {
    double XLow = 0.0, XHigh = 0.0;  // m
    double PLow = 0.0, PHigh = 0.0;  // kg m/s
    int Columns = 0;                 // x samples, XLow to XHigh inclusive
    int Rows = 0;                    // p samples, PLow to PHigh inclusive
    std::vector<double> Values;      // J^-1 s^-1, row by row from PLow, each from XLow
    double Minimum = 0.0;            // J^-1 s^-1: the most negative value (0 if none)
    double Maximum = 0.0;            // J^-1 s^-1

    double At(int column, int row) const { return Values[static_cast<std::size_t>(row) * Columns + column]; }
    double XAt(int column) const;  // m
    double PAt(int row) const;     // kg m/s
};
WignerGrid WignerOnGrid(const Expansion& amplitudes, double mass, double springConstant, int columns, int rows);
