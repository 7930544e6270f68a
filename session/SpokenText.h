#pragma once

// Mathematics as a screen reader should say it. Speech synthesisers read
// "× 10⁻³⁴" as "times ten three", "8.61e-35" as "e thirty five" and "ħω" as
// "h stroke omega"; every shell hands its accessible names and announcements
// through here, so the desktop and the page say the same state in the same
// words.

#include "Readouts.h"
#include "Wigner.h"
#include "Recipe.h"

#include <string>
#include <string_view>

// A number in words a synthesiser reads right: "0.25", "minus 3.5",
// "2.0 times 10 to the minus 34". Between 0.01 and 10000 no power is said.
std::string SpokenNumber(double value, int significantDigits);

// A unit as its symbol is written in the readouts ("kg", "N/m", "kg m/s",
// "ħω", "ℓ", "T", ...) in words: "kilograms", "newtons per metre", "h-bar
// omega"; singular for one ("1 metre"). An unknown symbol is spoken as text.
std::string SpokenUnit(std::string_view symbol, bool singular);

// "2.0 times 10 to the minus 34 kilograms".
std::string SpokenQuantity(double value, int significantDigits, std::string_view unitSymbol);

// A text written for the eye (a readout, a caption, an outcome) rewritten for
// the ear: symbols in words ("⟨x⟩" is "mean position", "½" "one half"),
// powers of ten and e-notation spoken, the units after numbers in words.
std::string SpokenText(std::string_view shown);

// News as either edition announces it: SpokenText of it with the seeds left
// out (", seed 1074043937598957652"). The seed stays on the measurement line
// and in links; spoken, nineteen digits only hold the listener up.
std::string SpokenNews(std::string_view shown);

// The playing state in one sentence: what it is, where it is, where it goes,
// and its mean energy. "a coherent packet left of centre moving right, near
// its turning point; mean energy 3.5 h-bar omega".
// Without a packet: "no state plays; draw a packet".
std::string SpokenStateDescription(const TInitialState& initial, const AnalysisReadouts& readouts);

// What either edition says as a change of the bars starts or stops keeping the state.
std::string KeepStateNews(bool keeps);
// What is said as "Stop at a Collapse" is switched on or off.
std::string StopAtCollapseNews(bool stops);

// What either edition says once the basis is `states` eigenstates.
std::string BasisNews(int states);

// Where the Wigner function is negative, in words: "W is negative in 12 % of
// the plane shown, down to -0.41 of its peak: …", or that it is nowhere.
std::string WignerNegativityText(const WignerGrid& grid);
