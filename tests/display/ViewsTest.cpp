// The views of Ψ, the overlays and the time control of the drawing area: what
// each draws against the model's values, that nothing chosen draws exactly the
// plain density frame, and that stepping and replaying are exact.

#include "WindowFixture.h"

#include "FitHeight.h"
#include "FramePainter.h"
#include "HandoutFrame.h"
#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "TimeFeature.h"
#include "WavePacket.h"

#include <QAction>
#include <QApplication>

#include <cmath>
#include <functional>
#include <utility>
#include <numbers>

namespace {

bool Is(QRgb p, const QColor& c) { return p == c.rgb(); }
template <class Colour>
bool Is(QRgb p, const Colour& c) { return Is(p, ToQColor(c)); }

// Whether a pixel of `colour` lies in rows row − 1 .. row + 1 of the column.
bool ColourNearRow(const QImage& image, int column, int row, TRgb colour) {
    for (int y = std::max(0, row - 1); y <= std::min(image.height() - 1, row + 1); ++y)
        if (Is(image.pixel(column, y), colour))
            return true;
    return false;
}

}  // namespace

class ViewsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->StopCheckBox->setChecked(true);
        form->StopCheckBox->setFocus();
    }

    void ReleaseAt(int x, int y) {
        Press(x, y);
        Release(x, y);
        ASSERT_TRUE(form->Session.State.PacketReady);
    }
    // Only while Stopped: the worker is paused and the time is the test's.
    void ShowTime(double t) {
        form->Session.State.SimTime = t;
        form->ComposeFrame();
    }
    static void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // The density frame as the plain path draws it, for the form's snapshot.
    QImage PlainFrame() {
        TBitmap plain;
        plain.Assign(*form->BackBitmap);
        plain.PenColor = QColor(255, 255, 0);
        plain.PenWidth = 2;
        // Through column 1 and every step after it, as the curves are sampled.
        const SimulationState& state = form->Session.State;
        const auto row = [&](int column) {
            return ValueToRow(state, DensityAt(state, form->Session.Snapshot, column), DensityScale);
        };
        if (plain.Width() > 1) {
            plain.SetPixel(1, row(1), plain.PenColor);
            plain.MoveTo(1, row(1));
            for (int column = 1 + state.ColumnStep; column < plain.Width(); column += state.ColumnStep)
                plain.LineTo(column, row(column));
        }
        return plain.Image().copy();
    }
    std::complex<double> Psi(int column) const { return PsiAt(form->Session.State, form->Session.Snapshot, column); }
    double Period() const { return ScalesOf(form->Session.State.Mass, form->Session.State.SpringConstant).Period; }
    void Choose(bool TOverlayOptions::*option, bool on) {
        TOverlayOptions overlays = form->Session.Overlays();
        overlays.*option = on;
        form->Session.SetOverlays(overlays);
    }
};

TEST_F(ViewsTest, NothingChosenDrawsThePlainDensityFrame) {
    ReleaseAt(150, 220);
    for (double t : {0.0, 0.37, 1.9}) {
        ShowTime(t);
        EXPECT_EQ(Frame(), PlainFrame()) << "t = " << t;
    }
    // Every choice made and undone again by its key leaves the same frame.
    const QImage before = Frame();
    for (int key : {Qt::Key_2, Qt::Key_3, Qt::Key_T, Qt::Key_X, Qt::Key_C, Qt::Key_B, Qt::Key_H, Qt::Key_F})
        Key(key);
    EXPECT_NE(Frame(), before);
    for (int key : {Qt::Key_1, Qt::Key_T, Qt::Key_X, Qt::Key_C, Qt::Key_B, Qt::Key_H, Qt::Key_F})
        Key(key);
    EXPECT_EQ(Frame(), before);
    EXPECT_EQ(Frame(), PlainFrame());
}

TEST_F(ViewsTest, AtReleaseARealGaussianIsRealAndOfOnePhase) {
    ReleaseAt(180, 250);
    const SimulationState& state = form->Session.State;
    const int mid = state.BaseY - state.AreaHeight / 2;

    form->Session.SetView(TDensityView::RealImaginary);
    form->ComposeFrame();
    QImage frame = Frame();
    for (int column = 1; column < state.AreaWidth; column += state.ColumnStep) {
        ASSERT_EQ(Psi(column).imag(), 0.0) << column;
        const double density = DensityAt(state, form->Session.Snapshot, column);
        ASSERT_NEAR(Psi(column).real() * Psi(column).real(), density, 1e-12 * (1 + density));
        ASSERT_TRUE(ColourNearRow(frame, column, mid, ImaginaryPartColour)) << "Im Ψ = 0 at mid-height, column " << column;
        // Re Ψ stands √density above mid-height; where it is near mid-height Im covers it.
        const int reRow = WaveRow(state, std::sqrt(density), DensityScale);
        if (mid - reRow > 3) {
            ASSERT_TRUE(ColourNearRow(frame, column, reRow, RealPartColour)) << column;
        }
    }

    form->Session.SetView(TDensityView::Phase);
    form->ComposeFrame();
    frame = Frame();
    // Beneath the curve's stroke every pixel but the potential's has the colour of phase 0.
    const QImage back = Back();
    int filled = 0;
    for (int column = 1; column < state.AreaWidth; ++column) {
        const int top = ValueToRow(state, DensityAt(state, form->Session.Snapshot, column), DensityScale);
        for (int row = top + 3; row < state.BaseY; ++row) {
            if (IsBlue(back.pixel(column, row)) || IsYellow(frame.pixel(column, row)))
                continue;  // the potential, or the curve's stroke on a steep flank
            ++filled;
            ASSERT_TRUE(Is(frame.pixel(column, row), PhaseColour(0.0))) << "column " << column << " row " << row;
        }
    }
    EXPECT_GT(filled, 1000);
}

TEST_F(ViewsTest, LaterEachViewPlotsTheModelsValues) {
    ReleaseAt(140, 240);
    const SimulationState& state = form->Session.State;
    ShowTime(0.9);  // about 0.29 of a period: Ψ is complex
    const int columns[] = {100, 130, 160, 190, 204, 220, 250, 280};

    form->Session.SetView(TDensityView::RealImaginary);
    form->ComposeFrame();
    QImage frame = Frame();
    int checked = 0;
    for (int column : columns) {
        const int sampled = 1 + (column - 1) / state.ColumnStep * state.ColumnStep;
        const int reRow = WaveRow(state, Psi(sampled).real(), DensityScale);
        const int imRow = WaveRow(state, Psi(sampled).imag(), DensityScale);
        if (std::abs(reRow - imRow) <= 3)
            continue;  // where the curves cross, the later one covers the other
        ++checked;
        EXPECT_TRUE(ColourNearRow(frame, sampled, reRow, RealPartColour)) << "Re at column " << sampled;
        EXPECT_TRUE(ColourNearRow(frame, sampled, imRow, ImaginaryPartColour)) << "Im at column " << sampled;
    }
    EXPECT_GE(checked, 4);

    form->Session.SetView(TDensityView::Phase);
    form->ComposeFrame();
    frame = Frame();
    checked = 0;
    for (int column : columns) {
        const int top = ValueToRow(state, std::norm(Psi(column)), DensityScale);
        if (top >= state.BaseY - 5)
            continue;
        ++checked;
        // The fill's colour is the phase's; the yellow curve is on its top row.
        EXPECT_TRUE(Is(frame.pixel(column, state.BaseY - 2), PhaseColour(std::arg(Psi(column))))) << column;
        EXPECT_TRUE(Is(frame.pixel(column, top + 3), PhaseColour(std::arg(Psi(column))))) << column;
    }
    EXPECT_GE(checked, 3);
}

TEST_F(ViewsTest, StepForwardThenBackAndHomeReturnIdenticalFrames) {
    ReleaseAt(150, 230);
    const QImage released = Frame();
    form->Session.SetView(TDensityView::Phase);  // every view and overlay steps alike
    Choose(&TOverlayOptions::TimeReadout, true);
    form->PlaySpeedScroll->setValue(37);  // a speed whose steps are not exact binary fractions
    form->StopCheckBox->setFocus();
    for (int i = 0; i < 7; ++i)
        Key(Qt::Key_Period);
    const double t = form->Session.State.SimTime.load();
    EXPECT_NEAR(t, 7 * form->Session.State.PlaySpeed / 60.0, 1e-12);
    const QImage stepped = Frame();
    Key(Qt::Key_Period);
    Key(Qt::Key_Comma);
    EXPECT_EQ(form->Session.State.SimTime.load(), t);
    EXPECT_EQ(Frame(), stepped);

    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(form->Session.State.SimTime.load(), 0.0);
    form->Session.SetView(TDensityView::Density);
    Choose(&TOverlayOptions::TimeReadout, false);
    form->ComposeFrame();
    EXPECT_EQ(Frame(), released) << "the frame of the release, bit for bit";
    Key(Qt::Key_Comma);
    EXPECT_EQ(form->Session.State.SimTime.load(), 0.0) << "never before the release";

    // A focused scroll bar keeps Home for itself.
    Key(Qt::Key_Period);
    form->MassScroll->setFocus();
    const double mass = form->Session.State.Mass;
    form->MassScroll->setValue(4);
    form->Session.State.Mass = mass;
    Key(Qt::Key_Home);
    EXPECT_EQ(form->MassScroll->value(), 1);
}

TEST_F(ViewsTest, StepsWaitForStoppedAndHomePlaysOnFromTheRelease) {
    form->StopCheckBox->setChecked(false);
    ReleaseAt(150, 230);
    now += 500;
    ASSERT_TRUE(ServeFrames(1));
    const double playing = form->Session.State.SimTime.load();
    Key(Qt::Key_Period);
    EXPECT_EQ(form->Session.State.SimTime.load(), playing) << "no step while the worker plays";
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(form->Session.State.SimTime.load(), 0.0);
    now += 250;
    // The first frame after Home may have read the clock before it moved;
    // the ones after it must reach the 250 ms exactly.
    ASSERT_TRUE(ServeUntil([&] { return form->Session.State.SimTime.load() >= 0.25 - 1e-12; }))
        << "plays on from the release";
    EXPECT_NEAR(form->Session.State.SimTime.load(), 0.25, 1e-12);
}

TEST_F(ViewsTest, ReplayExpandsTheSamePacketAtTheNewMass) {
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(form->Session.State.PacketReady) << "nothing to replay before a release";
    ReleaseAt(230, 260);
    form->MassScroll->setValue(6);
    ASSERT_FALSE(form->Session.State.PacketReady);
    form->StopCheckBox->setFocus();
    Key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(form->Session.State.PacketReady);
    EXPECT_EQ(form->Session.State.SimTime.load(), 0.0);
    const Expansion replayed = form->Session.State.Coefficients;
    const QImage replayedFrame = Frame();
    ReleaseAt(230, 260);
    EXPECT_EQ(form->Session.State.Coefficients, replayed);
    EXPECT_EQ(Frame(), replayedFrame);
    EXPECT_TRUE(faults.empty());
}

TEST_F(ViewsTest, EachOverlayDrawsWhereExpected) {
    ReleaseAt(120, 250);
    const SimulationState& state = form->Session.State;
    const double halfPeriod = Period() / 2;

    // The mean position: the dotted white column at ⟨x⟩.
    Choose(&TOverlayOptions::ExpectedPosition, true);
    ShowTime(0.3 * Period());
    const StateObservables observables = ObservablesOf(form->Session.Snapshot.Amplitudes(), state.Mass, state.SpringConstant);
    QImage frame = Frame();
    int bestColumn = -1, bestCount = 0;
    for (int x = 0; x < frame.width(); ++x) {
        int count = 0;
        for (int y = 0; y < frame.height(); ++y)
            count += Is(frame.pixel(x, y), MeanPositionColour);
        if (count > bestCount)
            bestCount = count, bestColumn = x;
    }
    EXPECT_NEAR(bestColumn, state.OriginX + observables.XMean * state.PixelsPerUnit, 1.0);
    EXPECT_TRUE(Is(frame.pixel(ColumnOfX(state, observables.XMean + 0.9 * observables.XSd), frame.height() - 3),
                   SpreadBandColour));
    Choose(&TOverlayOptions::ExpectedPosition, false);

    // The classical particle: half a period on, mirrored on the parabola, at
    // the snapshot's instant even once the worker has moved the time on.
    Choose(&TOverlayOptions::ClassicalParticle, true);
    ShowTime(halfPeriod);
    EXPECT_NEAR(ClassicalPositionAt(state, halfPeriod), -state.Center, 1e-9);
    const QPoint mirrored(ColumnOfX(state, -state.Center), ValueToRow(state, Potential(state, -state.Center), EnergyScale));
    EXPECT_TRUE(Is(Frame().pixel(mirrored), ClassicalParticleColour));
    form->Session.State.SimTime = 0.1 * Period();
    const TFramePlan shown = form->Session.PlanFrame();
    ASSERT_TRUE(shown.ClassicalDisc);
    EXPECT_EQ(QPoint(shown.ClassicalDisc->Column, shown.ClassicalDisc->Row), mirrored);
    Choose(&TOverlayOptions::ClassicalParticle, false);

    // The time readout.
    EXPECT_EQ(TimeReadoutText(Period() / 4, state.Mass, state.SpringConstant), std::string("t = 0.785 s (0.250 T)"));
    Choose(&TOverlayOptions::TimeReadout, true);
    ShowTime(0.0);
    frame = Frame();
    int lit = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x)
            lit += qGreen(frame.pixel(x, y)) > 100 && qBlue(frame.pixel(x, y)) > 100;
    EXPECT_GT(lit, 40) << "letters in the top-left corner";
    Choose(&TOverlayOptions::TimeReadout, false);

    // Bright potential: solid along the parabola.
    Choose(&TOverlayOptions::BrightPotential, true);
    form->ComposeFrame();
    frame = Frame();
    int bright = 0;
    for (int x = 1; x < frame.width(); ++x)
        bright += ColourNearRow(frame, x, ValueToRow(state, Potential(state, ColumnToX(state, x)), EnergyScale),
                                BrightPotentialColour);
    EXPECT_GE(bright, frame.width() - 8);
    Choose(&TOverlayOptions::BrightPotential, false);

    // Hide Density: the potential alone.
    Choose(&TOverlayOptions::HideDensity, true);
    for (TDensityView view : {TDensityView::Density, TDensityView::RealImaginary, TDensityView::Phase}) {
        form->Session.SetView(view);
        form->ComposeFrame();
        EXPECT_EQ(Frame(), Back()) << static_cast<int>(view);
    }
}

// The marks beneath the curves are kept drawn between frames: after each
// change that moves them, or redraws the background under them, the frame is
// still the one the plan draws from scratch.
TEST_F(ViewsTest, MarksKeptBetweenFramesFollowEveryChange) {
    Choose(&TOverlayOptions::Axes, true);
    Choose(&TOverlayOptions::EnergyLadder, true);
    ReleaseAt(150, 220);
    const auto drawnAfresh = [&] { return FrameImage(form->Session.PlanFrame(), PlanPotential(form->Session.State)); };
    ShowTime(0.37);
    ASSERT_EQ(Frame(), drawnAfresh());
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a later time", [&] { ShowTime(1.9); }},
        {"lengths in ℓ", [&] { Choose(&TOverlayOptions::NaturalLengths, true); }},
        {"the ladder off", [&] { Choose(&TOverlayOptions::EnergyLadder, false); }},
        {"the ladder on again", [&] { Choose(&TOverlayOptions::EnergyLadder, true); }},
        {"a stiffer spring", [&] { form->SpringScroll->setValue(form->SpringScroll->value() + 8); }},
        {"a packet higher up", [&] { ReleaseAt(250, 60); }},
        {"a wider area", [&] { form->resize(TMainForm::PanelWidth + 601, 300); QApplication::processEvents(); }},
        {"a coarser resolution", [&] { form->ResolutionScroll->setValue(15); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        form->ComposeFrame();
        EXPECT_EQ(Frame(), drawnAfresh()) << "after " << change;
    }
}

// While a packet is shaped the axis' labels and the energy levels stay, so it
// is placed against them.
TEST_F(ViewsTest, AxisAndLadderStayWhileAPacketIsShaped) {
    Choose(&TOverlayOptions::Axes, true);
    Choose(&TOverlayOptions::EnergyLadder, true);
    const auto count = [](const QImage& image, TRgb colour) {
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels += Is(image.pixel(x, y), colour);
        return pixels;
    };
    Press(150, 220);
    Move(160, 200);
    const QImage shaping = Frame();
    EXPECT_GT(count(shaping, WindowPalette.EnergyLevel), 100);
    int labelPixels = 0;  // grey on black, smoothed: any grey but the levels'
    for (int y = 0; y < shaping.height(); ++y)
        for (int x = 0; x < shaping.width(); ++x) {
            const QRgb p = shaping.pixel(x, y);
            labelPixels += qRed(p) > 0 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) &&
                           !Is(p, WindowPalette.EnergyLevel);
        }
    EXPECT_GT(labelPixels, 50) << "the axis' labels";
    Release(160, 200);
}

TEST_F(ViewsTest, FitHeightKeepsTheTallestPeakOfThePeriodInside) {
    // A wide, low packet narrows to a peak about 5 m^-1 high a quarter period
    // on, above the 4.25 m^-1 the area shows.
    ReleaseAt(204, 337);
    const double quarter = Period() / 4;
    ShowTime(quarter);
    const QImage cut = Frame();
    bool reachesTop = false;
    for (int x = 1; x < cut.width(); ++x)
        reachesTop |= IsYellow(cut.pixel(x, 0));
    EXPECT_TRUE(reachesTop) << "cut off without fitting";
    Choose(&TOverlayOptions::FitHeight, true);
    for (double t : {0.0, quarter, 2 * quarter, 3 * quarter}) {
        ShowTime(t);
        const QImage frame = Frame();
        int top = frame.height();
        for (int x = 1; x < frame.width(); ++x)
            if (const int row = TopYellowRow(frame, x); row >= 0)
                top = std::min(top, row);
        EXPECT_GT(top, 3) << "t = " << t;
        if (t == quarter) {
            EXPECT_LT(top, 40) << "the fit uses the height";
        }
    }
    // Re Ψ and Im Ψ follow the fitted scale.
    form->Session.SetView(TDensityView::RealImaginary);
    ShowTime(quarter);
    EXPECT_GT(form->Session.ViewDensityScale(), DensityScale);
    const double scale = FittedWaveScale(form->Session.State, form->Session.ViewDensityScale());
    EXPECT_TRUE(ColourNearRow(Frame(), 205, WaveRow(form->Session.State, Psi(205).real(), scale), RealPartColour) ||
                ColourNearRow(Frame(), 205, WaveRow(form->Session.State, Psi(205).imag(), scale), ImaginaryPartColour));
}

// An eigenstate or superposition keeps its coefficients at any mass and
// spring, but not its height: the fit must follow the oscillator.
TEST_F(ViewsTest, FitHeightFitsAgainAfterAMassOrSpringChange) {
    Choose(&TOverlayOptions::FitHeight, true);
    const std::function<void()> plays[] = {[&] { form->Session.PlayEigenstate(0); }, [&] { form->Session.PlaySuperposition(0, 1); }};
    QScrollBar* const changes[] = {form->MassScroll, form->SpringScroll};
    for (const auto& play : plays)
        for (QScrollBar* change : changes) {
            SCOPED_TRACE(change->objectName().toStdString());
            form->MassScroll->setValue(25);  // a narrow ground state, peaked above the unfitted top
            form->SpringScroll->setValue(50);
            play();
            const double before = form->Session.ViewDensityScale();
            change->setValue(change == form->MassScroll ? 20 : 40);
            play();
            const SimulationState& s = form->Session.State;
            const double fitted = FittedDensityScale(s, HighestDensityOverPeriod(s, InstantsToResolvePeriod(s.Coefficients)));
            ASSERT_NE(fitted, before);
            EXPECT_EQ(form->Session.ViewDensityScale(), fitted);
        }
}

// While a resize goes on the last peak is kept; once the size settles the
// peak of the new size is fitted.
TEST_F(ViewsTest, FitHeightFitsTheSettledSize) {
    ReleaseAt(150, 60);  // narrow: a column more or less off its peak shows
    Choose(&TOverlayOptions::FitHeight, true);
    form->ComposeFrame();
    const SimulationState& s = form->Session.State;
    const int instants = InstantsToResolvePeriod(s.Coefficients);
    const double highestBefore = HighestDensityOverPeriod(s, instants);
    form->resize(TMainForm::PanelWidth + 601, 200);
    const double highest = HighestDensityOverPeriod(s, instants);
    ASSERT_NE(highest, highestBefore) << "other columns sample the peak elsewhere";
    ASSERT_GT(FittedDensityScale(s, highest), DensityScale) << "the fit is needed at this size";
    EXPECT_TRUE(ServeUntil([&] { return form->Session.ViewDensityScale() == FittedDensityScale(s, highest); }));
}

namespace {

// The plan's texts alone, over the same background and axis lines.
TFramePlan TextsOnly(TFramePlan plan) {
    plan.Density.reset();
    plan.RealPart.reset();
    plan.ImaginaryPart.reset();
    plan.PhaseColumns.clear();
    plan.PhaseView = false;
    plan.BrightPotential.reset();
    plan.SpreadBand.reset();
    plan.ClassicalDisc.reset();
    plan.EnergyLevels.clear();
    plan.MeanEnergyLine.reset();
    return plan;
}

// The same without any text: axis labels empty, no title, readout or line.
TFramePlan NoTexts(TFramePlan plan) {
    plan = TextsOnly(std::move(plan));
    plan.Title.clear();
    plan.TimeReadout.clear();
    plan.MeasurementLine.clear();
    if (plan.Axis)
        for (TAxisTick& tick : plan.Axis->Ticks)
            tick.Label.clear();
    if (plan.DensityAxis) {
        plan.DensityAxis->Caption.clear();
        for (TDensityTick& tick : plan.DensityAxis->Ticks)
            tick.Label.clear();
    }
    return plan;
}

}  // namespace

// Every letter of the drawing area's texts has room of its own: within two
// pixels of any of its pixels the frame shows only the text and its
// background, whatever runs there (the ladder, ⟨E⟩, the density, ⟨x⟩). The
// spread bar and the classical particle stay whole at the bottom edge.
TEST(FrameTextsTest, NoMarkRunsThroughOrAgainstALetterAndEdgeMarksStayWhole) {
    TSession session;
    session.ResizeArea(408, 348);
    session.ShapePacket(140, 300);  // wide and low, across the axis' labels
    session.ReleasePacket();
    TOverlayOptions overlays;
    overlays.Axes = overlays.EnergyLadder = overlays.TimeReadout = overlays.ExpectedPosition = true;
    overlays.ClassicalParticle = true;
    session.SetOverlays(overlays);
    const double quarter = ScalesOf(session.State.Mass, session.State.SpringConstant).Period / 4;
    for (const bool handout : {false, true})
        for (const double t : {quarter, 0.4 * quarter}) {
        SCOPED_TRACE(std::string(handout ? "handout" : "window") + " at " + std::to_string(t));
        session.SetTime(t);  // the particle at the parabola's bottom, then up its side
        ASSERT_TRUE(session.TakeFrameSnapshot());
        TFramePlan plan = handout ? PlanHandoutFrame(session) : session.PlanFrame();
        plan.CurveLegend.reset();
        plan.PhaseLegend.reset();
        const TPolyline potential = PlanPotential(session.State, plan.Palette);
        const QImage full = FrameImage(plan, potential);
        const QImage texts = FrameImage(TextsOnly(plan), potential);
        const QImage bare = FrameImage(NoTexts(plan), potential);
        int letters = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x) {
                if (texts.pixel(x, y) == bare.pixel(x, y))
                    continue;
                ++letters;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const QPoint near(x + dx, y + dy);
                        if (full.rect().contains(near) && full.pixel(near) != texts.pixel(near)) {
                            ADD_FAILURE() << "a mark at (" << near.x() << ", " << near.y() << ") beside a letter at ("
                                          << x << ", " << y << ")";
                            return;
                        }
                    }
            }
        EXPECT_GT(letters, 300) << "the texts were drawn";

        ASSERT_TRUE(plan.SpreadBand && plan.ClassicalDisc);
        const TSpreadBand& band = *plan.SpreadBand;
        for (int x = std::max(0, band.Left); x <= std::min(full.width() - 1, band.Right); ++x)
            for (int y = band.Bottom - band.Height; y < band.Bottom; ++y)
                ASSERT_TRUE(full.pixel(x, y) == ToQColor(plan.Palette.SpreadBand).rgb() ||
                            full.pixel(x, y) == ToQColor(plan.Palette.ClassicalParticle).rgb())
                    << "the bar at " << x << ", " << y;
        const TDisc& disc = *plan.ClassicalDisc;
        EXPECT_LE(disc.Row + disc.Radius, full.height() - 1) << "whole above the bottom edge";
        EXPECT_EQ(full.pixel(disc.Column, disc.Row + disc.Radius), ToQColor(plan.Palette.ClassicalParticle).rgb());
    }
}

// After a measurement its line goes under the time readout, both in sight.
TEST(FrameTextsTest, TheMeasurementLineGoesUnderTheTimeReadout) {
    TSession session;
    session.ResizeArea(408, 348);
    session.PlayEigenstate(2);
    TOverlayOptions overlays;
    overlays.TimeReadout = true;
    session.SetOverlays(overlays);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    TFramePlan plan = session.PlanFrame();
    const TPolyline potential = PlanPotential(session.State);
    const QImage readout = FrameImage(plan, potential);
    plan.MeasurementLine = "E = (2 + ½)ħω, seed 7";
    const QImage both = FrameImage(plan, potential);
    plan.TimeReadout.clear();
    const QImage line = FrameImage(plan, potential);
    int kept = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (readout.pixel(x, y) != line.pixel(x, y) && readout.pixel(x, y) != ToQColor(FrameBlack).rgb()) {
                ++kept;
                ASSERT_EQ(both.pixel(x, y), readout.pixel(x, y)) << "the readout at (" << x << ", " << y << ")";
            }
    EXPECT_GT(kept, 40);
    EXPECT_NE(both, readout) << "the measurement line is drawn too";
}

// A legend goes where no curve passes: under Fit Height a lobe reaching up
// at the right keeps every pixel it had without the legend.
TEST(FrameTextsTest, ALegendKeepsClearOfTheCurves) {
    TSession session;
    session.ResizeArea(408, 348);
    session.ShapePacket(340, 250);
    session.ReleasePacket();
    TOverlayOptions overlays;
    overlays.FitHeight = true;
    session.SetOverlays(overlays);
    for (const TDensityView view : {TDensityView::Phase, TDensityView::RealImaginary}) {
        SCOPED_TRACE(static_cast<int>(view));
        session.SetView(view);
        ASSERT_TRUE(session.TakeFrameSnapshot());
        const TFramePlan plan = session.PlanFrame();
        ASSERT_TRUE(plan.PhaseLegend || plan.CurveLegend);
        TFramePlan without = plan;
        without.PhaseLegend.reset();
        without.CurveLegend.reset();
        const TPolyline potential = PlanPotential(session.State);
        const QImage shown = FrameImage(plan, potential);
        const QImage curves = FrameImage(without, potential);
        ASSERT_NE(shown, curves) << "a legend is drawn";
        int lost = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                lost += curves.pixel(x, y) != ToQColor(plan.Palette.Background).rgb() &&
                        !IsBlue(curves.pixel(x, y)) && shown.pixel(x, y) != curves.pixel(x, y);
        EXPECT_EQ(lost, 0) << "curve pixels under the legend";
    }
}

TEST_F(ViewsTest, TinyAreasDrawNothingAndRaiseNothing) {
    ReleaseAt(204, 250);
    form->Session.SetView(TDensityView::Phase);
    form->Session.SetOverlays({true, true, true, true, false, true});
    const struct {
        int areaWidth;
        int height;
    } sizes[] = {{1, 348}, {0, 348}, {2, 348}, {408, 1}, {408, 2}};
    for (const auto& size : sizes) {
        form->resize(TMainForm::PanelWidth + size.areaWidth, size.height);
        form->ComposeFrame();
        for (TDensityView view : {TDensityView::Density, TDensityView::RealImaginary})
            form->Session.SetView(view), form->ComposeFrame();
        form->Session.SetView(TDensityView::Phase);
    }
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front().toStdString());
}
