#pragma once

// The state editor's decisions, shared by the desktop's dialog and the
// page's: the levels as a table of rows with the share each holds once
// normalised, the wheel their arrows are dragged on, what a drag or a key
// makes of a level, and the coherent packet by its complex α. The text both
// edit is the one the command line's --levels reads (ReadLevels).

#include "Basis.h"
#include "InitialStates.h"

#include <string>
#include <vector>

struct TLevelRow {
    int N = 0;
    double Amplitude = 0.0;     // relative, >= 0
    double PhaseDegrees = 0.0;  // the phase of c_n, degrees
    double Share = 0.0;         // |c_n|² once normalised, dimensionless
};

// The levels in order of n with their shares.
std::vector<TLevelRow> LevelRows(const std::vector<LevelWeight>& levels);

// The rows back into levels (the shares are not read), levels of amplitude 0 left out.
std::vector<LevelWeight> LevelsOfRows(const std::vector<TLevelRow>& rows);

// What playing does to them, in words: "normalised as it plays: level 0
// holds 50 %, level 1 holds 50 %" (the six heaviest, and how many more).
std::string LevelSharesText(const std::vector<LevelWeight>& levels);

// The amplitude the wheel's circle stands for: 1, 2 or 5 times a power of
// ten, at least the largest amplitude, so every arrow fits in the circle.
double LevelWheelScale(const std::vector<LevelWeight>& levels);

// Level n dragged to the point (re, im) of the complex plane (in the
// amplitudes' units): its amplitude to three decimals of `scale` and its
// phase to a whole degree in (−180, 180].
LevelWeight LevelDraggedTo(int n, double re, double im, double scale);

// A key's change to `level`: `amplitudeSteps` of a twentieth of `scale`
// (never below 0) and `phaseSteps` of 5° (kept in (−180, 180]).
LevelWeight LevelStepped(const LevelWeight& level, int amplitudeSteps, int phaseSteps, double scale);

// The largest |α| whose coherent packet a basis of `states` eigenstates
// holds (⟨n⟩ = |α|² with a spread of |α|): 7 for 100, growing as √states.
double LargestCoherentAlpha(int states = DefaultStateCount);

// The levels of a coherent packet of α = magnitude e^{i degrees} on a basis
// of `states`, as CoherentLevelsText writes them; the reason it cannot be, or empty.
std::string ReadCoherentAlpha(double magnitude, double degrees, std::string& levelsText,
                              int states = DefaultStateCount);

// How the levels are written, for the editor's note: "Each level n (0 to 99) as n:amplitude, …".
std::string LevelsHowText(int states = DefaultStateCount);
