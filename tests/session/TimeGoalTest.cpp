// What a user types to go to an instant: read as a time in seconds or
// periods, or refused in words that say why.

#include "TimeGoal.h"

#include "NumericalReach.h"
#include "OscillatorScales.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Mass = 1e-34;    // kg: ω = 2/s, T = π s
constexpr double Spring = 4e-34;  // N/m

TEST(TimeGoal, ReadsNumbersInEitherUnitAndRefusesTheRest) {
    const double period = ScalesOf(Mass, Spring).Period;
    const double latest = LatestAccurateTime(Mass, Spring);
    const struct {
        const char* text;
        TTimeUnit unit;
        double seconds;       // when read
        const char* refusal;  // a part of the refusal; null when read
    } cases[] = {
        {"2.5", TTimeUnit::Seconds, 2.5, nullptr},
        {"  +4 ", TTimeUnit::Seconds, 4.0, nullptr},
        {"2,5", TTimeUnit::Seconds, 2.5, nullptr},
        {"1e3", TTimeUnit::Seconds, 1000.0, nullptr},
        {"0", TTimeUnit::Periods, 0.0, nullptr},
        {"1.5", TTimeUnit::Periods, 1.5 * period, nullptr},
        {"", TTimeUnit::Seconds, 0, "Type a time"},
        {"abc", TTimeUnit::Seconds, 0, "\"abc\" is not a number"},
        {"1.2.3", TTimeUnit::Seconds, 0, "is not a number"},
        {"2 s", TTimeUnit::Seconds, 0, "is not a number"},
        {"inf", TTimeUnit::Seconds, 0, "is not a number"},
        {"nan", TTimeUnit::Seconds, 0, "is not a number"},
        {"0x10", TTimeUnit::Seconds, 0, "is not a number"},
        {"++3", TTimeUnit::Seconds, 0, "is not a number"},
        {"1,000.5", TTimeUnit::Seconds, 0, "is not a number"},
        {"1e400", TTimeUnit::Seconds, 0, "too large"},
        {"-1", TTimeUnit::Seconds, 0, "-1 s is before the release"},
        {"-0.5", TTimeUnit::Periods, 0, "-0.5 T is before the release"},
        {"1e12", TTimeUnit::Seconds, 0, "past"},
        // Within reach in seconds, past it once multiplied by the period.
        {"2e10", TTimeUnit::Periods, 0, "past"},
    };
    ASSERT_LT(2e10, latest);
    ASSERT_GT(2e10 * period, latest);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TTimeGoal goal = ReadTimeGoal(c.text, c.unit, Mass, Spring);
        if (c.refusal) {
            EXPECT_NE(goal.Refusal.find(c.refusal), std::string::npos) << goal.Refusal;
        } else {
            EXPECT_EQ(goal.Refusal, "");
            EXPECT_EQ(goal.Seconds, c.seconds);
        }
    }
    // A typed −0 is the release, not a time before it.
    const TTimeGoal zero = ReadTimeGoal("-0", TTimeUnit::Seconds, Mass, Spring);
    EXPECT_EQ(zero.Refusal, "");
    EXPECT_FALSE(std::signbit(zero.Seconds));
}

TEST(TimeGoal, OfferedTextReadsBackToTheSameInstant) {
    for (double seconds : {0.0, 0.1, 1.0 / 3.0, 2.718281828459045, 12345.678})
        for (TTimeUnit unit : {TTimeUnit::Seconds, TTimeUnit::Periods}) {
            const std::string text = TimeGoalText(seconds, unit, Mass, Spring);
            const TTimeGoal goal = ReadTimeGoal(text, unit, Mass, Spring);
            ASSERT_EQ(goal.Refusal, "") << text;
            if (unit == TTimeUnit::Seconds)
                EXPECT_EQ(goal.Seconds, seconds) << text;
            else
                EXPECT_NEAR(goal.Seconds, seconds, 1e-15 * (1 + seconds)) << text;
        }
}

}  // namespace
