// A trace shows only what the playing state played, from t = 0, and before
// it what a measured state did up to its measurement.

#include "TracePlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// Runs a table of moments through PlanTrace and checks the axis, the playing state's sample times
// and those of the state before a measurement. Each state's clock starts at 0, so the earlier
// times need a shift that puts the measurement at 0 on the shared axis.
TEST(TracePlan, ShowsOnlyWhatWasPlayedAndBeforeAMeasurementWhatTheMeasuredStateDid) {
    constexpr double Span = 3.0;  // s
    // 31 points over 3 s leave 30 gaps of 0.1 s, so a state 1.0 s old has 11 instants, both ends
    // counted.
    constexpr int Points = 31;
    const struct {
        const char* name;
        double now;
        std::optional<double> measuredAt;
        double axisFrom;
        double firstTime;
        int times;
        double firstEarlier, lastEarlier;  // the earlier state's own instants; NaN for none
        int earlier;
    } cases[] = {
        {"just released", 0.0, {}, 0.0, 0.0, 1, NAN, NAN, 0},
        {"a second in: the axis fills from 0", 1.0, {}, 0.0, 0.0, 11, NAN, NAN, 0},
        {"past the span: it scrolls", 7.5, {}, 4.5, 4.5, 31, NAN, NAN, 0},
        {"just measured", 0.0, 10.0, -3.0, 0.0, 1, 7.0, 10.0, 31},
        {"half a second after a measurement", 0.5, 10.0, -2.5, 0.0, 6, 7.5, 10.0, 26},
        {"measured a second after its own start", 0.5, 1.0, -1.0, 0.0, 6, 0.0, 1.0, 11},
        {"measured long ago: nothing of it left", 4.0, 10.0, 1.0, 1.0, 31, NAN, NAN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTracePlan plan = PlanTrace(c.now, Span, Points, c.measuredAt);
        EXPECT_DOUBLE_EQ(plan.AxisFrom, c.axisFrom);
        EXPECT_DOUBLE_EQ(plan.AxisTo, c.axisFrom + Span);
        // Fatal on a mismatch, because front() and back() below need a non-empty list.
        ASSERT_EQ(static_cast<int>(plan.Times.size()), c.times);
        EXPECT_DOUBLE_EQ(plan.Times.front(), c.firstTime);
        EXPECT_EQ(plan.Times.back(), c.now);
        for (const double t : plan.Times)
            EXPECT_GE(t, 0.0) << "no instant before the state began";
        ASSERT_EQ(static_cast<int>(plan.EarlierTimes.size()), c.earlier);
        // Rows with no earlier instants hold NaN, which would fail these comparisons.
        if (c.earlier > 0) {
            EXPECT_NEAR(plan.EarlierTimes.front(), c.firstEarlier, 1e-12);
            EXPECT_EQ(plan.EarlierTimes.back(), c.lastEarlier);
            // Measured at 10 s, the earlier instant 7.5 s lands at -2.5, where the axis starts.
            EXPECT_EQ(plan.EarlierShift, -*c.measuredAt);
            EXPECT_NEAR(plan.EarlierTimes.front() + plan.EarlierShift, plan.AxisFrom, 1e-12);
            for (const double t : plan.EarlierTimes)
                EXPECT_GE(t, 0.0) << "nor before the measured state began";
        }
    }
}
