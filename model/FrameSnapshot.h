#pragma once

// The state at one instant: the amplitudes a_n(t) = c_n e^{−i(n + ½)ωt} that
// every view of one frame reads, so the density, Re Ψ, Im Ψ, the phase and
// the observables all describe the same t and none is computed twice.
//
// Kept as two arrays rather than complex numbers so a column's sums over the
// states run in vector registers.

#include "Expansion.h"
#include "PhysicalConstants.h"

#include <array>
#include <complex>

struct FrameSnapshot {
    double SimTime = 0.0;                          // s: the instant
    std::array<double, StateCount> Real{};         // Re a_n(t), dimensionless
    std::array<double, StateCount> Imaginary{};    // Im a_n(t), dimensionless

    std::complex<double> Amplitude(int n) const { return {Real[n], Imaginary[n]}; }
    Expansion Amplitudes() const {
        Expansion a;
        for (int n = 0; n < StateCount; ++n)
            a[n] = Amplitude(n);
        return a;
    }
};
