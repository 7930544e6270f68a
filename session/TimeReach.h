#pragma once

// Why a time is not shown: past it the levels' phases are no longer exact
// enough, in the same words on the command line and in the browser.

#include <string>

// Empty when `time` (s) is within LatestAccurateTime of the oscillator (mass
// kg, spring constant N/m); otherwise "1e+15 s is past 3.1e+06 s, beyond which
// the levels' phases are off by more than 0.001 rad at this mass and spring".
std::string TooLateForPhasesText(double time, double mass, double springConstant);
