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

namespace {

bool Overlap(const TLabelPlace& a, const TPhasorLabel& la, const TLabelPlace& b, const TPhasorLabel& lb) {
    return a.X < b.X + lb.Width && b.X < a.X + la.Width && a.Y < b.Y + lb.Height && b.Y < a.Y + la.Height;
}

}  // namespace

// Each arrow's number: a lone one above and right of its tip; numbers of
// arrows along one line (a cat state's, all on the real axis), of arrows on
// one tip, and of arrows near the view's edge never overlap, stay inside
// the view and stay near their own tip.
TEST(Phasors, TheirNumbersStandApart) {
    const TPhasorLabel lone{100.0, 80.0, 7.0, 14.0};
    const std::vector<TLabelPlace> one = PhasorLabelPlaces({lone}, 320, 320);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].X, 104.0);
    EXPECT_EQ(one[0].Y, 62.0);

    const struct {
        const char* name;
        std::vector<TPhasorLabel> labels;
    } cases[] = {
        // The cat state of α = 2 at t = 0: levels 0, 2, 4, 6, 8 … on the real axis, tips a few px apart.
        {"along the real axis",
         {{190, 160, 7, 14}, {205, 160, 7, 14}, {214, 160, 7, 14}, {221, 160, 7, 14}, {226, 160, 14, 14},
          {229, 160, 14, 14}, {231, 160, 14, 14}}},
        {"both ways along it", {{100, 160, 7, 14}, {104, 160, 7, 14}, {220, 160, 7, 14}, {216, 160, 7, 14}}},
        {"on one tip", {{160, 160, 7, 14}, {160, 160, 7, 14}, {160, 160, 14, 14}}},
        {"at the top right corner", {{316, 4, 7, 14}, {314, 6, 14, 14}}},
    };
    for (const auto& c : cases) {
        const std::vector<TLabelPlace> places = PhasorLabelPlaces(c.labels, 320, 320);
        ASSERT_EQ(places.size(), c.labels.size()) << c.name;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const TPhasorLabel& label = c.labels[i];
            EXPECT_GE(places[i].X, 0.0) << c.name << " " << i;
            EXPECT_GE(places[i].Y, 0.0) << c.name << " " << i;
            EXPECT_LE(places[i].X + label.Width, 320.0) << c.name << " " << i;
            EXPECT_LE(places[i].Y + label.Height, 320.0) << c.name << " " << i;
            EXPECT_LT(std::hypot(places[i].X + label.Width / 2 - label.TipX, places[i].Y + label.Height / 2 - label.TipY),
                      120.0)
                << c.name << " " << i << ": near its tip";
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(places[i], label, places[j], c.labels[j])) << c.name << ": " << j << " and " << i;
        }
    }
}
