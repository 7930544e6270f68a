// A handout's frame: the session's picture in paper colours with the axis on
// and a title that names the oscillator, the state and the instant.

#include "HandoutFrame.h"

#include "PhysicalConstants.h"
#include "Session.h"

#include <gtest/gtest.h>

// Both tests plan a handout from a session that has been given its area and, where a picture is
// wanted, a packet and a frame snapshot. The first compares the whole title text. The second
// compares the plan with the session's own frame plan, so a handout may differ in colour and axis
// but not in the shape of the curve.
TEST(HandoutFrameTest, TheTitleNamesTheOscillatorTheStateAndTheInstant) {
    TSession session;
    session.ResizeArea(800, 500);
    EXPECT_EQ(PlanHandoutFrame(session).Title, "m = 1.00 × 10⁻³⁴ kg · k = 4.00 × 10⁻³⁴ N/m") << "before any packet";

    session.ChangeOscillator(MassAtPosition(4), SpringConstantAtPosition(16));
    const struct {
        TInitialState initial;
        const char* state;
    } cases[] = {
        {{TInitialKind::DrawnGaussian, 1.0, 0.5, 4.0}, "Gaussian at x₀ = 0.50 m, Δx = 0.25 m"},
        {{TInitialKind::Kicked, 1.0, -1.0, 1.0, 2.5}, "Gaussian at x₀ = −1.00 m, Δx = 0.50 m, kicked to v₀ = 2.50 m/s"},
        {{TInitialKind::Eigenstate, 0, 0, 0, 0, 3}, "eigenstate n = 3"},
        {{TInitialKind::Superposition, 0, 0, 0, 0, 0, 1}, "superposition of n = 0 and 1"},
    };
    for (const auto& c : cases) {
        // This supplies a packet, so that there is a time to set and a frame to snapshot.
        session.PlayEigenstate(0);
        // Only the description is replaced; the coefficients stay those of n = 0, so the title's
        // words must come from Initial. An Alpha of 4 reads as Δx = 1/(2√4) = 0.25 m.
        session.Initial = c.initial;
        session.SetTime(0.25);
        ASSERT_TRUE(session.TakeFrameSnapshot());
        EXPECT_EQ(PlanHandoutFrame(session).Title,
                  std::string("m = 4.00 × 10⁻³⁴ kg · k = 6.40 × 10⁻³³ N/m · ") + c.state + " · t = 0.250 s");
    }
}

TEST(HandoutFrameTest, DarkOnWhiteWithTheAxisWhateverTheOverlays) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayEigenstate(2);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const TFramePlan plan = PlanHandoutFrame(session);
    EXPECT_EQ(plan.Palette.Background, (TRgb{255, 255, 255}));
    ASSERT_TRUE(plan.Density);
    EXPECT_EQ(plan.Density->Colour, HandoutPalette.Density);
    EXPECT_TRUE(plan.Axis);
    EXPECT_EQ(plan.Density->Points, session.PlanFrame().Density->Points) << "the window's curve, recoloured";
    EXPECT_FALSE(session.Overlays().Axes) << "the session's own overlays stay";
}

TEST(HandoutFrameTest, PowersOfTenRoundIntoTheNextDecade) {
    EXPECT_EQ(PowerOfTenText(1e-34, 2), "1.00 × 10⁻³⁴");
    EXPECT_EQ(PowerOfTenText(9.999e-34, 2), "1.00 × 10⁻³³");
    EXPECT_EQ(PowerOfTenText(2.5e-33, 1), "2.5 × 10⁻³³");
    EXPECT_EQ(PowerOfTenText(-4.2e5, 2), "−4.20 × 10⁵");
}
