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
        // A unit typed after the number is the one meant, whichever is chosen.
        {"2.5 s", TTimeUnit::Periods, 2.5, nullptr},
        {"2.5s", TTimeUnit::Periods, 2.5, nullptr},
        {"2T", TTimeUnit::Seconds, 2.0 * period, nullptr},
        {" 0.5 T ", TTimeUnit::Seconds, 0.5 * period, nullptr},
        {"", TTimeUnit::Seconds, 0, "Type a time"},
        {"abc", TTimeUnit::Seconds, 0, "\"abc\" is not a time"},
        {"1.2.3", TTimeUnit::Seconds, 0, "is not a time"},
        {"s", TTimeUnit::Seconds, 0, "\"s\" is not a time"},
        {"2 ms", TTimeUnit::Seconds, 0, "is not a time"},
        {"2 t", TTimeUnit::Seconds, 0, "is not a time"},
        {"2 s T", TTimeUnit::Seconds, 0, "is not a time"},
        {"inf", TTimeUnit::Seconds, 0, "is not a time"},
        {"nan", TTimeUnit::Seconds, 0, "is not a time"},
        {"0x10", TTimeUnit::Seconds, 0, "is not a time"},
        {"++3", TTimeUnit::Seconds, 0, "is not a time"},
        {"1,000.5", TTimeUnit::Seconds, 0, "is not a time"},
        {"1e400", TTimeUnit::Seconds, 0, "too large"},
        {"1e308 T", TTimeUnit::Seconds, 0, "1e308 T is too large"},
        {"-1", TTimeUnit::Seconds, 0, "-1 s is before the release: the time cannot be negative."},
        {"-0.5", TTimeUnit::Periods, 0, "-0.5 T is before the release"},
        {"-2.5 s", TTimeUnit::Periods, 0, "-2.5 s is before the release"},
        // Before the release, however far: not "past" the reach.
        {"-1e300", TTimeUnit::Seconds, 0, "-1e300 s is before the release"},
        {"1e12", TTimeUnit::Seconds, 0, "past"},
        // Within reach in seconds, past it once multiplied by the period.
        {"2e10", TTimeUnit::Periods, 0, "past"},
        {"2e10 T", TTimeUnit::Seconds, 0, "past"},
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

// Offered: the instant shown, rounded as the readout shows it, which reads
// back to within half a thousandth of the unit.
TEST(TimeGoal, OfferedTextIsTheInstantRoundedToAThousandth) {
    const double period = ScalesOf(Mass, Spring).Period;
    const struct {
        double seconds;
        TTimeUnit unit;
        const char* text;
    } cases[] = {
        {0.0, TTimeUnit::Seconds, "0"},          {72.12200000000128, TTimeUnit::Seconds, "72.122"},
        {0.37, TTimeUnit::Seconds, "0.37"},      {1.0 / 3.0, TTimeUnit::Seconds, "0.333"},
        {12345.678, TTimeUnit::Seconds, "12345.678"}, {0.0001, TTimeUnit::Seconds, "0"},
        {2.5 * period, TTimeUnit::Periods, "2.5"}, {period / 3.0, TTimeUnit::Periods, "0.333"},
        {2e9, TTimeUnit::Seconds, "2000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::string text = TimeGoalText(c.seconds, c.unit, Mass, Spring);
        EXPECT_EQ(text, c.text);
        const TTimeGoal goal = ReadTimeGoal(text, c.unit, Mass, Spring);
        ASSERT_EQ(goal.Refusal, "") << text;
        EXPECT_NEAR(goal.Seconds, c.seconds, 5e-4 * (c.unit == TTimeUnit::Seconds ? 1.0 : period) * (1 + 1e-12));
    }
}

}  // namespace
