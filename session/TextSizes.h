#pragma once

// The lesson's text sizes, in per cent of the normal size, which both
// editions step through alike: Larger and Smaller Text move by a step, kept
// between the least and the most.

#include <algorithm>

inline constexpr int LeastTextPercent = 70;
inline constexpr int MostTextPercent = 200;
inline constexpr int TextStepPercent = 10;

// `percent` moved by `steps` steps and kept in range (no steps: only kept in range).
inline int SteppedTextPercent(int percent, int steps) {
    return std::clamp(percent + steps * TextStepPercent, LeastTextPercent, MostTextPercent);
}
