// Sampling, the background's potential, and frames drawn from the state.

#include "WindowFixture.h"

#include "FramePainter.h"
#include "PhysicalConstants.h"
#include "WavePacket.h"

#include <vector>

namespace {

// The columns the background's potential is drawn through, on an area `width` wide.
std::vector<int> SampledColumns(TMainForm& form, int width, int step) {
    SimulationState& state = form.Session.State;
    state.AreaWidth = width;
    state.ColumnStep = step;
    std::vector<int> columns;
    for (const TPoint& point : PlanPotential(state).Points)
        columns.push_back(point.X);
    return columns;
}

std::vector<int> Every(int first, int last, int step) {
    std::vector<int> columns;
    for (int c = first; c <= last; c += step)
        columns.push_back(c);
    return columns;
}

}  // namespace

TEST_F(WindowTest, CurvesSampleEveryStepFromColumnOne) {
    EXPECT_EQ(SampledColumns(*form, 408, 20), Every(1, 401, 20));
    EXPECT_EQ(SampledColumns(*form, 408, 1), Every(1, 407, 1));
    EXPECT_EQ(SampledColumns(*form, 408, 3), Every(1, 406, 3));
    EXPECT_EQ(SampledColumns(*form, 2, 3), std::vector<int>{1});
    EXPECT_TRUE(SampledColumns(*form, 1, 3).empty()) << "column 1 lies outside";
    EXPECT_TRUE(SampledColumns(*form, 0, 3).empty());
}

TEST_F(WindowTest, DottedPotentialIsTheParabolaOnTheBackground) {
    const SimulationState& state = form->Session.State;
    EXPECT_EQ(ValueToRow(state, Potential(state, 2.5), EnergyScale), 347 - 102);
    EXPECT_EQ(ValueToRow(state, Potential(state, -2.5), EnergyScale), 347 - 102);

    const QImage back = Back();
    EXPECT_TRUE(IsBlue(back.pixel(1, ValueToRow(state, Potential(state, ColumnToX(state, 1)), EnergyScale))))
        << "the curve starts with the pixel of column 1";
    int blue = 0;
    for (int x = 0; x < 408; ++x)
        for (int y = 0; y < 348; ++y) {
            if (!IsBlue(back.pixel(x, y)))
                continue;
            ++blue;
            const double exact = 347 - Potential(state, ColumnToX(state, x)) / EnergyScale * 81.6;
            ASSERT_NEAR(y, exact, 1.5) << "blue pixel off the parabola at column " << x;
            ASSERT_GE(x, 1) << "column 0 is never drawn";
        }
    EXPECT_GT(blue, 100) << "dotted, yet drawn across the area";
    EXPECT_LT(blue, 400) << "dotted, not solid";
}

TEST_F(WindowTest, ResolutionChangeRedrawsAtTheNewStep) {
    form->ResolutionScroll->setValue(1);
    EXPECT_EQ(form->Session.State.ColumnStep, 20);
    const QImage coarse = Back();
    for (int x = 402; x < 408; ++x)
        for (int y = 0; y < 348; ++y)
            ASSERT_FALSE(IsBlue(coarse.pixel(x, y))) << "the last sample is column 401; x " << x;
    form->ResolutionScroll->setValue(20);
    EXPECT_EQ(form->Session.State.ColumnStep, 1);
    bool reachesEdge = false;
    for (int y = 0; y < 348; ++y)
        reachesEdge |= IsBlue(Back().pixel(407, y)) || IsBlue(Back().pixel(406, y));
    EXPECT_TRUE(reachesEdge) << "at step 1 the curve reaches the right edge";
}

TEST_F(WindowTest, StoppedReleaseShowsTheDensityAtTimeZero) {
    form->StopCheckBox->setChecked(true);
    Press(204, 247);
    Release(204, 247);
    ASSERT_TRUE(form->Session.State.PacketReady);
    EXPECT_NEAR(form->Session.State.Alpha, 2.359063, 1e-6);
    // The peak density 100/81.6 m^-1 lies 100 px above the bottom row.
    EXPECT_TRUE(PeakOnRow(Frame(), 205, 247));
    const QImage still = Frame();
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame(), still) << "nothing moves while Stopped";
}

// With two columns only column 1 is sampled and no line follows: the curve is
// that one pixel, in the pen's colour, on its row.
TEST_F(WindowTest, CurveOnAnAreaTwoPixelsWideIsItsFirstPoint) {
    SimulationState& state = form->Session.State;
    state.AreaWidth = 2;
    state.ColumnStep = 3;
    TPolyline curve = PlanPotential(state);
    const int row = ValueToRow(state, Potential(state, ColumnToX(state, 1)), EnergyScale);
    ASSERT_EQ(curve.Points.size(), 1u);
    ASSERT_EQ(curve.Points.front(), (TPoint{1, row}));
    curve.Colour = {255, 255, 0};
    curve.Style = TLineStyle::Solid;
    TBitmap bitmap;
    bitmap.SetWidth(2);
    bitmap.SetHeight(348);
    QImage expected = bitmap.Image().copy();
    expected.setPixel(1, row, qRgb(255, 255, 0));
    PaintPolyline(bitmap, curve);
    EXPECT_EQ(bitmap.Image(), expected);
}

// A stiffer spring redraws the background from black: what the old parabola
// left anywhere, its last column and bottom row included, is gone, and the
// result equals the new parabola drawn on a fresh black field.
TEST_F(WindowTest, SpringChangeRedrawsTheWholeBackground) {
    form->ResolutionScroll->setValue(20);  // step 1: the curve reaches the last column
    ASSERT_EQ(form->Session.State.ColumnStep, 1);
    form->SpringScroll->setValue(50);
    ASSERT_DOUBLE_EQ(form->Session.State.SpringConstant, SpringConstantAtPosition(50));

    TBitmap fresh;
    fresh.SetWidth(408);
    fresh.SetHeight(348);
    PaintBackground(fresh, PlanPotential(form->Session.State));
    EXPECT_EQ(Back(), fresh.Image());
}
