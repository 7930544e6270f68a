#pragma once

// What the drawing area shows of Ψ and the marks over it, all off until
// chosen and kept for the session only.

#include <initializer_list>

// What the drawing area shows of Ψ.
enum class TDensityView { Density, RealImaginary, Phase };

struct TOverlayOptions {
    bool TimeReadout = false;        // t in seconds and in periods, top-left
    bool ExpectedPosition = false;   // marker at ⟨x⟩ with a band of ±Δx
    bool ClassicalParticle = false;  // the classical particle on the parabola
    bool BrightPotential = false;    // the potential solid and bright, for projectors
    bool HideDensity = false;        // the density curve and the views hidden; the potential stays
    bool FitHeight = false;          // densities scaled so the period's highest peak fits
    bool Axes = false;               // x along the bottom, in metres; the density up the left edge
    bool NaturalLengths = false;     // ... or in the oscillator's length ℓ = √(ħ/(mω))
    bool EnergyLadder = false;       // the levels (n + ½)ħω across the parabola and the state's ⟨E⟩
};

// Every mark that either set has on: marks asked for on top of those shown.
inline TOverlayOptions BothMarks(const TOverlayOptions& a, const TOverlayOptions& b) {
    // A mark added to the options belongs in the list below too.
    static_assert(sizeof(TOverlayOptions) == 9 * sizeof(bool));
    TOverlayOptions both;
    for (bool TOverlayOptions::*mark :
         {&TOverlayOptions::TimeReadout, &TOverlayOptions::ExpectedPosition, &TOverlayOptions::ClassicalParticle,
          &TOverlayOptions::BrightPotential, &TOverlayOptions::HideDensity, &TOverlayOptions::FitHeight,
          &TOverlayOptions::Axes, &TOverlayOptions::NaturalLengths, &TOverlayOptions::EnergyLadder})
        both.*mark = a.*mark || b.*mark;
    return both;
}

// How a picture is coloured: the window's yellow on black, or a handout's
// dark curves on white with the axes and a title, for paper and grey print.
enum class TFrameTheme { Normal, Handout };
