#pragma once

// Which instants a session goes to: none before the release, none past the
// instant where the levels' phases stop being exact enough. One rule, in the
// same words for the window, the command line and the browser.

#include "Basis.h"

#include <string>

// Empty when `time` (s) is within LatestAccurateTime of the oscillator (mass
// kg, spring constant N/m, a basis of `states`); otherwise "1e+15 s is past 3.1e+06 s, beyond which
// the levels' phases are off by more than 0.001 rad at this mass and spring".
std::string TooLateForPhasesText(double time, double mass, double springConstant, int states = DefaultStateCount);

// Why the session does not go to `time` (s) after the release, or empty when
// it does: "-5 s is before the release: the time cannot be negative", or
// TooLateForPhasesText. `asTyped` names the time as the user wrote it ("-2 T");
// empty: in seconds.
std::string TimeRefusalText(double time, double mass, double springConstant, const std::string& asTyped = {},
                            int states = DefaultStateCount);
