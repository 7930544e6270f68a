#pragma once

// The state a position measurement leaves: as sharp a packet at the found x
// as the basis's eigenstates can still hold.

#include "Expansion.h"

// The share of a packet the basis must hold for it to count as held. At 0.99
// the lost part comes back as ripples of some 9 % of the peak within a few
// frames (the density lumpy); at 0.9999 they stay below 1 %.
inline constexpr double CollapseHeldShare = 0.9999;

struct CollapsedPacket {
    double Amplitude = 0.0; // m^-1/2: A = (2α/π)^(1/4), normalised
    double Center = 0.0;    // m: the found x
    double Alpha = 0.0;     // m^-2
    double Width = 0.0;     // m: Δx = 1/(2√α)
    double HeldShare = 0.0; // Σ|c_n|² of this packet
    Expansion Coefficients{};
};

// The normalised Gaussian centred at x (m) with the largest α whose
// expansion holds at least CollapseHeldShare. Far out, where no Gaussian
// centred there is held that well, the best-held one no wider than the
// ground state (α >= mω/(2ħ)), whose HeldShare says so. Throws the invalid-operation fault for a non-finite x or a
// non-positive mass or spring constant.
CollapsedPacket CollapseAtPosition(double x, double mass, double springConstant, int states = DefaultStateCount);
