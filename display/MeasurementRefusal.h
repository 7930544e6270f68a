#pragma once

// Why a state is not measured, in the same words in the window and on the
// command line.

#include "NumericalReach.h"

#include <QString>

// "the 100 eigenstates hold only 3e-12 of this state, too little to measure
// (at least 1e-06)"
inline QString TooLittleHeldToMeasureText(double share) {
    return QStringLiteral("the 100 eigenstates hold only %1 of this state, too little to measure (at least %2)")
        .arg(share, 0, 'g', 2)
        .arg(SmallestMeasurableShare, 0, 'g', 2);
}
