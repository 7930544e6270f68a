#pragma once

// Why a state is not measured, in the same words in the window and on the
// command line.

#include "NumberText.h"
#include "NumericalReach.h"

#include <string>

// "the 100 eigenstates hold only 3e-12 of this state, too little to measure
// (at least 1e-06)", naming the basis's count.
inline std::string TooLittleHeldToMeasureText(double share, int states = DefaultStateCount) {
    return "the " + std::to_string(states) + " eigenstates hold only " + GeneralText(share, 2) + " of this state, too little to measure (at least " +
           GeneralText(SmallestMeasurableShare, 2) + ")";
}
