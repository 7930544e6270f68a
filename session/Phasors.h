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

// An arrow's number to be written beside its tip: the tip and the text's
// size, px, y down.
struct TPhasorLabel {
    double TipX = 0.0, TipY = 0.0;
    double Width = 0.0, Height = 0.0;
};
// Where each number's box goes, its top-left corner (px), in the order given:
// above and right of its tip as a lone arrow has it, else below, or to the
// left, or further up or down, the first place that overlaps no number placed
// before and stays inside the `width` × `height` view where it can. Arrows
// lying along one line (a cat state's, all on the real axis) so keep each
// number readable.
struct TLabelPlace {
    double X = 0.0, Y = 0.0;
};
std::vector<TLabelPlace> PhasorLabelPlaces(const std::vector<TPhasorLabel>& labels, double width, double height);

// The phasors in words for a screen reader: "level 0: length 0.71, at 12
// degrees; level 1: …".
std::string PhasorsText(const std::vector<TPhasor>& phasors);
