#pragma once

// The state at one instant: the amplitudes a_n(t) = c_n e^{−i(n + ½)ωt} that
// every view of one frame reads, so the density, Re Ψ, Im Ψ, the phase and
// the observables all describe the same t and none is computed twice.
//
// Kept as two arrays rather than complex numbers so a column's sums over the
// states run in vector registers; both hold one value per state of the basis.

#include "Expansion.h"

#include <complex>
#include <vector>

struct FrameSnapshot {
    double SimTime = 0.0;                                          // s: the instant
    std::vector<double> Real = std::vector<double>(DefaultStateCount);       // Re a_n(t), dimensionless
    std::vector<double> Imaginary = std::vector<double>(DefaultStateCount);  // Im a_n(t), dimensionless

    int States() const { return static_cast<int>(Real.size()); }
    std::complex<double> Amplitude(int n) const { return {Real[n], Imaginary[n]}; }
    Expansion Amplitudes() const {
        Expansion a(States());
        for (int n = 0; n < States(); ++n)
            a[n] = Amplitude(n);
        return a;
    }
};
