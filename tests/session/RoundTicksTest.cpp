// Axis ticks at 1, 2 or 5 × 10^k and counts at whole numbers, for ranges
// such as the charts' ("0.26, 0.53, …" on weights up to 1.05, "±3.7" on
// momenta, "68.8 copies" on counts to 688).

#include "RoundTicks.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RoundTicks, TickAtRoundMultiplesAndFewEnough) {
    const struct {
        const char* name;
        double low, high;
        double interval;
        int decimals;
    } cases[] = {
        {"weights up to 1.05", 0.0, 1.05, 0.2, 1},  // 0, 0.2, …, 1.0
        {"weights up to 0.137", 0.0, 0.137, 0.05, 2},
        {"momenta ±7.4", -7.4, 7.4, 5.0, 0},  // −5, 0, 5: ±6, ±4, ±2 and 0 would be seven
        {"momenta ±3.7", -3.7, 3.7, 2.0, 0},
        {"three tenths, which division leaves a hair off", 0.0, 0.3, 0.1, 1},
        {"six ticks exactly", 0.0, 5.0, 1.0, 0},
        {"a narrow range far from zero", 2.3e-34, 2.9e-34, 1e-35 * 2, 35},
        {"empty at zero", 0.0, 0.0, 0.2, 1},
        {"reversed", 2.0, 1.0, 0.2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRoundTicks ticks = RoundTicksFor(c.low, c.high);
        EXPECT_NEAR(ticks.Interval, c.interval, 1e-12 * c.interval);
        EXPECT_EQ(ticks.Decimals, c.decimals);
        EXPECT_LT(ticks.Low, ticks.High);
        EXPECT_LE(ticks.Low, std::min(c.low, c.high));
        EXPECT_GE(ticks.High, std::max(c.low, c.high));
        // Between two and six ticks in the range.
        const double first = std::ceil(ticks.Low / ticks.Interval - 1e-9);
        const double last = std::floor(ticks.High / ticks.Interval + 1e-9);
        EXPECT_GE(last - first + 1, 2);
        EXPECT_LE(last - first + 1, 6);
    }
}

TEST(RoundTicks, CountsTickAtWholeNumbers) {
    const struct {
        double highest;
        double high, interval;
    } cases[] = {
        {688.0 * 1.1, 688.0 * 1.1, 200.0},  // 0, 200, …, 600, not 137.6, 275.2, …
        {3.0, 3.0, 1.0},                    // a few copies: one by one
        {0.4, 1.0, 1.0},                    // less than one expected: still whole numbers
        {0.0, 1.0, 1.0},
        {6.5, 6.5, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        const TRoundTicks ticks = CountTicksFor(c.highest);
        EXPECT_EQ(ticks.Low, 0.0);
        EXPECT_EQ(ticks.High, c.high);
        EXPECT_EQ(ticks.Interval, c.interval);
        EXPECT_EQ(ticks.Decimals, 0);
    }
}
