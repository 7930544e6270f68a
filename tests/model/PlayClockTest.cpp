// When the next frame is due: frames keep the cadence of their slots, and a
// frame that started late starts a new cadence one interval on.

#include "PlayClock.h"

#include <gtest/gtest.h>

TEST(NextFrameSlot, KeepsTheCadenceAndALateStartWaitsAWholeInterval) {
    using namespace std::chrono;
    const steady_clock::time_point slot{seconds(100)};
    const steady_clock::duration interval = milliseconds(16);
    const struct {
        const char* when;
        steady_clock::duration startedAfterSlot;
        steady_clock::duration nextAfterSlot;
    } cases[] = {
        {"on time", milliseconds(0), milliseconds(16)},
        {"a little late", milliseconds(5), milliseconds(16)},
        {"just at the next slot", milliseconds(16), milliseconds(32)},
        {"slots late", milliseconds(40), milliseconds(56)},  // not at once, not at 48
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextFrameSlot(slot, slot + c.startedAfterSlot, interval) - slot, c.nextAfterSlot) << c.when;
}
