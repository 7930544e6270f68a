/*
 * Maps a speed-bar position to a playback rate, hyperbolic below 50, linear from there.
 */
#include "PlaySpeed.h"

#include "Extended.h"

double PlaySpeedAtPosition(int position) {
    const Extended p = position;
    if (p > 49)
        return static_cast<double>(p / 3.0_x - 15.666666666666666667_x);
    return static_cast<double>(3.0_x / (53.0_x - p));
}
