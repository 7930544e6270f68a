#pragma once

// The instant a user asks to go to, read from what they typed, in seconds or
// in periods of the oscillator, and refused in plain words when it is not a
// time the session can show.

#include <string>
#include <string_view>

enum class TTimeUnit { Seconds, Periods };

struct TTimeGoal {
    double Seconds = 0.0;  // s after the release; meaningful when Refusal is empty
    std::string Refusal;   // why the text is not a time to go to; empty when it is
};

// `text` is a number in the C locale ("2.5", "1e3", "+4"; a comma may stand
// for the decimal point), in `unit` of the oscillator of mass (kg) and spring
// constant (N/m). Refused: no number, a negative time, and a time past
// LatestAccurateTime, in TooLateForPhasesText's words.
TTimeGoal ReadTimeGoal(std::string_view text, TTimeUnit unit, double mass, double springConstant);

// `seconds` as text in `unit`, the shortest that reads back to the same value.
std::string TimeGoalText(double seconds, TTimeUnit unit, double mass, double springConstant);
