// The phasors against their closed form: c_n e^{−i(n + ½)ωt}.

#include "Phasors.h"

#include "OscillatorScales.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

TEST(Phasors, TurnAtTheirOwnRates) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayLevels({{0, 1.0, 0.0}, {1, 1.0, 90.0}, {4, 0.5, -30.0}});
    const double omega = ScalesOf(session.State.Mass, session.State.SpringConstant).AngularFrequency;
    for (double t : {0.0, 0.3, 1.7}) {
        session.SetTime(t);
        ASSERT_TRUE(session.TakeFrameSnapshot());
        const std::vector<TPhasor> phasors = PhasorsOf(session.Snapshot);
        ASSERT_EQ(phasors.size(), 3u);
        const struct {
            int n;
            double degrees, length;
        } expected[] = {{0, 0.0, 1.0 / 1.5}, {1, 90.0, 1.0 / 1.5}, {4, -30.0, 0.5 / 1.5}};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(phasors[i].Level, expected[i].n);
            EXPECT_NEAR(phasors[i].Length, expected[i].length, 1e-12);
            const double angle = expected[i].degrees * std::numbers::pi / 180.0 - (expected[i].n + 0.5) * omega * t;
            EXPECT_NEAR(std::remainder(phasors[i].Angle - angle, 2.0 * std::numbers::pi), 0.0, 1e-9)
                << "n = " << expected[i].n << " at t = " << t;
        }
    }
    const std::string words = PhasorsText(PhasorsOf(session.Snapshot));
    EXPECT_EQ(words.substr(0, 25), "level 0: length 0.67, at ") << words;
    EXPECT_NE(words.find(" degrees; level 1: length 0.67, at "), std::string::npos) << words;
}

// Only the levels that matter, the heaviest at most, in order of n.
TEST(Phasors, KeepTheHeaviestLevels) {
    FrameSnapshot snapshot;
    for (int n = 0; n < 30; ++n)
        snapshot.Real[n] = 1.0 / (1.0 + n);
    snapshot.Real[60] = 1e-5;  // weight 1e-10 of the largest: left out
    const std::vector<TPhasor> phasors = PhasorsOf(snapshot, 5);
    ASSERT_EQ(phasors.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(phasors[i].Level, i);
    EXPECT_TRUE(PhasorsOf(FrameSnapshot{}).empty());
    EXPECT_EQ(PhasorsText({}), "no state plays");
}
