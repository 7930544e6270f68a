#pragma once

// The arithmetic of the animation's clock, apart from any thread: how far
// simulated time moves between two readings of the tick count, and when the
// next frame is due.

#include <chrono>
#include "Extended.h"
#include <cstdint>

// Simulated time, s, after the tick count moved from `lastTick` to `now` (ms)
// at `speed` simulated seconds per real second. The difference is taken as an
// unsigned 32-bit one, so a wrap of the tick count still gives the true interval.
inline double AdvanceSimTime(double simTime, uint32_t lastTick, uint32_t now, double speed) {
    const uint64_t elapsed = static_cast<uint32_t>(now - lastTick);
    return static_cast<double>(simTime + static_cast<Extended>(elapsed) * speed / 1000.0_x);
}

// The screen shows at most one picture per refresh; a frame drawn sooner is
// never seen. Frames keep the cadence of their slots, and one that started
// late starts a new cadence rather than hurrying to catch up.
inline std::chrono::steady_clock::time_point NextFrameSlot(std::chrono::steady_clock::time_point slot,
                                                           std::chrono::steady_clock::time_point started,
                                                           std::chrono::steady_clock::duration interval) {
    const auto next = slot + interval;
    return next > started ? next : started + interval;
}

// One refresh interval of a screen of `hertz`; 60 Hz where the rate is unknown.
inline std::chrono::steady_clock::duration RefreshInterval(double hertz) {
    if (!(hertz >= 1.0 && hertz <= 1000.0))
        hertz = 60.0;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / hertz));
}
