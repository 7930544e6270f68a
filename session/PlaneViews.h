#pragma once

// The two views of the instant shown in a plane, as plain data every shell
// draws alike: the phasors c_n e^{−iE_n t/ħ} as arrows in the complex plane,
// and the Wigner function W(x, p) as a heat map with the classical orbit
// over it, in SI or in the oscillator's units. The colours are decided here
// too, so the desktop's and the page's pictures are the same picture.

#include "FramePlan.h"
#include "Phasors.h"
#include "Wigner.h"

#include <cstdint>
#include <string>
#include <vector>

class TSession;

// The arrow colour of the `index`-th phasor shown (a cycle of eight that
// tell apart with the common colour-vision deficiencies).
TRgb PhasorColour(std::size_t index);
inline constexpr std::size_t PhasorColourCount = 8;

// The diverging scale of W: `share` of the largest |W| in [−1, 1], blue
// below zero, white at zero, orange above.
TRgb WignerColour(double share);

struct TPhasorPlan {
    std::vector<TPhasor> Phasors;  // the levels that matter, in order of n
    std::string Description;       // the arrows in words
};
// The phasors of the session's last snapshot; none when no state plays.
TPhasorPlan PlanPhasors(const TSession& session);

struct TWignerPlan {
    bool Natural = false;          // the units: ℓ, ħ/ℓ and 1/ħ, or m, kg m/s and J^-1 s^-1
    int Columns = 0, Rows = 0;     // samples across x and up p; none when no state plays
    double XLow = 0.0, XHigh = 0.0;  // the plane's edges in x, in the plan's length unit
    double PLow = 0.0, PHigh = 0.0;  // in p, in the plan's momentum unit
    std::vector<double> Values;    // W row by row from PLow, each from XLow, in the plan's unit
    double Minimum = 0.0, Maximum = 0.0;  // the extremes of Values
    // Each sample's colour as RGBA, row by row from PHigh (the top of a
    // picture), each from XLow: an image of Columns × Rows to scale up.
    std::vector<std::uint8_t> Image;
    double OrbitX = 0.0, OrbitP = 0.0;  // the classical orbit of ⟨x⟩ and ⟨p⟩: its half width and half height
    double MeanX = 0.0, MeanP = 0.0;    // ⟨x⟩ and ⟨p⟩ now, on that orbit
    std::string XUnit, PUnit, ValueUnit;  // "m", "kg m/s", "1/(J s)"; or "ℓ", "ħ/ℓ", "1/ħ"
    std::string Key;               // what the colours mean
    std::string Description;       // where W is negative, in words
};
// W of the session's last snapshot on `points` × `points` samples.
TWignerPlan PlanWigner(const TSession& session, bool natural, int points = 61);

// Where W is negative on `plan`'s samples, in words: how much of the plane
// and how deep (WignerNegativityText), where it is deepest and how far from
// the centre the negative values lie; or that it is nowhere negative.
std::string WignerWhereNegativeText(const TWignerPlan& plan, const WignerGrid& grid);
