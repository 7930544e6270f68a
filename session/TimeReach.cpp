/*
 * Words the refusal of an instant, testing for NaN, then a negative time, then the phase limit; an
 * empty string means accepted.
 */
#include "TimeReach.h"

#include "NumberText.h"
#include "NumericalReach.h"

#include <cmath>

std::string TooLateForPhasesText(double time, double mass, double springConstant, int states) {
    const double latest = LatestAccurateTime(mass, springConstant, states);
    // A NaN fails this test and would be worded as past the limit, so TimeRefusalText catches it
    // first.
    if (std::abs(time) <= latest)
        return {};
    return GeneralText(time, 3) + " s is past " + GeneralText(latest, 3) +
           " s, beyond which the levels' phases are off by more than " + GeneralText(LargestPhaseError, 1) +
           " rad at this mass and spring";
}

std::string TimeRefusalText(double time, double mass, double springConstant, const std::string& asTyped,
                            int states) {
    const std::string named = asTyped.empty() ? GeneralText(time, 3) + " s" : asTyped;
    if (std::isnan(time))
        return named + " is not a time";
    // Checked first: a time far before the release is not "past" anything.
    if (time < 0.0)
        return named + " is before the release: the time cannot be negative";
    // The typed form is not passed on: a time typed in periods is named in seconds, like the
    // limit.
    return TooLateForPhasesText(time, mass, springConstant, states);
}
