// The state editor's engine: the table and the --levels text round trip,
// a drag and a key make the level they should, α makes its packet, and the
// plane views' plans agree between SI and the oscillator's units.

#include "LevelTable.h"

#include "NumberText.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "PlaneViews.h"
#include "Recipe.h"
#include "Request.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Text → rows → text gives the text back, every preset's too; the shares are
// the normalised weights, and a row of amplitude 0 leaves its level out.
TEST(LevelTable, RowsAndTheLevelsTextRoundTrip) {
    std::vector<std::string> texts = {"0:1,1:1@90", "4:0.5@-30,0:1,2:2", "7:1e-3@179.5"};
    for (const TLevelPreset& preset : LevelPresets())
        texts.push_back(preset.Levels);
    for (const std::string& text : texts) {
        std::vector<LevelWeight> levels;
        ASSERT_EQ(ReadLevels(text, levels), "") << text;
        std::vector<TLevelRow> rows = LevelRows(levels);
        double total = 0.0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            total += rows[i].Share;
            if (i > 0) {
                EXPECT_LT(rows[i - 1].N, rows[i].N) << text;
            }
        }
        EXPECT_NEAR(total, 1.0, 1e-15) << text;
        std::vector<LevelWeight> back;
        ASSERT_EQ(ReadLevels(LevelsText(LevelsOfRows(rows)), back), "") << text;
        std::vector<TLevelRow> again = LevelRows(back);
        ASSERT_EQ(again.size(), rows.size()) << text;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(again[i].N, rows[i].N);
            EXPECT_EQ(again[i].Amplitude, rows[i].Amplitude) << text;
            EXPECT_EQ(again[i].PhaseDegrees, rows[i].PhaseDegrees) << text;
        }
    }
    const std::vector<TLevelRow> rows = {{0, 1.0, 0.0, 0.0}, {1, 0.0, 45.0, 0.0}, {3, 1.0, 90.0, 0.0}};
    EXPECT_EQ(LevelsText(LevelsOfRows(rows)), "0:1,3:1@90");
    EXPECT_EQ(LevelSharesText({{0, 1.0, 0.0}, {1, 1.0, 90.0}}),
              "normalised as it plays: level 0 holds 50.0 %, level 1 holds 50.0 %");
    EXPECT_EQ(LevelSharesText({}), "no level has an amplitude above 0");
}

// A drag to a point of the plane gives the level that point's modulus and
// argument (rounded for the text), and the keys step by a twentieth of the
// circle and by 5°, never below 0 and kept in (−180, 180].
TEST(LevelTable, DragsAndKeysMakeTheLevelTheyPointAt) {
    const struct {
        double re, im, scale;
        double amplitude, degrees;
    } drags[] = {{0.0, 1.0, 1.0, 1.0, 90.0},       {-0.5, -0.5, 1.0, 0.707, -135.0},
                 {-2.0, 0.0, 5.0, 2.0, 180.0},     {0.3, -0.4, 1.0, 0.5, -53.0},
                 {0.0001, 0.0, 1.0, 0.0, 0.0}};
    for (const auto& d : drags) {
        const LevelWeight level = LevelDraggedTo(3, d.re, d.im, d.scale);
        EXPECT_EQ(level.N, 3);
        EXPECT_NEAR(level.Amplitude, d.amplitude, 1e-12) << d.re << ", " << d.im;
        EXPECT_EQ(level.PhaseDegrees, d.degrees) << d.re << ", " << d.im;
    }
    EXPECT_NEAR(LevelStepped({2, 0.5, 0.0}, 1, 0, 1.0).Amplitude, 0.55, 1e-12);
    EXPECT_EQ(LevelStepped({2, 0.02, 0.0}, -1, 0, 1.0).Amplitude, 0.0);
    EXPECT_EQ(LevelStepped({2, 1.0, 177.0}, 0, 1, 1.0).PhaseDegrees, -178.0);
    EXPECT_EQ(LevelStepped({2, 1.0, -175.0}, 0, -1, 1.0).PhaseDegrees, 180.0);
    EXPECT_EQ(LevelWheelScale({{0, 1.0, 0.0}}), 1.0);
    EXPECT_EQ(LevelWheelScale({{0, 1.2, 0.0}, {1, 0.3, 0.0}}), 2.0);
    EXPECT_EQ(LevelWheelScale({{0, 0.03, 0.0}}), 0.05);
    EXPECT_EQ(LevelWheelScale({}), 1.0);
}

// α by modulus and argument is the packet CoherentLevelsText writes, which
// plays with ⟨x⟩ = √2 ℓ Re α and ⟨p⟩ = √2 ħ/ℓ Im α; α past the basis is refused.
TEST(LevelTable, ACoherentPacketByItsComplexAlpha) {
    std::string text;
    ASSERT_EQ(ReadCoherentAlpha(2.0, 30.0, text), "");
    EXPECT_EQ(text, CoherentLevelsText(2.0 * std::cos(std::numbers::pi / 6), 2.0 * std::sin(std::numbers::pi / 6)));
    std::vector<LevelWeight> levels;
    ASSERT_EQ(ReadLevels(text, levels), "");
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayLevels(levels);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const OscillatorScales scales = ScalesOf(session.State.Mass, session.State.SpringConstant);
    const TWignerPlan plan = PlanWigner(session, true, 41);
    EXPECT_NEAR(plan.MeanX, std::sqrt(2.0) * 2.0 * std::cos(std::numbers::pi / 6), 1e-9);
    EXPECT_NEAR(plan.MeanP, std::sqrt(2.0) * 2.0 * std::sin(std::numbers::pi / 6), 1e-9);
    EXPECT_NEAR(plan.OrbitX, 2.0 * std::sqrt(2.0), 1e-9);
    // The ground state's peak 1/π, moved: the samples come near it, never above.
    EXPECT_LE(plan.Maximum, 1.0 / std::numbers::pi + 1e-12);
    EXPECT_GT(plan.Maximum, 0.95 / std::numbers::pi);
    EXPECT_EQ(plan.Description, "W is nowhere negative: a classical distribution could be this state");
    const TWignerPlan si = PlanWigner(session, false, 41);
    EXPECT_NEAR(si.XHigh, plan.XHigh * scales.Length, 1e-12 * si.XHigh);
    EXPECT_NEAR(si.Maximum, plan.Maximum / static_cast<double>(HBar), 1e-9 * si.Maximum);
    EXPECT_EQ(si.Image, plan.Image);
    EXPECT_NE(ReadCoherentAlpha(7.5, 0.0, text), "");
    EXPECT_NE(ReadCoherentAlpha(1.0, std::nan(""), text), "");
}

// On each basis the largest α offered is held: its levels lie in the basis
// and keep all but 1e-6 of the packet's weight e^{−|α|²} Σ |α|^{2n}/n!; a
// tenth more is refused in words naming the basis. The presets and the note
// follow the basis too.
TEST(LevelTable, TheLargestAlphaOfferedIsHeldByEachBasis) {
    const struct {
        int states;
        double largest;
    } cases[] = {{100, 7.0}, {200, 9.8}, {400, 14.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(LargestCoherentAlpha(c.states), c.largest);
        std::string text;
        ASSERT_EQ(ReadCoherentAlpha(c.largest, 45.0, text, c.states), "") << c.states;
        std::vector<LevelWeight> levels;
        ASSERT_EQ(ReadLevels(text, levels, c.states), "") << c.states;
        double weight = 0.0;
        for (const LevelWeight& level : levels)
            weight += level.Amplitude * level.Amplitude;
        EXPECT_GT(weight * std::exp(-c.largest * c.largest), 1.0 - 1e-6) << c.states;
        EXPECT_EQ(ReadCoherentAlpha(c.largest + 0.1, 0.0, text, c.states),
                  "|α| must be from 0 to " + GeneralText(c.largest, 3) + " for " + std::to_string(c.states) +
                      " levels to hold the packet");
        EXPECT_NE(LevelsHowText(c.states).find("(0 to " + std::to_string(c.states - 1) + ")"), std::string::npos);
        for (const TLevelPreset& preset : LevelPresets(c.states))
            EXPECT_EQ(ReadLevels(preset.Levels, levels, c.states), "") << preset.Name;
    }
}

// ψ₁'s W is most negative at the origin, −1/π in units of 1/ħ, and its
// description says so; the colours run blue, white, orange.
TEST(LevelTable, TheWignerPlanSaysWhereItIsNegative) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayEigenstate(1);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    const TWignerPlan plan = PlanWigner(session, true, 61);
    EXPECT_NEAR(plan.Minimum, -1.0 / std::numbers::pi, 1e-9);
    EXPECT_NE(plan.Description.find("; deepest at x 0 natural lengths, p 0 h-bar per natural length; negative for x "
                                    "from minus "),
              std::string::npos)
        << plan.Description;
    ASSERT_EQ(plan.Image.size(), 61u * 61u * 4u);
    const std::size_t centre = (30 * 61 + 30) * 4;
    EXPECT_EQ(plan.Image[centre + 2], 172) << "the deepest blue at the origin";
    EXPECT_EQ(WignerColour(0.0), (TRgb{255, 255, 255}));
    EXPECT_EQ(WignerColour(1.0), (TRgb{230, 97, 1}));
    EXPECT_EQ(WignerColour(std::nan("")), (TRgb{255, 255, 255}));
}
