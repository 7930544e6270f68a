#pragma once

// What the drawing area shows of Ψ and the marks over it, all off until
// chosen and kept for the session only.

#include <initializer_list>
#include <string>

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

    bool operator==(const TOverlayOptions&) const = default;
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

// The marks a user can ask for by letter, in the order the command line's
// help, a link and the menus list them. Natural lengths go with the natural
// units option, not a letter of their own.
struct TOverlayMark {
    char Letter;
    const char* Name;  // lower case, as the help says it
    bool TOverlayOptions::*Option;
};
inline constexpr TOverlayMark OverlayMarks[] = {
    {'T', "time readout", &TOverlayOptions::TimeReadout},
    {'X', "mean position and spread", &TOverlayOptions::ExpectedPosition},
    {'C', "classical particle", &TOverlayOptions::ClassicalParticle},
    {'B', "bright potential", &TOverlayOptions::BrightPotential},
    {'H', "hide density", &TOverlayOptions::HideDensity},
    {'F', "fit height", &TOverlayOptions::FitHeight},
    {'A', "axes", &TOverlayOptions::Axes},
    {'L', "energy ladder", &TOverlayOptions::EnergyLadder},
};

// The mark with that letter (upper case), or null.
inline const TOverlayMark* OverlayWithLetter(char letter) {
    for (const TOverlayMark& mark : OverlayMarks)
        if (mark.Letter == letter)
            return &mark;
    return nullptr;
}

// How a picture is coloured: the window's yellow on black, or a handout's
// dark curves on white with the axes and a title, for paper and grey print.
enum class TFrameTheme { Normal, Handout };

// "T, X, C, B, H, F, A, L" with `separator` between the letters.
inline std::string OverlayLetters(const char* separator) {
    std::string letters;
    for (const TOverlayMark& mark : OverlayMarks)
        letters += (letters.empty() ? std::string() : std::string(separator)) + mark.Letter;
    return letters;
}

// The letters of the marks `options` has on, comma separated: "T,X".
inline std::string OverlayLettersOf(const TOverlayOptions& options) {
    std::string letters;
    for (const TOverlayMark& mark : OverlayMarks)
        if (options.*mark.Option)
            letters += (letters.empty() ? "" : ",") + std::string(1, mark.Letter);
    return letters;
}

// The overlay option's help: "Marks drawn over the picture, a comma list of:
// T time readout, …, L energy ladder."
inline const char* OverlayHelp() {
    static const std::string help = [] {
        std::string text = "Marks drawn over the picture, a comma list of: ";
        bool first = true;
        for (const TOverlayMark& mark : OverlayMarks) {
            text += (first ? "" : ", ") + std::string(1, mark.Letter) + " " + mark.Name;
            first = false;
        }
        return text + ".";
    }();
    return help.c_str();
}
