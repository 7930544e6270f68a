// Where the frame's texts go, against a measurer of fixed glyph widths (6 px
// a character, 13 px a line at 11 px): the rules both shells draw by.

#include "TextPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Width = 400, Height = 300;
const TFixedTextMeasurer Measurer;

// A plan of the area with a packet; `curveRow` gives the density's row at each column.
template <class RowAt>
TFramePlan PlanWithCurve(RowAt&& curveRow) {
    TFramePlan plan;
    plan.Width = Width;
    plan.Height = Height;
    plan.HasPacket = true;
    TPolyline density{{}, DensityColour, 2, TLineStyle::Solid};
    for (int column = 1; column < Width; column += 3)
        density.Points.push_back({column, curveRow(column)});
    plan.Density = density;
    return plan;
}

TFramePlan PlanWithLowCurve() {
    return PlanWithCurve([](int) { return Height - 20; });
}

TDrawList Placed(const TFramePlan& plan) { return PlacedDrawList(FrameDrawList(plan), plan, Measurer); }

std::vector<TTextOutCommand> TextsOf(const TDrawList& list) {
    std::vector<TTextOutCommand> texts;
    for (const TDrawCommand& command : list) {
        EXPECT_FALSE(std::holds_alternative<TTextCommand>(command.Shape)) << "a text left unplaced";
        if (const auto* text = std::get_if<TTextOutCommand>(&command.Shape))
            texts.push_back(*text);
    }
    return texts;
}

std::optional<TTextOutCommand> TextOf(const TDrawList& list, const std::string& text) {
    for (const TTextOutCommand& placed : TextsOf(list))
        if (placed.Text == text)
            return placed;
    return std::nullopt;
}

std::vector<TRect> FillsOf(const TDrawList& list) {
    std::vector<TRect> fills;
    for (const TDrawCommand& command : list)
        if (const auto* fill = std::get_if<TFillCommand>(&command.Shape))
            fills.push_back(fill->Rect);
    return fills;
}

bool Meet(const TRect& a, const TRect& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

// Whether the curve, its pen's width included, has a pixel in `rect`: each
// segment walked in steps under half a pixel.
bool CurveMeets(const TPolyline& line, const TRect& rect) {
    const TRect reach{rect.Left - line.Width, rect.Top - line.Width, rect.Width + 2 * line.Width,
                      rect.Height + 2 * line.Width};
    for (std::size_t i = 0; i + 1 < line.Points.size(); ++i) {
        const TPoint a = line.Points[i], b = line.Points[i + 1];
        const int steps = 2 * (std::abs(b.X - a.X) + std::abs(b.Y - a.Y)) + 1;
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            const TRect pixel{static_cast<int>(std::lround(a.X + t * (b.X - a.X))),
                              static_cast<int>(std::lround(a.Y + t * (b.Y - a.Y))), 1, 1};
            if (Meet(reach, pixel))
                return true;
        }
    }
    return false;
}

TAxis AxisWithTicks(const std::vector<int>& columns, const std::string& label = "10 m") {
    TAxis axis{Height - 5, 0, Width - 1, 5, {}};
    for (const int column : columns)
        axis.Ticks.push_back({column, label, 0.0});
    return axis;
}

// The curves the texts placed where no curve passes are tried against, and
// the column the curve legend (28 px wide) is found at, in 4 px steps from
// the top-right corner's 368.
struct TCurveCase {
    const char* Name;
    int (*Row)(int column);
    int LegendLeft;
};
const TCurveCase CurveCases[] = {
    {"low everywhere", [](int) { return Height - 20; }, 368},
    {"high over the right third", [](int column) { return column > 2 * Width / 3 ? 10 : Height - 20; }, 236},
    {"high over the left quarter", [](int column) { return column < Width / 4 ? 10 : Height - 20; }, 368},
    {"a hump in the middle", [](int column) { return column > 120 && column < 280 ? 30 : Height - 20; }, 368},
};

TEST(TextPlacementTest, TheCurveLegendGoesTopRightWhereNoCurvePassesElseToTheCorner) {
    for (const TCurveCase& c : CurveCases) {
        TFramePlan plan = PlanWithCurve(c.Row);
        plan.CurveLegend = TCurveLegend{{{"Re Ψ", RealPartColour}, {"Im Ψ", ImaginaryPartColour}}};
        const TDrawList list = Placed(plan);
        const std::vector<TRect> fills = FillsOf(list);
        ASSERT_EQ(fills.size(), 1u) << c.Name;
        const TRect backing = fills.front();
        // Four characters on a backing 2 px larger each side, two lines.
        EXPECT_EQ(backing.Width, 4 * 6 + 4) << c.Name;
        EXPECT_EQ(backing.Height, 2 * 13 + 4) << c.Name;
        EXPECT_EQ(backing.Top, 4) << c.Name;
        EXPECT_FALSE(CurveMeets(*plan.Density, backing)) << c.Name;
        EXPECT_EQ(backing.Left, c.LegendLeft) << c.Name;
        const TTextOutCommand first = *TextOf(list, "Re Ψ");
        EXPECT_EQ((TRect{first.Box.Left, first.Box.Top}), (TRect{backing.Left + 2, backing.Top + 2})) << c.Name;
        EXPECT_EQ(TextOf(list, "Im Ψ")->Box.Top, first.Box.Top + 13) << c.Name;
    }
    // A curve everywhere at the top leaves the corner.
    TFramePlan plan = PlanWithCurve([](int) { return 5; });
    plan.CurveLegend = TCurveLegend{{{"Re Ψ", RealPartColour}}};
    const TRect backing = FillsOf(Placed(plan)).front();
    EXPECT_EQ((TRect{backing.Left, backing.Top}), (TRect{Width - backing.Width - 4, 4}));
}

TEST(TextPlacementTest, TheBasisNoticeSitsAboveTheAxisLabelsAndWhereNoCurvePasses) {
    const std::string notice = "The 100 states hold 3 % of this packet";
    for (const TCurveCase& c : CurveCases) {
        TFramePlan plan = PlanWithCurve(c.Row);
        plan.Axis = AxisWithTicks({60, 200, 340});
        plan.BasisNotice = notice;
        const TDrawList list = Placed(plan);
        const TTextOutCommand placed = *TextOf(list, notice);
        EXPECT_EQ(placed.Box.Width, static_cast<int>(notice.size()) * 6) << c.Name;
        EXPECT_FALSE(CurveMeets(*plan.Density, placed.Box)) << c.Name;
        for (const TTextOutCommand& label : TextsOf(list)) {
            if (label.Text == "10 m") {
                EXPECT_LT(placed.Box.Top + placed.Box.Height, label.Box.Top - 2) << c.Name;
            }
        }
    }
    // Low curves leave it the bottom-left: its bottom 2 px over the labels' backings.
    TFramePlan plan = PlanWithLowCurve();
    plan.Axis = AxisWithTicks({60, 200, 340});
    plan.BasisNotice = notice;
    const TDrawList list = Placed(plan);
    const int labelsTop = TextOf(list, "10 m")->Box.Top - 2;
    EXPECT_EQ((TRect{TextOf(list, notice)->Box.Left, TextOf(list, notice)->Box.Top}),
              (TRect{4, labelsTop - 2 - 13}));
    // Without the axis (and a curve) it keeps the bottom margin; a narrow area breaks it at its spaces.
    plan.Axis.reset();
    plan.Density.reset();
    plan.Width = 120;
    const std::vector<TTextOutCommand> lines = TextsOf(Placed(plan));
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines.back().Box.Top + 13, 300 - 8);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].Box.Width, 120 - 8) << lines[i].Text;
        EXPECT_EQ(lines[i].Box.Top, lines.front().Box.Top + 13 * static_cast<int>(i));
    }
}

TEST(TextPlacementTest, AxisLabelsCloserThanTheGapAreLeftOut) {
    // "10 m" is 24 px on a 28 px backing: centres 32 px apart leave the 4 px gap.
    struct TCase {
        int Spacing;
        std::vector<int> Drawn;
    };
    for (const TCase& c : {TCase{40, {0, 1, 2, 3, 4}}, TCase{32, {0, 1, 2, 3, 4}}, TCase{31, {0, 2, 4}},
                           TCase{20, {0, 2, 4}}, TCase{10, {0, 4}}}) {
        std::vector<int> columns;
        for (int i = 0; i < 5; ++i)
            columns.push_back(50 + i * c.Spacing);
        TFramePlan plan = PlanWithLowCurve();
        plan.Axis = AxisWithTicks(columns);
        std::vector<int> drawn;
        for (const TTextOutCommand& label : TextsOf(Placed(plan))) {
            const auto tick = std::find(columns.begin(), columns.end(), label.Box.Left + label.Box.Width / 2);
            ASSERT_NE(tick, columns.end()) << "spacing " << c.Spacing << ": a label off its tick";
            drawn.push_back(static_cast<int>(tick - columns.begin()));
            // Over the tick, under its backing's 2 px, above the axis.
            EXPECT_EQ(label.Box.Top, plan.Axis->Row - plan.Axis->TickLength - 1 - 2 - 13);
        }
        EXPECT_EQ(drawn, c.Drawn) << "spacing " << c.Spacing;
    }
    // At the edges a label stays whole inside the area, right of the density's axis.
    TFramePlan plan = PlanWithLowCurve();
    plan.Axis = AxisWithTicks({0, Width - 1});
    plan.DensityAxis = TDensityAxis{3, 10, Height - 5, 5, "", {}};
    const std::vector<TTextOutCommand> labels = TextsOf(Placed(plan));
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].Box.Left, 3 + 1 + 2);
    EXPECT_EQ(labels[1].Box.Left + labels[1].Box.Width, Width - 2);
}

TEST(TextPlacementTest, DensityLabelsSitBesideTheirTicksWithTheCaptionAboveTheHighest) {
    TFramePlan plan = PlanWithLowCurve();
    plan.Axis = AxisWithTicks({200});
    // The tick at row 2 leaves its label no room above the area.
    plan.DensityAxis = TDensityAxis{0, 2, Height - 5, 5, "|Ψ|²", {{200, "1 m⁻¹", 1.0}, {100, "2 m⁻¹", 2.0}, {2, "3 m⁻¹", 3.0}}};
    const TDrawList list = Placed(plan);
    const int left = 0 + 5 + 1 + 2;
    const std::optional<TTextOutCommand> one = TextOf(list, "1 m⁻¹"), two = TextOf(list, "2 m⁻¹");
    ASSERT_TRUE(one && two);
    EXPECT_EQ((TRect{one->Box.Left, one->Box.Top}), (TRect{left, 200 - 13 / 2}));
    EXPECT_EQ((TRect{two->Box.Left, two->Box.Top}), (TRect{left, 100 - 13 / 2}));
    EXPECT_FALSE(TextOf(list, "3 m⁻¹")) << "no room above the area";
    const std::optional<TTextOutCommand> caption = TextOf(list, "|Ψ|²");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->Box.Top, two->Box.Top - 13 - 4);
}

TEST(TextPlacementTest, LevelLabelsKeepClearOfTheAxisLabelsAndOfEachOther) {
    TFramePlan plan = PlanWithLowCurve();
    plan.Look.NumberedLevels = true;
    // A label at the right end of the lowest levels would cover the axis' label at 320.
    plan.Axis = AxisWithTicks({20, 320});
    for (int n = 0; n < 30; ++n)
        plan.EnergyLevels.push_back({100 - n, 300 + n / 2, Height - 14 - 6 * n});
    const TDrawList list = Placed(plan);
    std::vector<TRect> axisLabels;
    std::vector<TTextOutCommand> levels;
    for (const TTextOutCommand& text : TextsOf(list)) {
        if (text.Text == "10 m")
            axisLabels.push_back(text.Box);
        else
            levels.push_back(text);
    }
    ASSERT_EQ(axisLabels.size(), 2u);
    ASSERT_GT(levels.size(), 5u);
    // Levels 6 px apart under 13 px labels: one in three at most.
    EXPECT_LE(levels.size(), 30u / 3 + 1);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (const TRect& label : axisLabels)
            EXPECT_FALSE(Meet(levels[i].Box, label)) << levels[i].Text;
        if (i > 0) {
            EXPECT_LT(levels[i].Box.Top + levels[i].Box.Height - 1, levels[i - 1].Box.Top) << levels[i].Text;
        }
        EXPECT_GE(levels[i].Box.Left, 0);
        EXPECT_LE(levels[i].Box.Left + levels[i].Box.Width, Width);
    }
    // The lowest level's right end is taken by the axis' label: its label goes to its left end.
    const std::optional<TTextOutCommand> ground = TextOf(list, "n = 0");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->Box.Left + ground->Box.Width, 100 - 4);
    // Labelled only when the look asks.
    plan.Look.NumberedLevels = false;
    EXPECT_FALSE(TextOf(Placed(plan), "n = 0"));
}

TEST(TextPlacementTest, LargerTextsShrinkToFitButNotBelowTheDialogFont) {
    // 21 characters: at 22 px a glyph is 12 px wide; 192 px hold 9 px glyphs, the width at 17 px.
    const std::string readout = "t = 1.000 s (0.318 T)";
    struct TCase {
        int AreaWidth;
        int Size;
    };
    for (const TCase& c : {TCase{400, 22}, TCase{200, 17}, TCase{60, DialogTextPixels}}) {
        TFramePlan plan = PlanWithLowCurve();
        plan.Width = c.AreaWidth;
        plan.Look.TextScale = 2.0;
        plan.TimeReadout = readout;
        const std::optional<TTextOutCommand> placed = TextOf(Placed(plan), readout);
        ASSERT_TRUE(placed) << c.AreaWidth;
        EXPECT_EQ(placed->PixelSize, c.Size) << c.AreaWidth;
        EXPECT_EQ(placed->Box, (TRect{4, 4, 21 * static_cast<int>(std::lround(6.0 * c.Size / 11)),
                                      static_cast<int>(std::lround(13.0 * c.Size / 11))}))
            << c.AreaWidth;
    }
    // The other texts take the look's size as they are.
    TFramePlan plan = PlanWithLowCurve();
    plan.Look.TextScale = 2.0;
    plan.Axis = AxisWithTicks({200});
    EXPECT_EQ(TextOf(Placed(plan), "10 m")->PixelSize, 22);
}

TEST(TextPlacementTest, TheTopLeftBlockStacksItsLinesOnOneBackingAndLegendsGoUnderIt) {
    TFramePlan plan = PlanWithLowCurve();
    plan.Width = 200;
    plan.TimeReadout = "t = 1.000 s (0.318 T)";
    plan.MeasurementLine = "Measured the position: x = 0.25 m, the packet collapsed there";
    plan.CurveLegend = TCurveLegend{{{"Re Ψ", RealPartColour}}};
    const TDrawList list = Placed(plan);
    std::vector<TTextOutCommand> texts = TextsOf(list);
    ASSERT_EQ(texts.back().Text, "Re Ψ");
    const TRect legend = texts.back().Box;
    texts.pop_back();
    ASSERT_GT(texts.size(), 2u) << "the measurement line broken at its spaces";
    int bottom = 4, right = 0;
    for (const TTextOutCommand& text : texts) {
        EXPECT_EQ((TRect{text.Box.Left, text.Box.Top}), (TRect{4, bottom})) << text.Text;
        EXPECT_LE(text.Box.Width, 200 - 8) << text.Text;
        bottom += text.Box.Height;
        right = std::max(right, text.Box.Left + text.Box.Width);
    }
    // One backing 2 px larger than the block each side; the legend under it, at the right.
    EXPECT_EQ(FillsOf(list).front(), (TRect{2, 2, right, bottom}));
    EXPECT_EQ((TRect{legend.Left, legend.Top}), (TRect{200 - 28 - 4 + 2, bottom + 2 + 4 + 2}));
}

}  // namespace
