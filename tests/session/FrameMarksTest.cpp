// The frame plan's marks beyond the classic window, against the model: the
// notice of a packet the basis cannot hold, the energy ladder and the x axis.

#include "Session.h"

#include "Measurement.h"
#include "PhysicalConstants.h"
#include "ScreenMapping.h"
#include "WavePacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Each test sets up a TSession, switches on the overlay it needs and compares the resulting
// TFramePlan with values worked out here from the state's mass, spring constant and scale. PlanNow
// joins the two steps a plan needs, a snapshot and then PlanFrame, so it is called again after
// each change. The notice is checked against known shares of the packet, the ladder against
// turning points and mean energies, and the axis against tick spacing and labels. The texts of the
// share and the choice of a nice step are also tested alone, without a session.
constexpr double HBarValue = 1.0545717e-34;  // J s, as the model holds it

// The snapshot comes first so that the plan shows the state and time just set. Its result is
// ignored, because some tests plan a frame with no packet at all.
TFramePlan PlanNow(TSession& session) {
    session.TakeFrameSnapshot();
    return session.PlanFrame();
}

// The current overlays are copied and one flag is raised, so those chosen earlier stay on.
void ChooseOverlay(TSession& session, bool TOverlayOptions::*option) {
    TOverlayOptions overlays = session.Overlays();
    overlays.*option = true;
    session.SetOverlays(overlays);
}

// A state the basis holds `share` of: c_0 = √share and nothing else.
Expansion HoldingShare(double amplitude) {
    // The argument is c_0 itself and the share is its square: 0.5 gives a share of 0.25.
    Expansion coefficients{};
    coefficients[0] = amplitude;
    return coefficients;
}

}  // namespace

TEST(BasisNoticeTest, ShownBelowNinetyNinePercentInEveryViewAndGoneAfterAWellHeldRelease) {
    TSession session;
    session.ResizeArea(408, 348);
    // The limit lies between the second and third rows: 0.995² is just over 0.99 and gives no
    // notice, while 0.9949² is just under it. Below one percent a decimal appears, so 0.09² =
    // 0.0081 reads as 0.8 %, and 0.01² = 0.0001 falls under the smallest amount named.
    const struct {
        double amplitude;    // c_0; the share is its square
        const char* notice;  // empty: none
    } cases[] = {
        {1.0, ""},
        {0.995, ""},  // share 0.990025
        {0.9949, "The 100 states hold 98\u00a0% of this packet"},  // share 0.98982601
        {0.5, "The 100 states hold 25\u00a0% of this packet"},
        {0.09, "The 100 states hold 0.8\u00a0% of this packet"},
        {0.01, "The 100 states hold less than 0.1\u00a0% of this packet"},
        {0.0, "The 100 states hold less than 0.1\u00a0% of this packet"},
    };
    for (const auto& c : cases) {
        session.PlayExpansion(HoldingShare(c.amplitude), {TInitialKind::DrawnGaussian, 1.0, 0.0, 1.0});
        // The notice depends on the coefficients alone, so changing the view or hiding the density
        // must not alter it.
        for (TDensityView view : {TDensityView::Density, TDensityView::RealImaginary, TDensityView::Phase}) {
            session.SetView(view);
            TOverlayOptions hidden;
            hidden.HideDensity = true;
            for (const TOverlayOptions& overlays : {TOverlayOptions{}, hidden}) {
                session.SetOverlays(overlays);
                EXPECT_EQ(PlanNow(session).BasisNotice, c.notice)
                    << c.amplitude << " view " << static_cast<int>(view) << " hidden " << overlays.HideDensity;
            }
        }
    }

    // A real release far out, then one the basis holds whole.
    session.SetView(TDensityView::Density);
    // Column 2000 is far outside the area of 408 columns, which puts the packet beyond the reach
    // of the basis.
    session.ShapePacket(2000, 100);
    session.ReleasePacket();
    // This confirms that the packet really is badly held before the notice is expected.
    ASSERT_LT(BasisShare(session.State.Coefficients), 0.99);
    EXPECT_FALSE(PlanNow(session).BasisNotice.empty());
    // Column 204 is the middle of the area; the new packet's share replaces the old one and the
    // notice goes.
    session.ShapePacket(204, 247);
    session.ReleasePacket();
    EXPECT_EQ(PlanNow(session).BasisNotice, "");
}

TEST(BasisNoticeTest, TheShareIsFlooredSoNothingUnderNinetyNineReadsAsNinetyNine) {
    // Rounding would turn 98.999999 % into 99, the limit itself, so the text cuts down to 98. The
    // same holds below one percent, where 0.999 % reads as 0.9. The slightly negative share stands
    // for round-off around zero and must not print a minus sign.
    const struct {
        double share;
        const char* amount;
    } cases[] = {
        {0.98999999, "98"}, {0.9899, "98"}, {0.787, "78"}, {0.01, "1"},      {0.00999, "0.9"},
        {0.001, "0.1"},     {0.00099, "less than 0.1"},   {0.0, "less than 0.1"}, {-1e-17, "less than 0.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BasisNoticeText(c.share), std::string("The 100 states hold ") + c.amount + "\u00a0% of this packet")
            << c.share;
}

// Every text of the share (the notice, the Analysis panes' sentence and chart
// description) says the same number: floored below 0.99, rounded above.
TEST(BasisNoticeTest, EveryTextOfTheShareTellsTheSameNumber) {
    // The two rules meet at 0.99: 98.5 % is cut down to 98, whereas 99.49 % rounds to 99 and 99.5
    // % to 100. A share a little over one still reads as 100.
    const struct {
        double share;
        const char* percent;
    } cases[] = {{0.985, "98"}, {0.4709, "47"}, {0.99, "99"}, {0.9949, "99"}, {0.995, "100"}, {0.999999, "100"},
                 {1.0000001, "100"}};
    for (const auto& c : cases)
        EXPECT_EQ(BasisSharePercentText(c.share), c.percent) << c.share;
}

// Each level (n + ½)ħω lies on its own row and ends at its turning points
// ±√((2n+1)ħ/(mω)), where the background's potential reaches that row.
TEST(EnergyLadderTest, LevelsEndAtTheModelsTurningPointsOnThePotentialsRows) {
    const struct {
        int width, height, massPosition, springPosition;
    } cases[] = {{408, 348, 1, 1}, {408, 348, 25, 1}, {200, 150, 1, 50}, {800, 500, 4, 16}, {2000, 200, 3, 7}};
    for (const auto& c : cases) {
        TSession session;
        session.ResizeArea(c.width, c.height);
        // The table gives positions, which are converted to a mass and a spring constant before
        // the oscillator is changed.
        session.ChangeOscillator(MassAtPosition(c.massPosition), SpringConstantAtPosition(c.springPosition));
        ChooseOverlay(session, &TOverlayOptions::EnergyLadder);
        const SimulationState& state = session.State;
        const TFramePlan plan = PlanNow(session);  // without a packet: levels only
        EXPECT_FALSE(plan.MeanEnergyLine);
        const double omega = std::sqrt(state.SpringConstant / state.Mass);
        const auto rowOf = [&](int n) { return ValueToRow(state, (n + 0.5) * HBarValue * omega, EnergyScale); };
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + " m" +
                                  std::to_string(c.massPosition) + " k" + std::to_string(c.springPosition);
        ASSERT_FALSE(plan.EnergyLevels.empty()) << where;
        const int count = static_cast<int>(plan.EnergyLevels.size());
        // Every level that fits, and no more: the next one is above the area.
        EXPECT_TRUE(count == DefaultStateCount || rowOf(count) < 0) << where << " " << count;
        for (int n = 0; n < count; ++n) {
            const TLevelLine& level = plan.EnergyLevels[n];
            const double turning = std::sqrt((2 * n + 1) * HBarValue / (state.Mass * omega));  // m
            // The turning point is rounded to a column and then held within 0 and width − 1, so a
            // level wider than the area ends at the area's edges.
            const auto column = [&](double x) {
                return std::clamp(static_cast<int>(std::lround(state.OriginX + x * state.PixelsPerUnit)), 0,
                                  c.width - 1);
            };
            ASSERT_GE(level.Row, 0) << where << " n=" << n;
            // One row of difference is allowed here and below, for rounding to whole rows.
            EXPECT_NEAR(level.Row, rowOf(n), 1) << where << " n=" << n;
            // At a turning point the potential equals the level's energy, ½mω²x² = (n + ½)ħω, so
            // this reaches the same row by way of the background's curve.
            EXPECT_NEAR(level.Row, ValueToRow(state, Potential(state, turning), EnergyScale), 1) << where << " n=" << n;
            EXPECT_EQ(level.Left, column(-turning)) << where << " n=" << n;
            EXPECT_EQ(level.Right, column(turning)) << where << " n=" << n;
        }
    }
}

TEST(EnergyLadderTest, TheMeanEnergyLineIsThePlayingStatesAndOnlyWithTheLadder) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayEigenstate(3);
    // With the ladder off, even a playing state gets neither levels nor a mean energy line.
    EXPECT_TRUE(PlanNow(session).EnergyLevels.empty());
    EXPECT_FALSE(PlanNow(session).MeanEnergyLine);
    ChooseOverlay(session, &TOverlayOptions::EnergyLadder);
    TFramePlan plan = PlanNow(session);
    ASSERT_TRUE(plan.MeanEnergyLine);
    // Index 3 is used next, so at least four levels must have fitted.
    ASSERT_GT(plan.EnergyLevels.size(), 3u);
    EXPECT_EQ(*plan.MeanEnergyLine, plan.EnergyLevels[3]) << "an eigenstate's ⟨E⟩ is its level";

    // Levels 0 and 2 in equal parts: ⟨E⟩ = 1.5 ħω, halfway, whatever the time.
    session.PlaySuperposition(0, 2);
    // A time other than zero shows that the line stays put while the superposition moves.
    session.SetTime(0.7);
    plan = PlanNow(session);
    ASSERT_TRUE(plan.MeanEnergyLine);
    // The mean of ½ħω and 2½ħω is 1½ħω, which is the energy of level 1.
    EXPECT_EQ(*plan.MeanEnergyLine, plan.EnergyLevels[1]);
}

TEST(AxisTest, TicksFallOnMultiplesOfANiceStepWithRoomForTheirLabels) {
    // The count follows from the labels and the step: from −2.5 to 2.0 by 0.5 makes 4.5 / 0.5 + 1
    // = 10 ticks. Labels carry as many decimals as the step needs, hence "2.0 m" at a step of 0.5
    // but "2 m" at 1. The area of 40 columns has room for the tick at zero only.
    const struct {
        int width;
        double step;              // m
        const char* first;        // the leftmost label
        const char* last;         // the rightmost label
        std::size_t count;
    } cases[] = {
        {408, 1.0, "−2 m", "2 m", 5},
        {800, 0.5, "−2.5 m", "2.0 m", 10},
        {4096, 0.1, "−2.5 m", "2.4 m", 50},
        {40, 10.0, "0 m", "0 m", 1},
    };
    for (const auto& c : cases) {
        TSession session;
        session.ResizeArea(c.width, 200);
        ChooseOverlay(session, &TOverlayOptions::Axes);
        const TFramePlan plan = PlanNow(session);
        ASSERT_TRUE(plan.Axis) << c.width;
        const TAxis& axis = *plan.Axis;
        // The axis lies on the last of the 200 rows.
        EXPECT_EQ(axis.Row, 199) << c.width;
        EXPECT_EQ(axis.Left, 0) << c.width;
        EXPECT_EQ(axis.Right, c.width - 1) << c.width;
        ASSERT_EQ(axis.Ticks.size(), c.count) << c.width;
        EXPECT_EQ(axis.Ticks.front().Label, c.first) << c.width;
        EXPECT_EQ(axis.Ticks.back().Label, c.last) << c.width;
        for (std::size_t i = 0; i < axis.Ticks.size(); ++i) {
            const TAxisTick& tick = axis.Ticks[i];
            const double multiple = tick.Value / c.step;
            // A step such as 0.1 is not exact in binary, so the quotient may miss a whole number
            // by a trace.
            EXPECT_NEAR(multiple, std::round(multiple), 1e-9) << c.width << " " << tick.Label;
            // Where the model puts that x, to the pixel.
            EXPECT_NEAR(ColumnToX(session.State, tick.Column), tick.Value, 0.5 / session.State.PixelsPerUnit)
                << c.width << " " << tick.Label;
            // The first tick has no left neighbour; each later one must be at least 64 columns
            // from the one before.
            if (i > 0) {
                EXPECT_GE(tick.Column - axis.Ticks[i - 1].Column, 64) << c.width << " " << tick.Label;
            }
        }
    }
}

// In natural units the ticks count the oscillator's length ℓ = √(ħ/(mω)),
// also right after the same area was labelled in metres.
TEST(AxisTest, NaturalLengthsLabelTicksInEllAtTheirPlaces) {
    TSession session;
    session.ResizeArea(408, 348);
    TOverlayOptions overlays;
    overlays.Axes = true;
    session.SetOverlays(overlays);
    ASSERT_TRUE(PlanNow(session).Axis);
    // The plan in metres is made first on purpose, so that labels kept from it would show up once
    // the unit changes.
    EXPECT_EQ(PlanNow(session).Axis->Ticks.front().Label, "−2 m");
    overlays.NaturalLengths = true;
    session.SetOverlays(overlays);
    const TFramePlan plan = PlanNow(session);
    ASSERT_TRUE(plan.Axis);
    const double ell = std::sqrt(HBarValue / (session.State.Mass * std::sqrt(session.State.SpringConstant / session.State.Mass)));
    ASSERT_GE(plan.Axis->Ticks.size(), 3u);
    for (const TAxisTick& tick : plan.Axis->Ticks) {
        EXPECT_TRUE(tick.Label.ends_with(" ℓ")) << tick.Label;
        // The tick's value counts lengths ℓ, so it is multiplied by ell to get metres; half a
        // pixel is allowed for the rounding to a column.
        EXPECT_NEAR(ColumnToX(session.State, tick.Column), tick.Value * ell, 0.5 / session.State.PixelsPerUnit)
            << tick.Label;
    }
}

TEST(AxisTest, NiceStepIsTheSmallestOneTwoOrFiveTimesAPowerOfTenNotBelowTheLeast) {
    // A least of 0.78 skips 0.5 and takes 1, and 7 passes beyond 5 to 10. Values already nice, 1.0
    // and 0.2, must stay as they are and not be pushed up a step by round-off.
    const struct {
        double least, step;
    } cases[] = {{0.78, 1.0}, {1.0, 1.0},     {1.01, 2.0},   {0.3, 0.5},
                 {0.2, 0.2},  {7.0, 10.0},    {0.0781, 0.1}, {2.5e-10, 5e-10}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NiceStep(c.least), c.step) << c.least;
}
