// Energy measured on many copies: refused where a single measurement is, the
// counts beside |c_n|²'s, the χ² summary, and the levels the chart keeps.

#include "EnergyCopies.h"

#include "Session.h"

#include <gtest/gtest.h>

#include <numeric>
#include <regex>

namespace {

// Sizes the area and then plays the given coefficients, with a default-made description of the
// initial state.
void Play(TSession& session, const Expansion& coefficients) {
    session.ResizeArea(408, 348);
    session.PlayExpansion(coefficients, {});
}

}  // namespace

TEST(EnergyCopies, MeasuresNothingWhereASingleMeasurementIsRefused) {
    TSession empty;
    // This session has an area but no packet, which is the first of the two refusals.
    empty.ResizeArea(408, 348);
    Expansion barelyHeld{};
    barelyHeld[0] = 1e-4;  // a share of 1e-8
    TSession held;
    Play(held, barelyHeld);
    const struct {
        // A reference, so both sessions have to outlive the table.
        const SimulationState& State;
        const char* Summary;
    } cases[] = {
        {empty.State, "Draw a packet first."},
        {held.State, "Not measured: the 100 eigenstates hold only 1e-08 of this state, too little to measure (at least "
                     "1e-06)."},
    };
    for (const auto& c : cases) {
        MeasurementGenerator random(1);
        const TEnergyCopies copies = MeasureEnergyCopies(c.State, random, 1000);
        EXPECT_FALSE(copies.Measured);
        EXPECT_EQ(copies.Summary, c.Summary);
        // The int64_t start value makes the sum 64 bits wide. A refused measurement leaves no
        // counts behind.
        EXPECT_EQ(std::accumulate(copies.Counts.begin(), copies.Counts.end(), int64_t{0}), 0);
    }
}

TEST(EnergyCopies, CountsBesideTheExpectedAndChartsTheOuterLevelsFoundOrExpected) {
    // The three shares 0.7, 0.2999 and 0.0001 add up to 1, so an expected count is simply 1000
    // times the share: 700, 299.9 and 0.1.
    Expansion coefficients{};
    coefficients[2] = std::sqrt(0.7);
    coefficients[5] = std::sqrt(0.2999);
    coefficients[9] = std::sqrt(0.0001);  // expected 0.1 times in 1000: charted only if found
    TSession session;
    Play(session, coefficients);
    MeasurementGenerator random(42);
    const TEnergyCopies copies = MeasureEnergyCopies(session.State, random, 1000);
    ASSERT_TRUE(copies.Measured);
    // Every copy lands in some level, so none of the 1000 is lost.
    EXPECT_EQ(std::accumulate(copies.Counts.begin(), copies.Counts.end(), int64_t{0}), 1000);
    EXPECT_NEAR(copies.Expected[2], 700.0, 1e-9);
    EXPECT_NEAR(copies.Expected[5], 299.9, 1e-9);
    // Levels 0 and 1 have no share and can't be found, so the chart begins at 2.
    EXPECT_EQ(copies.First, 2);
    // Level 9 is a matter of the draw: one hit extends the chart to it, otherwise level 5 is the
    // last.
    EXPECT_EQ(copies.Last, copies.Counts[9] > 0 ? 9 : 5);
    // regex_match needs the whole summary to fit. The class for p admits exponents such as 1e-05,
    // since its value depends on the draw.
    EXPECT_TRUE(std::regex_match(copies.Summary, std::regex("χ² = \\d+\\.\\d\\d with \\d+ degrees of freedom, "
                                                            "p = [0-9.e+-]+; seed 42")))
        << copies.Summary;

    // A new generator is needed here, because the first has already moved on through its sequence.
    MeasurementGenerator again(42);
    EXPECT_EQ(MeasureEnergyCopies(session.State, again, 1000).Counts, copies.Counts) << "a seed repeats its counts";
}
