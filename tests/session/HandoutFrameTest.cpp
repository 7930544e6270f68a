// A handout's frame: the session's picture in paper colours with the axis on
// and a title that names the oscillator, the state and the instant.

#include "HandoutFrame.h"

#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "ScreenMapping.h"
#include "Session.h"

#include <gtest/gtest.h>

// Drives a TSession to a known state and compares what PlanHandoutFrame makes of it with literal
// text, HandoutPalette or the session's own PlanFrame. The usual order is to size the area, play a
// state, take a frame snapshot and then plan; the one plan made before any packet still has to
// name the oscillator. The checks that compare curves or rows are exact, so the handout may differ
// from the window in colour and axes but not in geometry. The text helper PowerOfTenText is
// checked without a session.
TEST(HandoutFrameTest, TheTitleNamesTheOscillatorTheStateAndTheInstant) {
    TSession session;
    session.ResizeArea(800, 500);
    EXPECT_EQ(PlanHandoutFrame(session).Title, "m = 1.00 × 10⁻³⁴ kg; k = 4.00 × 10⁻³⁴ N/m") << "before any packet";

    // The expected spring constant is 16 times the one in the title above: 16 × 4.00 × 10⁻³⁴ =
    // 6.40 × 10⁻³³ N/m.
    session.ChangeOscillator(MassAtPosition(4), SpringConstantAtPosition(16));
    const struct {
        // The value after the centre x₀ sets the width the title gives, Δx = 1/(2√a): 4.0 gives
        // 0.25 m and 1.0 gives 0.50 m.
        TInitialState initial;
        const char* state;
    } cases[] = {
        {{TInitialKind::DrawnGaussian, 1.0, 0.5, 4.0}, "Gaussian at x₀ = 0.50 m, Δx = 0.25 m"},
        {{TInitialKind::Kicked, 1.0, -1.0, 1.0, 2.5}, "Gaussian at x₀ = −1.00 m, Δx = 0.50 m, kicked to v₀ = 2.50 m/s"},
        {{TInitialKind::Eigenstate, 0, 0, 0, 0, 3}, "eigenstate n = 3"},
        {{TInitialKind::Superposition, 0, 0, 0, 0, 0, 1}, "superposition of n = 0 and 1"},
    };
    for (const auto& c : cases) {
        // Puts a packet in play for the snapshot; Initial is then overwritten directly, so the
        // title's state must come from Initial and not from this call.
        session.PlayEigenstate(0);
        session.Initial = c.initial;
        session.SetTime(0.25);
        ASSERT_TRUE(session.TakeFrameSnapshot());
        EXPECT_EQ(PlanHandoutFrame(session).Title,
                  std::string("m = 4.00 × 10⁻³⁴ kg; k = 6.40 × 10⁻³³ N/m; ") + c.state + "; t = 0.250 s");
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
    // Read after planning: the axis belongs to the plan alone, and asking for a handout must not
    // switch it on in the session.
    EXPECT_FALSE(session.Overlays().Axes) << "the session's own overlays stay";
}

// A watched collapse on paper: the density before it lies beneath in the
// handout's own faint colour, the window's curve point for point, and goes
// with the instant of the collapse as the window's does.
TEST(HandoutFrameTest, AWatchedCollapseKeepsTheDensityBeforeBeneath) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlaySuperposition(0, 3);
    session.SetStopsAtCollapse(true);
    session.SetTime(0.4);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    EXPECT_FALSE(PlanHandoutFrame(session).DensityBefore) << "nothing collapsed yet";
    // A fixed seed makes the measured position the same on each run.
    session.SetMeasurementSeed(12345);
    ASSERT_TRUE(session.MeasurePosition());
    ASSERT_TRUE(session.TakeFrameSnapshot());
    // Both plans come from the same snapshot, so their points can be compared for exact equality.
    const TFramePlan window = session.PlanFrame();
    const TFramePlan plan = PlanHandoutFrame(session);
    ASSERT_TRUE(window.DensityBefore && plan.DensityBefore);
    EXPECT_EQ(plan.DensityBefore->Colour, HandoutPalette.DensityBefore);
    EXPECT_EQ(plan.DensityBefore->Points, window.DensityBefore->Points);
    // Collects the colours of the polylines marked as curves, in draw-list order; what is drawn
    // first lies beneath, so the order of the list is what is checked.
    std::vector<TRgb> curves;
    for (const TDrawCommand& command : FrameDrawList(plan))
        if (const auto* line = std::get_if<TPolyline>(&command.Shape); line && command.Curve)
            curves.push_back(line->Colour);
    ASSERT_GE(curves.size(), 2u);
    EXPECT_EQ(curves[0], HandoutPalette.DensityBefore) << "beneath the collapsed density";
    EXPECT_EQ(curves[1], HandoutPalette.Density);

    session.StepTime(1, 0.01);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    EXPECT_FALSE(PlanHandoutFrame(session).DensityBefore) << "only at the instant of the collapse";
}

TEST(HandoutFrameTest, PowersOfTenRoundIntoTheNextDecade) {
    EXPECT_EQ(PowerOfTenText(1e-34, 2), "1.00 × 10⁻³⁴");
    // To two decimals 9.999 rounds to 10.00, so the mantissa must become 1.00 and the exponent
    // rise from −34 to −33.
    EXPECT_EQ(PowerOfTenText(9.999e-34, 2), "1.00 × 10⁻³³");
    EXPECT_EQ(PowerOfTenText(2.5e-33, 1), "2.5 × 10⁻³³");
    EXPECT_EQ(PowerOfTenText(-4.2e5, 2), "−4.20 × 10⁵");
}

// The density's axis ticks where the density curve puts each value, fitted
// or not, per metre or per ℓ, and goes with the curve it measures.
TEST(HandoutFrameTest, TheDensityAxisTicksWhereTheCurvePutsItsValues) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayEigenstate(0);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const SimulationState& state = session.State;
    const double ell = ScalesOf(state.Mass, state.SpringConstant).Length;
    const struct {
        bool fit, natural;
        const char* first;  // the lowest tick's label
    } cases[] = {{false, false, "1 m⁻¹"}, {true, false, "0.2 m⁻¹"}, {false, true, "0.5 ℓ⁻¹"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first));
        TOverlayOptions overlays;
        overlays.FitHeight = c.fit;
        overlays.NaturalLengths = c.natural;
        // Overlays take effect when the plan is made, so the one snapshot serves all three cases.
        session.SetOverlays(overlays);
        const TFramePlan plan = PlanHandoutFrame(session);
        ASSERT_TRUE(plan.DensityAxis);
        const TDensityAxis& axis = *plan.DensityAxis;
        EXPECT_EQ(axis.Column, 0);
        EXPECT_EQ(axis.Bottom, state.BaseY);
        EXPECT_EQ(axis.Caption, "|Ψ|²");
        ASSERT_GE(axis.Ticks.size(), 2u);
        EXPECT_EQ(axis.Ticks.front().Label, c.first);
        // There is no tick at zero: the lowest stands one step up, and tick i has the value (i +
        // 1) × step.
        const double step = axis.Ticks.front().Value;
        for (std::size_t i = 0; i < axis.Ticks.size(); ++i) {
            const TDensityTick& tick = axis.Ticks[i];
            EXPECT_NEAR(tick.Value, (i + 1) * step, 1e-12 * tick.Value) << tick.Label;
            // ValueToRow is given densities per metre, so a natural tick is divided by ℓ first:
            // with ℓ ≈ 0.726 m, 0.5 ℓ⁻¹ is about 0.689 m⁻¹.
            const double perMetre = c.natural ? tick.Value / ell : tick.Value;
            EXPECT_EQ(tick.Row, ValueToRow(state, perMetre, plan.DensityScale)) << tick.Label;
            EXPECT_GE(tick.Row, 0) << tick.Label;
            if (i > 0) {
                // Rows count downwards, so a higher value has a smaller row and the difference is
                // positive.
                EXPECT_GE(axis.Ticks[i - 1].Row - tick.Row, 32) << "room for the labels";
            }
        }
    }
    TOverlayOptions hidden;
    hidden.HideDensity = true;
    session.SetOverlays(hidden);
    EXPECT_FALSE(PlanHandoutFrame(session).DensityAxis) << "no curve to measure";
}
