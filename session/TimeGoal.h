#pragma once

// The instant a user asks to go to, read from what they typed, in seconds or
// in periods of the oscillator, and refused in plain words when it is not a
// time the session can show.

#include "Basis.h"

#include <string>
#include <string_view>

enum class TTimeUnit { Seconds, Periods };

struct TTimeGoal {
    double Seconds = 0.0;  // s after the release; meaningful when Refusal is empty
    std::string Refusal;   // why the text is not a time to go to; empty when it is
};

// `text` is a number in the C locale ("2.5", "1e3", "+4"; a comma may stand
// for the decimal point), in `unit` of the oscillator of mass (kg) and spring
// constant (N/m), unless a unit follows it: "2.5 s" in seconds, "2T" in
// periods. Refused: no number, and what TimeRefusalText refuses, in its words.
TTimeGoal ReadTimeGoal(std::string_view text, TTimeUnit unit, double mass, double springConstant,
                       int states = DefaultStateCount);

// `seconds` as text in `unit`, to the thousandth the time readout shows,
// without trailing zeros: "72.122", "0.37", "0".
std::string TimeGoalText(double seconds, TTimeUnit unit, double mass, double springConstant);
