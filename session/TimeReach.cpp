/*
 * Compares a time's magnitude with the oscillator's limit and words the refusal from both.
 */
#include "TimeReach.h"

#include "NumberText.h"
#include "NumericalReach.h"

#include <cmath>

std::string TooLateForPhasesText(double time, double mass, double springConstant) {
    const double latest = LatestAccurateTime(mass, springConstant);
    // The limit itself passes; NaN fails this comparison and so gets the text.
    if (std::abs(time) <= latest)
        return {};
    return GeneralText(time, 3) + " s is past " + GeneralText(latest, 3) +
           " s, beyond which the levels' phases are off by more than " + GeneralText(LargestPhaseError, 1) +
           " rad at this mass and spring";
}
