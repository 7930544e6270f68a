// The frame plan against the model's own values: which parts each view and
// overlay adds, the rows of each curve, the phase colours, the marks of the
// overlays and what a stale table or a missing packet leaves.

#include "Session.h"

#include "FitHeight.h"

#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "ScreenMapping.h"
#include "WavePacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <numbers>

namespace {

class FramePlanTest : public testing::Test {
protected:
    // The area must have its size before the packet is shaped, as the packet is given in pixels.
    // Column 150 is left of the middle at 204, so the released packet swings.
    void SetUp() override {
        session.ResizeArea(408, 348);
        session.ShapePacket(150, 220);
        session.ReleasePacket();
    }
    // Plans the frame at time t. The order matters: the snapshot is taken at the session's current
    // time, and the plan is drawn from the snapshot. The check is an EXPECT because gtest's ASSERT
    // macros can't be used in a function that returns a value.
    TFramePlan PlanAt(double t) {
        session.SetTime(t);
        EXPECT_TRUE(session.TakeFrameSnapshot());
        return session.PlanFrame();
    }
    // Sets or clears one option in a copy of the current set, so options chosen earlier in a test
    // stay in force.
    void Choose(bool TOverlayOptions::*option, bool on = true) {
        TOverlayOptions overlays = session.Overlays();
        overlays.*option = on;
        session.SetOverlays(overlays);
    }
    // Worked out from the current mass and spring constant at each call, so it follows a changed
    // oscillator.
    double Period() const { return ScalesOf(session.State.Mass, session.State.SpringConstant).Period; }

    TSession session;
};

// The ground state against its closed form: |ψ0|² = √(mω/πħ) e^{−mωx²/ħ},
// turning as e^{−iωt/2}, so its peak stands √(mω/πħ) high over x = 0 and
// every column has the phase −ωt/2.
TEST_F(FramePlanTest, TheGroundStatesCurvesAndPhaseAreItsClosedForm) {
    const SimulationState& state = session.State;
    session.PlayEigenstate(0);
    const double omega = std::sqrt(state.SpringConstant / state.Mass);
    const double hbar = static_cast<double>(HBar);
    const double peak = std::sqrt(state.Mass * omega / (std::numbers::pi * hbar));  // m^-1
    const double t = 0.37;                                                           // s
    const auto rowOf = [&](double value) { return state.BaseY - value * state.PixelsPerUnit; };
    const auto densityAt = [&](int column) {
        const double x = (column - state.OriginX) / state.PixelsPerUnit;
        return peak * std::exp(-state.Mass * omega * x * x / hbar);
    };
    for (TDensityView view : {TDensityView::Density, TDensityView::RealImaginary, TDensityView::Phase}) {
        SCOPED_TRACE(static_cast<int>(view));
        session.SetView(view);
        const TFramePlan plan = PlanAt(t);
        ASSERT_TRUE(plan.Density);
        const std::vector<TPoint>& points = plan.Density->Points;
        ASSERT_EQ(points.size(), static_cast<std::size_t>((408 - 2) / state.ColumnStep + 1));
        for (const TPoint& point : points)
            ASSERT_NEAR(point.Y, rowOf(densityAt(point.X)), 1.0) << "column " << point.X;
        const TPoint highest = *std::min_element(points.begin(), points.end(),
                                                 [](TPoint a, TPoint b) { return a.Y < b.Y; });
        const TPoint middle = points[static_cast<std::size_t>((state.OriginX - 1) / state.ColumnStep)];
        EXPECT_NEAR(middle.X, state.OriginX, state.ColumnStep);
        EXPECT_EQ(middle.Y, highest.Y) << "the peak over x = 0";
        EXPECT_NEAR(highest.Y, rowOf(peak), 1.0);

        EXPECT_EQ(plan.RealPart.has_value(), view == TDensityView::RealImaginary);
        if (plan.RealPart) {
            for (std::size_t i = 0; i < plan.RealPart->Points.size(); i += 7) {
                const int column = plan.RealPart->Points[i].X;
                const double amplitude = std::sqrt(densityAt(column));
                EXPECT_NEAR(plan.RealPart->Points[i].Y, WaveRow(state, amplitude * std::cos(omega * t / 2), DensityScale),
                            1.0);
                EXPECT_NEAR(plan.ImaginaryPart->Points[i].Y,
                            WaveRow(state, -amplitude * std::sin(omega * t / 2), DensityScale), 1.0);
            }
        }
        EXPECT_EQ(plan.PhaseView, view == TDensityView::Phase);
        const TRgbFraction phase = PhaseColour(-omega * t / 2);
        for (const TPhaseColumn& fill : plan.PhaseColumns) {
            ASSERT_NEAR(fill.Top, std::max(0.0, rowOf(densityAt(fill.Column))), 1.0) << fill.Column;
            ASSERT_NEAR(fill.Colour.Red, phase.Red, 1e-4) << fill.Column;
            ASSERT_NEAR(fill.Colour.Green, phase.Green, 1e-4) << fill.Column;
            ASSERT_NEAR(fill.Colour.Blue, phase.Blue, 1e-4) << fill.Column;
        }
        if (plan.PhaseView) {
            EXPECT_GT(plan.PhaseColumns.size(), 50u);
        }
    }
}

TEST_F(FramePlanTest, OverlaysMarkTheModelsValues) {
    const SimulationState& state = session.State;
    Choose(&TOverlayOptions::ExpectedPosition);
    Choose(&TOverlayOptions::ClassicalParticle);
    Choose(&TOverlayOptions::TimeReadout);
    const TFramePlan plan = PlanAt(Period() / 4);
    const StateObservables observables = ObservablesOf(session.Snapshot.Amplitudes(), state.Mass, state.SpringConstant);
    ASSERT_TRUE(plan.SpreadBand);
    EXPECT_EQ(plan.SpreadBand->MeanColumn, ColumnOfX(state, observables.XMean));
    EXPECT_EQ(plan.SpreadBand->Left, ColumnOfX(state, observables.XMean - observables.XSd));
    EXPECT_EQ(plan.SpreadBand->Right, ColumnOfX(state, observables.XMean + observables.XSd));
    EXPECT_EQ(plan.SpreadBand->Bottom, 347);
    // A packet released at rest passes the middle a quarter period on, as the classical particle does.
    ASSERT_TRUE(plan.ClassicalDisc);
    EXPECT_NEAR(ClassicalPositionAt(state, Period() / 4), 0.0, 1e-9);
    EXPECT_EQ(plan.ClassicalDisc->Column, state.OriginX);
    EXPECT_EQ(plan.ClassicalDisc->HalfWidths, (std::vector<int>{0, 2, 3, 3, 4, 3, 3, 2, 0}));
    EXPECT_EQ(plan.TimeReadout, TimeReadoutText(Period() / 4, state.Mass, state.SpringConstant));
    EXPECT_EQ(TimeReadoutText(std::numbers::pi / 4, DefaultMass, DefaultSpringConstant), "t = 0.785 s (0.250 T)");

    // Hiding the density hides every view of it and keeps the marks.
    Choose(&TOverlayOptions::HideDensity);
    for (TDensityView view : {TDensityView::Density, TDensityView::RealImaginary, TDensityView::Phase}) {
        session.SetView(view);
        const TFramePlan hidden = session.PlanFrame();
        EXPECT_FALSE(hidden.Density || hidden.RealPart || hidden.PhaseView) << static_cast<int>(view);
        EXPECT_TRUE(hidden.SpreadBand && hidden.ClassicalDisc && !hidden.TimeReadout.empty());
    }
}

TEST_F(FramePlanTest, WithoutAPacketOrWithAStaleTableOnlyTheBackgroundAndItsMarksRemain) {
    Choose(&TOverlayOptions::BrightPotential);
    Choose(&TOverlayOptions::TimeReadout);
    // Changing the oscillator drops the packet that SetUp released.
    session.ChangeOscillator(MassAtPosition(2), SpringConstantAtPosition(3));
    // Measuring without a packet changes no state, but its refusal must show up in the plan as the
    // measurement line.
    session.MeasureEnergy();
    TFramePlan plan = session.PlanFrame();
    EXPECT_FALSE(plan.HasPacket);
    EXPECT_EQ(plan.Prompt, PromptText());
    EXPECT_FALSE(plan.Density);
    EXPECT_TRUE(plan.TimeReadout.empty());
    ASSERT_TRUE(plan.BrightPotential);
    // The bright curve replaces only the style. The background's own parabola stays dotted.
    EXPECT_EQ(plan.BrightPotential->Points, PlanPotential(session.State).Points) << "the same parabola, solid";
    EXPECT_EQ(PlanPotential(session.State).Style, TLineStyle::Dot);
    EXPECT_EQ(plan.MeasurementLine, "Draw a packet first.");

    session.PlayEigenstate(4);
    // The table now covers fewer columns than the 408 of the area, so the plan must report it as
    // pending instead of drawing from it.
    session.State.EigenTable.Columns = 100;  // cut short
    plan = session.PlanFrame();
    EXPECT_TRUE(plan.TablePending);
    // Here even the bright potential is left out, although its option is still on and it was drawn
    // without a packet.
    EXPECT_FALSE(plan.Density || plan.BrightPotential);
    EXPECT_TRUE(plan.TimeReadout.empty());
}

TEST_F(FramePlanTest, FitHeightKeepsTheTallestPeakOfThePeriodInside) {
    // A wide, low packet narrows to a peak above the area's top a quarter period on.
    session.ShapePacket(204, 337);
    session.ReleasePacket();
    // Rows count downwards, so the highest point has the smallest Y. The plan must contain a
    // density curve, as it is read unchecked.
    const auto highest = [](const TFramePlan& plan) {
        int top = plan.Height;
        for (const TPoint& p : plan.Density->Points)
            top = std::min(top, p.Y);
        return top;
    };
    // A negative row lies above the area; the planned points aren't held to its edge.
    EXPECT_LT(highest(PlanAt(Period() / 4)), 0) << "cut off without fitting";
    Choose(&TOverlayOptions::FitHeight);
    int top = 348;
    // Eight instants across one period. i = 2 is the quarter period, where the peak was cut off
    // above.
    for (int i = 0; i < 8; ++i) {
        const TFramePlan plan = PlanAt(Period() * i / 8);
        // A larger scale draws the same density lower. The unqualified name is the fixed scale
        // used without fitting.
        EXPECT_GT(plan.DensityScale, DensityScale);
        top = std::min(top, highest(plan));
    }
    EXPECT_GT(top, 3);
    EXPECT_LT(top, 40) << "the fit uses the height";
}

// A packet far below the top grows under Fit Height as a high one shrinks:
// its highest peak stands 5 % of the height below the top, and Re Ψ and
// Im Ψ, scaled with it, reach to within the same margin of the half of the
// area about their zero, never beyond it.
TEST_F(FramePlanTest, FitHeightGrowsALowPacketToJustBelowTheTop) {
    session.State.ColumnStep = 1;  // every column plotted: the drawn peak is the one searched
    const int baseY = session.State.BaseY;
    const int peakRow = static_cast<int>(std::lround(baseY * 0.05));
    const int middle = 348 / 2;
    // Rows the wave curves may use on each side of their zero at row 174: the lesser of the
    // distance up to the top and the distance down to the base line.
    const int halfRows = std::min(middle, baseY - middle);
    // The highest row of a curve. A missing curve is recorded as a failure and yields a row far
    // below any real one, so nothing is read through an empty optional.
    const auto top = [](const std::optional<TPolyline>& line) {
        int row = 1 << 30;
        if (!line) {
            ADD_FAILURE() << "no curve planned";
            return row;
        }
        for (const TPoint& p : line->Points)
            row = std::min(row, p.Y);
        return row;
    };
    // The greatest distance from the middle row, up or down, since Re Ψ and Im Ψ take both signs.
    const auto widestSwing = [middle](const std::optional<TPolyline>& line) {
        int swing = 0;
        if (!line) {
            ADD_FAILURE() << "no curve planned";
            return swing;
        }
        for (const TPoint& p : line->Points)
            swing = std::max(swing, std::abs(p.Y - middle));
        return swing;
    };
    const struct {
        const char* name;
        std::function<void()> play;
    } packets[] = {
        {"psi 0", [&] { session.PlayEigenstate(0); }},
        {"psi 30", [&] { session.PlayEigenstate(30); }},
        {"psi 99", [&] { session.PlayEigenstate(99); }},
        {"psi 2 and psi 30", [&] { session.PlaySuperposition(2, 30); }},
    };
    for (const auto& packet : packets) {
        SCOPED_TRACE(packet.name);
        // The previous packet left the fit on and the view at Re and Im, so both are put back
        // before the unfitted height is measured.
        Choose(&TOverlayOptions::FitHeight, false);
        session.SetView(TDensityView::Density);
        packet.play();
        EXPECT_GT(top(PlanAt(0.0).Density), baseY / 2) << "low without fitting";
        Choose(&TOverlayOptions::FitHeight);
        int highest = baseY;
        // The peak is sought over the whole period because the superposition moves. Its density
        // repeats 28 times per period, so steps of 1/16 advance it by 1.75 turns and meet it at 0,
        // ¼, ½ and ¾ of its cycle.
        for (int i = 0; i < 16; ++i) {
            const TFramePlan plan = PlanAt(Period() * i / 16);
            // The opposite of the high packet: a smaller scale stretches the density upwards.
            EXPECT_LT(plan.DensityScale, DensityScale);
            highest = std::min(highest, top(plan.Density));
        }
        EXPECT_GE(highest, peakRow - 1) << "the headroom stays";
        EXPECT_LE(highest, peakRow + 3) << "the peak reaches up to it";

        session.SetView(TDensityView::RealImaginary);
        // At t = 0 an eigenstate is real: Re Ψ swings as far as |Ψ| does.
        const TFramePlan plan = PlanAt(0.0);
        // The larger of the two swings counts, as both curves must stay inside the area.
        const int swing = std::max(widestSwing(plan.RealPart), widestSwing(plan.ImaginaryPart));
        EXPECT_LE(swing, halfRows) << "inside the area";
        EXPECT_GE(swing, halfRows * 8 / 10) << "using the height";
    }
}

// The peak is searched at every column a curve samples, the right-most one
// too: at an odd width the right edge's mirror about the middle is column 0,
// which nothing samples, so only that column holds the packet's peak.
TEST_F(FramePlanTest, FitHeightSearchesThePeakUpToTheRightMostColumn) {
    const SimulationState& state = session.State;
    for (const int width : {407, 408}) {
        SCOPED_TRACE(width);
        session.ResizeArea(width, 348);
        session.ShapeCoherentPacket(width - 1);
        session.PlayShapedPacket(TInitialKind::Coherent);
        const int instants = InstantsToResolvePeriod(state.Coefficients);
        double highest = 0.0;
        for (int i = 0; i < instants; ++i) {
            const FrameSnapshot snapshot = TakeSnapshot(state, Period() * i / instants);
            for (int column = 1; column < width; ++column)
                highest = std::max(highest, DensityAt(state, snapshot, column));
        }
        EXPECT_EQ(HighestDensityOverPeriod(state, instants), highest);
    }
}

// While a resize goes on the peak found at the last size is fitted to each
// new height; once the size settles, the new size's own peak.
TEST_F(FramePlanTest, FitHeightDuringAResizeFitsTheLastPeakToTheNewHeight) {
    const SimulationState& state = session.State;
    Choose(&TOverlayOptions::FitHeight);
    session.ShapePacket(204, 337);
    session.ReleasePacket();
    const auto highestNow = [&] { return HighestDensityOverPeriod(state, InstantsToResolvePeriod(state.Coefficients)); };
    const double highest = highestNow();
    const double before = session.ViewDensityScale();
    EXPECT_EQ(before, FittedDensityScale(state, highest));
    session.ResizeArea(409, 200);
    const double resizing = session.ViewDensityScale();
    EXPECT_EQ(resizing, FittedDensityScale(state, highest)) << "the last peak, at the new height";
    EXPECT_GT(resizing, before * 1.5) << "the old height's scale is not kept";
    session.AreaSettled();
    EXPECT_EQ(session.ViewDensityScale(), FittedDensityScale(state, highestNow()));
}

TEST(PhaseColourTest, QuarterTurnsApartLookDifferentAndEveryColourReadsOnBlack) {
    const auto byte = [](float c) { return static_cast<int>(std::lround(255.0f * c)); };
    // Steps of 0.25 visit 26 phases round the circle. The partner a quarter turn on goes past π,
    // so PhaseColour must also take angles beyond that.
    for (double phase = -std::numbers::pi; phase < std::numbers::pi; phase += 0.25) {
        const TRgbFraction a = PhaseColour(phase);
        const TRgbFraction b = PhaseColour(phase + std::numbers::pi / 2);
        // Adds up the differences of the three channels in steps of 1/255, so 765 would be the
        // distance from black to white.
        const int distance = std::abs(byte(a.Red) - byte(b.Red)) + std::abs(byte(a.Green) - byte(b.Green)) +
                             std::abs(byte(a.Blue) - byte(b.Blue));
        EXPECT_GT(distance, 120) << phase;
        EXPECT_GT(std::max({byte(a.Red), byte(a.Green), byte(a.Blue)}), 90) << "readable on black at " << phase;
    }
    // Both angles are the same direction, so the colours must join there without a seam.
    EXPECT_EQ(PhaseColour(std::numbers::pi), PhaseColour(-std::numbers::pi));
}

// ---- The draw list

std::vector<TDrawLayer> LayersOf(const TDrawList& list) {
    std::vector<TDrawLayer> layers;
    for (const TDrawCommand& command : list)
        layers.push_back(command.Layer);
    return layers;
}

bool IsText(const TDrawCommand& command) { return std::holds_alternative<TTextCommand>(command.Shape); }

std::vector<TTextPlace> TextPlacesOf(const TDrawList& list) {
    std::vector<TTextPlace> places;
    for (const TDrawCommand& command : list)
        if (IsText(command))
            places.push_back(std::get<TTextCommand>(command.Shape).Place);
    return places;
}

// Every overlay on, in each view: the ground comes before the frame's
// commands, every text after every shape, and the texts in the order that
// lets each keep clear of those before it.
TEST_F(FramePlanTest, TheDrawListPutsTheGroundFirstAndTheTextsLast) {
    TOverlayOptions all;
    all.TimeReadout = all.ExpectedPosition = all.ClassicalParticle = all.BrightPotential = true;
    all.Axes = all.EnergyLadder = true;
    session.SetOverlays(all);
    const TDrawList background = BackgroundDrawList(PlanPotential(session.State), FrameBlack, 408, 348);
    ASSERT_EQ(background.size(), 2u);
    const auto* fill = std::get_if<TFillCommand>(&background[0].Shape);
    ASSERT_TRUE(fill) << "the background's colour first";
    EXPECT_EQ(fill->Rect, (TRect{0, 0, 408, 348}));
    EXPECT_TRUE(std::holds_alternative<TPolyline>(background[1].Shape)) << "then the potential";

    for (TDensityView view : {TDensityView::Density, TDensityView::RealImaginary, TDensityView::Phase}) {
        SCOPED_TRACE(static_cast<int>(view));
        session.SetView(view);
        TFramePlan plan = PlanAt(0.8);
        plan.Look.NumberedLevels = true;
        const TDrawList list = FrameDrawList(plan);
        const std::vector<TDrawLayer> layers = LayersOf(list);
        EXPECT_TRUE(std::is_sorted(layers.begin(), layers.end())) << "ground, then frame";
        const auto firstText = std::find_if(list.begin(), list.end(), [](const TDrawCommand& c) {
            return IsText(c) && c.Layer == TDrawLayer::Frame;
        });
        EXPECT_TRUE(std::all_of(firstText, list.end(), IsText)) << "no shape over a text";
        std::vector<TTextPlace> expected{TTextPlace::LevelLabels, TTextPlace::TopLeft, TTextPlace::AxisLabels,
                                         TTextPlace::BasisNotice, TTextPlace::DensityLabels};
        if (plan.BasisNotice.empty())
            expected.erase(expected.begin() + 3);
        if (view == TDensityView::RealImaginary)
            expected.push_back(TTextPlace::CurveLegend);
        if (view == TDensityView::Phase)
            expected.push_back(TTextPlace::PhaseLegend);
        EXPECT_EQ(TextPlacesOf(list), expected);
        // The phase's fill keeps the potential and lies under the density drawn again.
        const auto columns = std::find_if(list.begin(), list.end(), [](const TDrawCommand& c) {
            return std::holds_alternative<TColumnFillCommand>(c.Shape);
        });
        EXPECT_EQ(columns != list.end(), view == TDensityView::Phase);
        if (columns != list.end()) {
            EXPECT_TRUE(std::get<TColumnFillCommand>(columns->Shape).KeepsPotential);
            ASSERT_TRUE(std::holds_alternative<TPolyline>(std::next(columns)->Shape));
            EXPECT_EQ(std::get<TPolyline>(std::next(columns)->Shape).Points, plan.Density->Points);
        }
    }
}

// The ladder's levels are labelled only where the look asks for it (a
// lesson on a projector): the classic frame keeps its levels bare.
TEST_F(FramePlanTest, TheLaddersLevelsAreLabelledOnlyWhenTheLookAsksForIt) {
    Choose(&TOverlayOptions::EnergyLadder);
    TFramePlan plan = PlanAt(0.1);
    ASSERT_FALSE(plan.EnergyLevels.empty());
    const std::vector<TTextPlace> classic = TextPlacesOf(FrameDrawList(plan));
    EXPECT_EQ(std::count(classic.begin(), classic.end(), TTextPlace::LevelLabels), 0);
    plan.Look.NumberedLevels = true;
    const TDrawList list = FrameDrawList(plan);
    const auto labels = std::find_if(list.begin(), list.end(), [](const TDrawCommand& c) {
        return IsText(c) && std::get<TTextCommand>(c.Shape).Place == TTextPlace::LevelLabels;
    });
    ASSERT_NE(labels, list.end());
    EXPECT_EQ(labels->Layer, TDrawLayer::Ground) << "beneath the curves, kept with the levels";
    const std::vector<TTextLine>& lines = std::get<TTextCommand>(labels->Shape).Lines;
    ASSERT_EQ(lines.size(), plan.EnergyLevels.size());
    EXPECT_EQ(lines[0].Text, "n = 0");
    EXPECT_EQ(lines[3].Text, "n = 3");
    EXPECT_EQ(lines[3].Anchor, (TRect{plan.EnergyLevels[3].Left, plan.EnergyLevels[3].Row,
                                      plan.EnergyLevels[3].Right - plan.EnergyLevels[3].Left, 0}));
}

// Without a packet the prompt lies beneath the marks; a packet being shaped
// shows over the ground with the axis' labels over it.
TEST_F(FramePlanTest, ThePromptLiesBeneathTheMarksAndThePreviewUnderTheLabels) {
    Choose(&TOverlayOptions::BrightPotential);
    session.ChangeOscillator(MassAtPosition(2), SpringConstantAtPosition(3));  // clears the packet
    const TDrawList list = FrameDrawList(session.PlanFrame());
    ASSERT_FALSE(list.empty());
    ASSERT_TRUE(IsText(list.front()));
    EXPECT_EQ(std::get<TTextCommand>(list.front().Shape).Place, TTextPlace::Centre);
    EXPECT_EQ(std::get<TTextCommand>(list.front().Shape).Lines.at(0).Text, PromptText());
    EXPECT_TRUE(std::holds_alternative<TPolyline>(list.back().Shape)) << "the bright potential over it";

    TOverlayOptions marks;
    marks.Axes = marks.EnergyLadder = true;
    const TDrawList shaping = ShapingDrawList(PlanOscillatorMarks(session.State, marks), PlanPreviewCurve(session.State));
    const std::vector<TDrawLayer> layers = LayersOf(shaping);
    EXPECT_TRUE(std::is_sorted(layers.begin(), layers.end()));
    EXPECT_EQ(TextPlacesOf(shaping), std::vector<TTextPlace>{TTextPlace::AxisLabels});
    EXPECT_TRUE(IsText(shaping.back()));
}

}  // namespace
