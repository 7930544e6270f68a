#pragma once

// The phasors of the instant shown: each level's amplitude c_n e^{−iE_n t/ħ}
// as an arrow in the complex plane, turning at its own rate (n + ½)ω, so a
// beat is seen as two arrows drifting apart and back.

#include "FrameSnapshot.h"

#include <string>
#include <vector>

struct TPhasor {
    int Level = 0;
    double Length = 0.0;  // |c_n|, dimensionless
    double Angle = 0.0;   // rad, in (−π, π]: arg of c_n e^{−iE_n t/ħ}
};

// The levels that matter (weight at least 1e-4 of the largest), at most
// `most` of them, the heaviest kept, in order of n.
std::vector<TPhasor> PhasorsOf(const FrameSnapshot& snapshot, int most = 12);

// The phasors in words for a screen reader: "level 0: length 0.71, at 12
// degrees; level 1: …".
std::string PhasorsText(const std::vector<TPhasor>& phasors);
