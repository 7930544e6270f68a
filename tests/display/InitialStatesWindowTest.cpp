// The states a lesson starts from, the drags with modifiers, and measurements,
// through the window's menu entries and mouse.

#include "Announcement.h"
#include "WindowFixture.h"

#include "AnsweringDialogs.h"

#include "EnergyStatisticsPanel.h"
#include "Request.h"
#include "PlaneViewsFeature.h"
#include "PhasorWheel.h"
#include "WignerView.h"
#include "SoundFeature.h"
#include "GaussianExpansion.h"
#include "InitialStates.h"
#include "Measurement.h"
#include "MeasurementGenerator.h"
#include "OscillatorScales.h"
#include "PositionCollapse.h"
#include "ScreenMapping.h"
#include "SpokenText.h"
#include "StateDescription.h"
#include "WavePacket.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Whites are the kick's arrow and its text; nothing else in a frame is white.
int WhiteCount(const QImage& image) {
    // The match is exact, opaque white: a pixel blended at the edge of a glyph or an arrow is not
    // counted, so the result is only good for "some" or "none", not as an area.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(255, 255, 255);
    return count;
}

// Compares with exactly zero, so a leftover of even 1e-300 counts as a level. That is what lets
// the energy test prove that a collapse empties the other levels instead of merely making them
// small.
int NonZeroCount(const Expansion& c) {
    int count = 0;
    for (const auto& value : c)
        count += value != 0.0;
    return count;
}

}  // namespace

// Drives the window as a user would: a test first sets the answer a dialog will give, then
// triggers the menu entry by its label, and afterwards compares the session with the same physics
// computed separately. Time passes only when a test advances `now`, so the expected instants are
// exact to the millisecond.
class InitialStatesTest : public WindowTest {
protected:
    // The base set-up has to run first, because the form is used here. The raw pointer is taken
    // before the move, since the local owner gives the dialogs away to the form.
    void SetUp() override {
        WindowTest::SetUp();
        auto dialogs = std::make_unique<TAnsweringDialogs>();
        answers = dialogs.get();
        form->SetDialogs(std::move(dialogs));
    }
    // The measurement line drawn over the frames.
    QString Line() const { return QString::fromStdString(form->Session.MeasurementLine()); }
    // Not owned: the object was handed to the form, so this may be used only while the form keeps
    // these dialogs.
    TAnsweringDialogs* answers = nullptr;

    // Looks an entry up by its icon text, which Qt derives from the menu text without the mnemonic
    // ampersands. The ellipsis in labels such as "Eigenstate n…" is the single character, and a
    // caller must write it the same way. A label not found is recorded as a failure and gives
    // null.
    QAction* Entry(const QString& text) {
        for (QAction* action : form->actions())
            if (action->iconText() == text)
                return action;
        ADD_FAILURE() << "no entry " << text.toStdString();
        return nullptr;
    }
    // The answer must be in place before the entry is triggered, because the dialog's question is
    // answered during the trigger. The level is captured by value: the callback stays in `answers`
    // after this method has returned. Returning true stands for an accepted dialog.
    void ChooseEigenstate(int n) {
        answers->Number = [n](int& chosen) {
            chosen = n;
            return true;
        };
        Entry(QStringLiteral("Eigenstate n…"))->trigger();
    }
    void ChooseSuperposition(int n, int m) {
        answers->TwoNumbers = [n, m](int& first, int& second) {
            first = n;
            second = m;
            return true;
        };
        Entry(QStringLiteral("Superposition of n and m…"))->trigger();
    }
    // Leaves the button down, so a test can look at the preview before it calls ReleaseAt. The
    // modifiers go only with the press; neither the move nor the release passes them on, so the
    // press has to settle what kind of drag this is.
    void DragWith(Qt::KeyboardModifiers held, QPoint press, QPoint move) {
        QTest::mousePress(form->PaintBox, Qt::LeftButton, held, press);
        Move(move.x(), move.y());
    }
    void ReleaseAt(QPoint at) { QTest::mouseRelease(form->PaintBox, Qt::LeftButton, {}, at); }

    // A state with the window's oscillator and area, for the expected shapes.
    void ShapeLikeTheWindow(SimulationState& s) const {
        // Tests compare the shapes made from this state with the window's by exact equality, so
        // mass, spring and area size must all be the window's own. A different size would map the
        // same pixel to another place and height.
        s.Mass = form->Session.State.Mass;
        s.SpringConstant = form->Session.State.SpringConstant;
        UpdateGeometry(s, form->PaintBox->width(), form->PaintBox->height());
    }
    // Worked out afresh from the state on each call, so it follows the spring bar. In radians per
    // second.
    double Omega() const { return ScalesOf(form->Session.State.Mass, form->Session.State.SpringConstant).AngularFrequency; }

    // Lets the clock run `ms` and the worker show it.
    void RunFor(uint32_t ms) {
        // With 0 ms this serves frames without moving the clock, which brings the snapshot up to
        // date with a state just chosen. A failed assertion here leaves only this method; the
        // calling test carries on.
        now += ms;
        ASSERT_TRUE(ServeFrames(2));
    }
    // Reads the session's snapshot, the instant last drawn, and not the running time of the state.
    // Entry i belongs to column i + 1, as the scan begins at column 1.
    std::vector<double> ShownDensity() const {
        std::vector<double> density;
        for (int column = 1; column < form->PaintBox->width(); ++column)
            density.push_back(DensityAt(form->Session.State, form->Session.Snapshot, column));
        return density;
    }
    // Both vectors must have the same length, as only the first one's size bounds the loop. That
    // holds for two ShownDensity results taken at one window width. Two empty vectors give 0.
    static double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
        double largest = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            largest = std::max(largest, std::abs(a[i] - b[i]));
        return largest;
    }
};

// One level only turns its phase, which drops out of the squared magnitude, so two frames at
// different times must agree pixel for pixel. Levels 0 and 99 are the two ends of the default
// basis of 100 states.
TEST_F(InitialStatesTest, AnEigenstateStandsStill) {
    for (const int n : {0, 3, 99}) {
        SCOPED_TRACE(n);
        ChooseEigenstate(n);
        EXPECT_EQ(form->Session.State.Coefficients, EigenstateExpansion(n));
        EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::Eigenstate);
        EXPECT_EQ(form->Session.Initial.N, n);
        // The worker must be running: with playing suspended the picture would stand still for the
        // wrong reason.
        ASSERT_TRUE(form->PlayThread && !form->PlayThread->Suspended());
        RunFor(300);
        const QImage early = Frame();
        const double earlyTime = form->Session.Snapshot.SimTime;
        RunFor(1234);
        // Proves that time really went on between the two frames: the clock moved 1.234 s, so more
        // than 1.2 s must show in the snapshot.
        EXPECT_GT(form->Session.Snapshot.SimTime, earlyTime + 1.2);
        EXPECT_EQ(Frame(), early);
        // Two empty frames would be equal as well, so the curve has to be there.
        EXPECT_GT(YellowCount(early), 0);
    }
    EXPECT_TRUE(faults.empty());
}

// The density of two levels changes only through their cross term, which turns at |m − n|ω. The
// pairs have differences of 1, 3 and 4, so the beat is a whole, a third and a quarter of the
// oscillator's period; 7 and 3 also cover the order with the larger level first.
TEST_F(InitialStatesTest, ASuperpositionRepeatsAfterItsBeatPeriod) {
    const struct {
        int n, m;
    } cases[] = {{0, 1}, {2, 5}, {7, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " and " << c.m);
        ChooseSuperposition(c.n, c.m);
        ASSERT_EQ(form->Session.Initial.Kind, TInitialKind::Superposition);
        EXPECT_EQ(form->Session.State.Coefficients, SuperpositionExpansion(c.n, c.m));
        const double beat = 2.0 * std::numbers::pi / (std::abs(c.m - c.n) * Omega());  // s
        RunFor(0);
        const std::vector<double> start = ShownDensity();
        const double peak = *std::max_element(start.begin(), start.end());
        // Half the beat in milliseconds, since the beat is in seconds. The second run below
        // advances by the difference to the rounded whole beat, so rounding does not add up: a
        // beat of 1.2346 s gives 617 ms, then 1235 − 617 = 618 ms.
        const uint32_t halfMs = static_cast<uint32_t>(std::lround(beat * 500.0));
        RunFor(halfMs);
        // Without this check a density that never moved would pass the comparison after a whole
        // beat. At half a beat the cross term has the opposite sign, so the change is large.
        EXPECT_GT(LargestDifference(ShownDensity(), start), 0.2 * peak) << "half a beat later";
        const uint32_t beatMs = static_cast<uint32_t>(std::lround(beat * 1000.0));
        RunFor(beatMs - halfMs);
        // The clock moves in whole milliseconds: the beat is met within 0.5 ms.
        EXPECT_NEAR(form->Session.State.SimTime.load(), beat, 5e-4);
        // Not an exact comparison, because the clock stops up to half a millisecond beside the
        // true beat and the density has moved a little by then.
        EXPECT_LT(LargestDifference(ShownDensity(), start), 0.01 * peak) << "a whole beat later";
    }
}

// The column that counts is the one the pointer was moved to, 260, not 120 where the button went
// down. The rows differ between rounds and within each drag, yet Center, Alpha, Amplitude and the
// preview must come out the same.
TEST_F(InitialStatesTest, ShiftDragPlaysTheCoherentPacketAtThePressColumnWhateverTheRow) {
    QImage firstPreview;
    for (const int row : {60, 200, 330}) {
        SCOPED_TRACE(row);
        DragWith(Qt::ShiftModifier, {120, row}, {260, row / 2});
        SimulationState expected;
        ShapeLikeTheWindow(expected);
        SetCoherentPacketAtColumn(expected, 260);
        EXPECT_EQ(form->Session.State.Center, expected.Center);
        EXPECT_EQ(form->Session.State.Alpha, expected.Alpha);
        EXPECT_EQ(form->Session.State.Amplitude, expected.Amplitude);

        const QImage preview = Frame();
        // The first round stores its preview and so compares it with itself; the two later rounds,
        // dragged at other rows, are held against it.
        if (firstPreview.isNull())
            firstPreview = preview;
        EXPECT_EQ(preview, firstPreview);
        // The curve shows density, which at the packet's centre is the amplitude squared, so that
        // value is turned into a row to find where the peak should be drawn.
        const int peakRow = ValueToRow(expected, expected.Amplitude * expected.Amplitude, DensityScale);
        // Rows count downwards, so the smallest row is the highest point. Columns without yellow
        // give a negative row and are skipped, as they would otherwise win the minimum.
        int top = preview.height();
        for (int column = 1; column < preview.width(); ++column)
            if (const int y = TopYellowRow(preview, column); y >= 0)
                top = std::min(top, y);
        EXPECT_NEAR(top, peakRow, 2) << "the preview's peak is the coherent packet's";

        // Released at another column and row on purpose: the packet must stay the one last
        // previewed at column 260, which the expected values below still describe.
        ReleaseAt({300, 20});
        EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::Coherent);
        EXPECT_EQ(form->Session.Initial.Alpha, expected.Alpha);
        const Expansion closedForm = MovingGaussianExpansion(expected.Mass, expected.SpringConstant,
                                                             expected.Amplitude, expected.Center, expected.Alpha, 0.0);
        // The magnitude is taken of the complex difference, so a wrong phase fails here as well as
        // a wrong weight.
        for (int n = 0; n < DefaultStateCount; ++n)
            EXPECT_NEAR(std::abs(form->Session.State.Coefficients[n] - closedForm[n]), 0.0, 1e-7) << n;
    }
    EXPECT_TRUE(faults.empty());
}

// The press alone shapes the packet and the horizontal distance of the drag sets its velocity. The
// distances cover a kick to the right, one to the left and none at all.
TEST_F(InitialStatesTest, CtrlDragKicksThePacketShapedAtThePress) {
    const QPoint press(204, 200);
    SimulationState shaped;
    ShapeLikeTheWindow(shaped);
    ::SetPacketFromPoint(shaped, press.x(), press.y());
    for (const int distance : {40, -25, 0}) {
        SCOPED_TRACE(distance);
        // The end lies 80 rows above the press, which must change nothing. Only the columns count:
        // at 100 pixels per metre, a distance of 40 is 0.4 m and gives a velocity of 0.4 ω, while
        // −25 gives −0.25 ω.
        const QPoint end(press.x() + distance, 120);
        DragWith(Qt::ControlModifier, press, end);
        // v0 = d ω with d in metres.
        const double velocity = distance / form->Session.State.PixelsPerUnit * Omega();
        EXPECT_EQ(form->Session.State.Alpha, shaped.Alpha) << "the drag does not reshape";
        EXPECT_EQ(form->Session.State.Center, shaped.Center);
        // Holds for a distance of 0 too, so something white must be drawn even when the velocity
        // is zero.
        EXPECT_EQ(WhiteCount(Frame()) > 0, true) << "the velocity is shown";

        ReleaseAt(end);
        // A drag of no distance is still recorded as a kick, with velocity 0, and not as a drawn
        // packet.
        EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::Kicked);
        EXPECT_NEAR(form->Session.Initial.Velocity, velocity, 1e-12);
        EXPECT_NEAR(form->Session.Initial.Velocity, velocity, 1e-12);
        // Uses the session's own velocity and not the one computed above: the two agree only to
        // 1e-12, and a difference in the last bits would break this exact comparison.
        EXPECT_EQ(form->Session.State.Coefficients,
                  MovingGaussianExpansion(shaped.Mass, shaped.SpringConstant, shaped.Amplitude, shaped.Center,
                                          shaped.Alpha, form->Session.Initial.Velocity));
    }

    // Without a modifier the same drag reshapes the packet as always.
    DragWith({}, press, {250, 150});
    // Shaped from the point the drag ended at, (250, 150), because a plain drag reshapes the
    // packet as the pointer moves and the press point no longer matters.
    SimulationState plain;
    ShapeLikeTheWindow(plain);
    ::SetPacketFromPoint(plain, 250, 150);
    EXPECT_EQ(form->Session.State.Alpha, plain.Alpha);
    EXPECT_EQ(form->Session.State.Center, plain.Center);
    EXPECT_EQ(WhiteCount(Frame()), 0);
    ReleaseAt({250, 150});
    EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::DrawnGaussian);
    EXPECT_TRUE(faults.empty());
}

// Each way of making a state leaves a different record in Session.Initial, and Replay has to
// rebuild the coefficients from it whatever its kind.
TEST_F(InitialStatesTest, ReplayPlaysTheSameStateFromTheStart) {
    // The callables only run in the loop below, one after another in the same window, so each
    // state also has to replace the one left by the maker before it.
    const std::function<void()> makers[] = {
        [&] { ChooseEigenstate(4); },
        [&] { ChooseSuperposition(1, 6); },
        [&] {
            DragWith(Qt::ShiftModifier, {150, 100}, {150, 100});
            ReleaseAt({150, 100});
        },
        [&] {
            DragWith(Qt::ControlModifier, {220, 200}, {260, 200});
            ReleaseAt({260, 200});
        },
        [&] {
            Press(230, 180);
            Release(230, 180);
        },
    };
    for (const auto& make : makers) {
        make();
        const TInitialKind kind = form->Session.Initial.Kind;
        SCOPED_TRACE(static_cast<int>(kind));
        // A copy, because Replay writes the state's coefficients again and there would be nothing
        // left to compare with.
        const Expansion played = form->Session.State.Coefficients;
        // Moves the time away from zero, so that the zero checked after Replay shows a real reset.
        RunFor(500);
        form->Session.Replay();
        EXPECT_EQ(form->Session.Initial.Kind, kind);
        EXPECT_EQ(form->Session.State.SimTime.load(), 0.0);
        for (int n = 0; n < DefaultStateCount; ++n)
            EXPECT_NEAR(std::abs(form->Session.State.Coefficients[n] - played[n]), 0.0, 1e-9) << n;
    }
    // At a stiffer spring the coherent packet keeps the new ground state's width.
    DragWith(Qt::ShiftModifier, {150, 100}, {150, 100});
    ReleaseAt({150, 100});
    // Moving the bar ends the playing state, so Replay cannot reuse the old coefficients: it has
    // to make the packet anew for the spring now set.
    form->SpringScroll->setValue(30);
    form->Session.Replay();
    EXPECT_TRUE(form->Session.State.PacketReady);
    EXPECT_TRUE(DescribeInitialState(form->Session).endsWith(QStringLiteral("coherent width")))
        << DescribeInitialState(form->Session).toStdString();
    EXPECT_TRUE(faults.empty());
}

// A second generator with the same seed predicts the outcome. The worker may play on meanwhile,
// because the level weights do not depend on time; the position test has to hold the clock
// instead.
TEST_F(InitialStatesTest, EnergyMeasurementCollapsesToTheLevelItFinds) {
    Press(250, 200);
    Release(250, 200);
    // Copied before the measurement, which replaces the coefficients with those of the level
    // found.
    const Expansion before = form->Session.State.Coefficients;
    form->Session.SetMeasurementSeed(12345);
    MeasurementGenerator same(12345);
    const int expected = DrawEnergyLevel(before, same);

    Entry(QStringLiteral("Energy"))->trigger();
    EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::MeasuredEnergy);
    EXPECT_EQ(form->Session.Initial.N, expected);
    EXPECT_EQ(NonZeroCount(form->Session.State.Coefficients), 1);
    // Exactly 1, with no phase or rounding left from the packet: the collapsed state is set anew
    // and not scaled up from the old coefficient.
    EXPECT_EQ(form->Session.State.Coefficients[expected], std::complex<double>(1.0));
    // For level 2 the line starts "E = (2 + ½)ħω = ", followed by the energy in joules and the
    // seed that repeats the draw.
    EXPECT_TRUE(Line().startsWith(QStringLiteral("E = (%1 + ½)ħω = ").arg(expected)))
        << Line().toStdString();
    EXPECT_TRUE(Line().endsWith(QStringLiteral("J, seed 12345")));
    EXPECT_TRUE(form->PaintBox->accessibleDescription().endsWith(QString::fromStdString(SpokenNews(Line().toStdString()))));

    // After the collapse a single level plays, so the picture must stand still although another
    // 900 ms pass.
    RunFor(200);
    const QImage still = Frame();
    RunFor(900);
    EXPECT_EQ(Frame(), still);

    // A new packet ends the line, and the description loses it.
    Press(200, 200);
    Release(200, 200);
    EXPECT_TRUE(Line().isEmpty());
    EXPECT_FALSE(form->PaintBox->accessibleDescription().contains(QStringLiteral("E equals")));
    EXPECT_TRUE(faults.empty());
}

// All the weight lies on one level, so no seed may lead elsewhere. Level 99 checks the last place
// in the basis, where a draw that ran past the end would show.
TEST_F(InitialStatesTest, AStateOfOneLevelAlwaysMeasuresThatLevel) {
    for (const int n : {0, 7, 99})
        for (const uint64_t seed : {1u, 2u, 99u}) {
            SCOPED_TRACE(testing::Message() << n << " seed " << seed);
            ChooseEigenstate(n);
            form->Session.SetMeasurementSeed(seed);
            form->Session.MeasureEnergy();
            EXPECT_EQ(form->Session.Initial.N, n);
            EXPECT_EQ(form->Session.State.Coefficients, EigenstateExpansion(n));
        }
}

// The expected position and packet are computed beside the window from the same seed, mass and
// spring. The position depends on the phases of the levels and so on the time, which is why both
// draws must see one instant.
TEST_F(InitialStatesTest, PositionMeasurementPlaysTheCollapsedPacket) {
    form->StopCheckBox->setChecked(true);  // t stays 0: the draw below sees the same instant
    Press(260, 150);
    Release(260, 150);
    form->Session.SetMeasurementSeed(777);
    MeasurementGenerator same(777);
    const double x = DrawPosition(TakeSnapshot(form->Session.State, 0.0).Amplitudes(), form->Session.State.Mass,
                                  form->Session.State.SpringConstant, same);
    const CollapsedPacket packet = CollapseAtPosition(x, form->Session.State.Mass, form->Session.State.SpringConstant);

    Entry(QStringLiteral("Position"))->trigger();
    EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::MeasuredPosition);
    // Exact equality is meant: the window has to play the very packet that CollapseAtPosition
    // gives for this x, not one fitted to the rounded numbers in the line.
    EXPECT_EQ(form->Session.Initial.Center, packet.Center);
    EXPECT_EQ(form->Session.Initial.Alpha, packet.Alpha);
    EXPECT_EQ(form->Session.State.Coefficients, packet.Coefficients);
    EXPECT_TRUE(Line().startsWith(
        QStringLiteral("x = %1 m, Δx = %2 m").arg(x, 0, 'f', 3).arg(packet.Width, 0, 'f', 3)))
        << Line().toStdString();
    EXPECT_TRUE(DescribeInitialState(form->Session).startsWith(
        QStringLiteral("After a position measurement at x = %1 m").arg(x, 0, 'f', 3)));
    EXPECT_TRUE(faults.empty());
}

TEST_F(InitialStatesTest, PositionIsMeasuredAtTheInstantShown) {
    form->StopCheckBox->setChecked(true);
    Press(260, 150);
    Release(260, 150);
    // The worker has moved the time on for a frame not yet drawn.
    form->Session.State.SimTime = 0.29;
    form->Session.SetMeasurementSeed(777);
    MeasurementGenerator same(777);
    // Takes the phases at the snapshot's time, which is what the screen shows, and not at the 0.29
    // s set above. A measurement that used the state's running time would draw from a density not
    // yet seen.
    const double x = DrawPosition(TakeSnapshot(form->Session.State, form->Session.Snapshot.SimTime).Amplitudes(),
                                  form->Session.State.Mass, form->Session.State.SpringConstant, same);
    form->Session.MeasurePosition();
    EXPECT_TRUE(Line().startsWith(QStringLiteral("x = %1 m").arg(x, 0, 'f', 3))) << Line().toStdString();
}

// Both menu entries and the panel's button must refuse in the same words and leave no state
// behind.
TEST_F(InitialStatesTest, MeasuringWithoutAPacketOnlyAsksForOne) {
    // Taken before any measurement, so it shows the prompt without the line and serves as the
    // reference for both entries.
    const QImage prompt = Frame();
    TEnergyStatisticsPanel panel(form->Session, form->News());
    for (const char* entry : {"Energy", "Position"}) {
        SCOPED_TRACE(entry);
        Entry(QString::fromLatin1(entry))->trigger();
        EXPECT_FALSE(form->Session.State.PacketReady);
        EXPECT_EQ(Line(), QStringLiteral("Draw a packet first."));
        // Only the line's strip at the top differs from the prompt frame.
        const QImage shown = Frame();
        // The strip is a margin of 4 pixels and one line of text. With a text height of 16 the
        // comparison begins at row 20, and everything from there down must match the prompt.
        const int strip = 4 + form->FrameBitmap->TextHeight(Line());
        EXPECT_EQ(shown.copy(0, strip, shown.width(), shown.height() - strip),
                  prompt.copy(0, strip, prompt.width(), prompt.height() - strip));
        // Guards the comparison above, which would also pass if the line were never drawn.
        EXPECT_NE(shown, prompt);
    }
    panel.MeasureButton->click();
    EXPECT_FALSE(panel.Histogram());
    EXPECT_EQ(panel.Summary->text(), QStringLiteral("Draw a packet first."));
    EXPECT_TRUE(faults.empty());
}

// A state the 100 eigenstates hold next to nothing of is not measured: the
// outcomes would follow the rounding noise of its tails. The line says why
// and the state plays on.
TEST_F(InitialStatesTest, AStateTheBasisBarelyHoldsIsNotMeasured) {
    // The braces set every level to zero, so level 3 alone carries the state's share.
    Expansion faint{};
    faint[3] = 1e-5;  // a share of 1e-10
    // Played directly, since the menu would give a state of full weight. The share of 1e-10 is ten
    // thousand times below the 1e-06 a measurement needs. The kind given here is checked again
    // after each refusal, to show that nothing replaced the record.
    form->Session.PlayExpansion(faint, {TInitialKind::Superposition, 0, 0, 0, 0, 3, 4});
    const QString why = QStringLiteral("Not measured: the 100 eigenstates hold only 1e-10 of this state, too little "
                                       "to measure (at least 1e-06).");
    for (const char* entry : {"Energy", "Position"}) {
        SCOPED_TRACE(entry);
        Entry(QString::fromLatin1(entry))->trigger();
        EXPECT_EQ(Line(), why);
        // Longer than the area is wide, the line breaks at spaces inside it.
        const QImage shown = Frame();
        const int lineHeight = form->FrameBitmap->TextHeight(why);
        // Stays at −1 if no pixel of the line's colour is found, which the first check below then
        // reports.
        int right = -1;
        int bottom = -1;
        // Scans the margin and three lines of text. With a line height of 16 these are rows 0 to
        // 51; the first line ends at row 20, so yellow below that row shows that the text was
        // broken.
        for (int y = 0; y < 4 + 3 * lineHeight; ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (const QColor c = shown.pixelColor(x, y); c.red() > 160 && c.green() > 160 && c.blue() < 80) {
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GE(right, 0);
        // The right-hand margin of 4 pixels must stay free, so the text was wrapped and not cut
        // off at the edge.
        EXPECT_LT(right, shown.width() - 4);
        EXPECT_GT(bottom, 4 + lineHeight);
        EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::Superposition);
        EXPECT_EQ(form->Session.State.Coefficients, faint);
    }
    TEnergyStatisticsPanel panel(form->Session, form->News());
    panel.MeasureButton->click();
    EXPECT_FALSE(panel.Histogram());
    EXPECT_EQ(panel.Summary->text(), why);
    EXPECT_TRUE(faults.empty());
}

// The panel shares the window's session but only reads its state: the coefficients have to be the
// same after all the draws.
TEST_F(InitialStatesTest, StatisticsPanelDrawsCopiesWithoutCollapsing) {
    TEnergyStatisticsPanel panel(form->Session, form->News());
    Press(300, 250);
    Release(300, 250);
    const Expansion playing = form->Session.State.Coefficients;
    form->Session.SetMeasurementSeed(4242);
    panel.MeasureButton->click();
    // Must stop the test if it fails, because the loop below reads through the result.
    ASSERT_TRUE(panel.Histogram());
    int64_t total = 0;
    for (const int64_t count : *panel.Histogram())
        total += count;
    // Each copy gives exactly one outcome, so the counts must add up to the number of copies; a
    // lost or doubled draw shows here.
    EXPECT_EQ(total, TEnergyStatisticsPanel::Copies);
    ASSERT_TRUE(panel.Match());
    // A fit over a single class would have no degree of freedom and its χ² would say nothing.
    EXPECT_GT(panel.Match()->DegreesOfFreedom, 0);
    EXPECT_TRUE(panel.Summary->text().startsWith(QStringLiteral("χ² = ")));
    EXPECT_TRUE(panel.Summary->text().endsWith(QStringLiteral("seed 4242")));
    EXPECT_EQ(form->Session.State.Coefficients, playing) << "copies are measured, not the state";

    Press(200, 250);
    Release(200, 250);
    EXPECT_FALSE(panel.Histogram()) << "a new packet clears the outcomes";
}

TEST_F(InitialStatesTest, DescriptionNamesTheStateAndItsWidth) {
    ChooseEigenstate(3);
    EXPECT_EQ(DescribeInitialState(form->Session), QStringLiteral("Eigenstate n = 3"));
    ChooseSuperposition(2, 5);
    // The levels 2 and 5 are 3 apart, so their beat is a third of the oscillator's period.
    const double beat = 2.0 * std::numbers::pi / (3 * Omega());
    EXPECT_EQ(DescribeInitialState(form->Session),
              QStringLiteral("Superposition of n = 2 and m = 5, beat period %1 s").arg(beat, 0, 'f', 3));
    DragWith(Qt::ShiftModifier, {200, 100}, {200, 100});
    ReleaseAt({200, 100});
    EXPECT_EQ(DescribeInitialState(form->Session), QStringLiteral("Coherent packet; Δx/Δx₀ = 1.000, coherent width"));

    // A high peak is narrow, a low one wide.
    const struct {
        // Rows count from the top, so 20 is a high peak and 330 a low one. The area under the
        // density is fixed, which is why height decides the width.
        int row;
        const char* verdict;
    } drawn[] = {{20, "squeezed"}, {330, "wide"}};
    for (const auto& d : drawn) {
        Press(200, d.row);
        Release(200, d.row);
        EXPECT_TRUE(DescribeInitialState(form->Session).endsWith(QString::fromLatin1(d.verdict)))
            << DescribeInitialState(form->Session).toStdString();
    }
    // With the state not kept, moving the bar ends it, and the description must stop naming the
    // packet drawn before.
    form->SpringScroll->setValue(2);
    EXPECT_EQ(DescribeInitialState(form->Session), QStringLiteral("No state plays: draw a packet."));
}

// K keeps the state through the bars: the packet plays on, breathing, on the
// new spring, and the frame still shows it; K again and a bar clears it.
TEST_F(InitialStatesTest, KeepTheStateLetsTheSpringBarQuenchThePacket) {
    // The ground state is at rest in the centre and stays symmetric when the spring changes
    // suddenly. Only even levels can then gain weight, so level 2, the first of them, shows the
    // squeeze.
    ChooseEigenstate(0);
    QAction* keep = Entry(QStringLiteral("Keep the State When Mass or Spring Change"));
    EXPECT_EQ(keep->shortcut(), QKeySequence(Qt::Key_K));
    keep->trigger();
    // Checked before the bar moves, since otherwise the bar would clear the state and the checks
    // that follow would fail for another reason.
    ASSERT_TRUE(form->Session.KeepsStateOnChange());
    form->SpringScroll->setValue(20);
    EXPECT_TRUE(form->Session.State.PacketReady);
    EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::Quenched);
    EXPECT_EQ(form->Session.State.SpringConstant, SpringConstantAtPosition(20));
    EXPECT_GT(std::norm(form->Session.State.Coefficients[2]), 0.01) << "a squeezed state has level 2";
    EXPECT_TRUE(DescribeInitialState(form->Session).startsWith(QStringLiteral("Kept through a sudden change")));
    keep->trigger();
    form->SpringScroll->setValue(3);
    EXPECT_FALSE(form->Session.State.PacketReady);
    EXPECT_TRUE(faults.empty());
}

// The basis entries: one checked, the playing eigenstate made again on the
// larger basis, the dialog's range following; a level the smaller basis lacks
// is refused with the state left playing.
TEST_F(InitialStatesTest, TheBasisEntriesChangeTheNumberOfStates) {
    QAction* small = Entry(QStringLiteral("Small: 100 States"));
    QAction* large = Entry(QStringLiteral("Large: 400 States"));
    EXPECT_TRUE(small->isChecked());
    large->trigger();
    EXPECT_EQ(form->Session.StateCount(), 400);
    EXPECT_TRUE(large->isChecked() && !small->isChecked());
    ChooseEigenstate(250);
    // Levels count from 0, so 400 states end at 399. The dialog must ask for the range of the
    // basis now in use, not of the one the window started with.
    EXPECT_EQ(answers->NumberHigh, 399);
    ASSERT_TRUE(form->Session.State.PacketReady);
    EXPECT_EQ(std::norm(form->Session.State.Coefficients[250]), 1.0);
    // No fault may have been reported so far, so the single one counted below belongs to the
    // refused change.
    EXPECT_TRUE(faults.empty());
    small->trigger();
    EXPECT_EQ(form->Session.StateCount(), 400) << "level 250 has no place in 100 states";
    // The refusal must be reported once, and the eigenstate must go on playing on the basis that
    // holds it.
    EXPECT_EQ(faults.size(), 1u);
    EXPECT_TRUE(form->Session.State.PacketReady);
}

// I says the state in the engine's words, which the page says too.
TEST_F(InitialStatesTest, DescribeTheStateSaysItInTheEnginesWords) {
    QAction* describe = Entry(QStringLiteral("Describe the State"));
    EXPECT_EQ(describe->shortcut(), QKeySequence(Qt::Key_I));
    // Triggered first without any state, as the entry must have an answer then too.
    describe->trigger();
    EXPECT_EQ(NewsNoticeOf(*form).accessibleName(), QStringLiteral("No state plays; draw a packet."));
    ChooseEigenstate(3);
    describe->trigger();
    EXPECT_EQ(NewsNoticeOf(*form).accessibleName(),
              QStringLiteral("The eigenstate 3 at rest at the centre; mean energy 3.5 h-bar omega."));
}

// O turns the motion's sound on where there is a sound output, and says so
// either way; the sweep and the chord ask for a packet and leave the state alone.
TEST_F(InitialStatesTest, SoundOfTheMotionSaysWhetherItPlays) {
    // Whether the machine has a sound output is not known here, so the test accepts either outcome
    // but demands that the notice, the check mark and the feature agree.
    ChooseEigenstate(2);
    const Expansion played = form->Session.State.Coefficients;
    QAction* motion = Entry(QStringLiteral("Sound of the Motion"));
    EXPECT_EQ(motion->shortcut(), QKeySequence(Qt::Key_O));
    motion->trigger();
    const TSoundFeature& sound = form->Feature<TSoundFeature>();
    const QString said = NewsNoticeOf(*form).accessibleName();
    EXPECT_TRUE(sound.MotionSoundOn() ? said.startsWith(QStringLiteral("Sound of the motion on"))
                                      : said.startsWith(QStringLiteral("No sound output")))
        << said.toStdString();
    // Without an output the entry must not stay checked, although triggering a checkable action
    // toggles it.
    EXPECT_EQ(motion->isChecked(), sound.MotionSoundOn());
    Entry(QStringLiteral("Hear the Density, Left to Right"))->trigger();
    Entry(QStringLiteral("Hear the Level Weights as a Chord"))->trigger();
    // Turned off only if it came on. Triggering it unasked on a machine without an output would
    // try to start the sound again.
    if (sound.MotionSoundOn())
        motion->trigger();
    EXPECT_FALSE(sound.MotionSoundOn());
    EXPECT_EQ(form->Session.State.Coefficients, played);
    EXPECT_TRUE(faults.empty());
}

// N asks for chosen levels with amplitudes and phases, offers the engine's
// presets, refuses in the command line's words with the dialog still open,
// and plays (ψ₀ + iψ₁)/√2 exactly as typed.
TEST_F(InitialStatesTest, ChosenLevelsPlayAsTypedAndAreRefusedInTheRequestsWords) {
    QAction* choose = Entry(QStringLiteral("Superposition of Chosen Levels…"));
    EXPECT_EQ(choose->shortcut(), QKeySequence(Qt::Key_N));
    // The first text has a negative amplitude and is refused; the second is (ψ₀ + iψ₁)/√2 with
    // amplitudes still to be normalised, and 90 as the phase in degrees.
    const QString tries[] = {QStringLiteral("0:1,3:-1"), QStringLiteral("0:1,1:1@90")};
    int asked = 0;
    // Called again after each refusal, as the dialog stays open. The counter moves on one text per
    // call; a third call gives up, so a wrong refusal of the second text ends the dialog and does
    // not read past the array.
    answers->Levels = [&](QString& text) {
        if (asked == 2)
            return false;
        text = tries[asked++];
        return true;
    };
    choose->trigger();
    ASSERT_EQ(answers->LevelsRefusals.size(), 1u);
    EXPECT_EQ(answers->LevelsRefusals[0], QStringLiteral("\"-1\" is not an amplitude (a finite number, at least 0)"));
    EXPECT_EQ(answers->Presets.size(), LevelPresets().size());
    ASSERT_EQ(form->Session.Initial.Kind, TInitialKind::Levels);
    // Amplitudes 1 and 1 have the squared sum 2, so each is divided by √2 and becomes 0.7071. The
    // phase of 90 degrees puts the second on the imaginary axis.
    EXPECT_NEAR(form->Session.State.Coefficients[0].real(), std::sqrt(0.5), 1e-15);
    // Exactly zero is demanded. The cosine of π/2 in double precision is about 6e-17, so quarter
    // turns have to be treated exactly to pass.
    EXPECT_EQ(form->Session.State.Coefficients[1].real(), 0.0);
    EXPECT_NEAR(form->Session.State.Coefficients[1].imag(), std::sqrt(0.5), 1e-15);
    EXPECT_EQ(answers->States, DefaultStateCount);

    // On a larger basis the editor has its rows, and a level past 99 plays.
    form->Session.SetStateCount(200);
    // A new answer is needed, because the earlier callback has used up its texts and would only
    // cancel.
    answers->Levels = [&](QString& text) {
        text = QStringLiteral("0:1,150:1");
        return true;
    };
    choose->trigger();
    EXPECT_EQ(answers->States, 200);
    EXPECT_NEAR(std::norm(form->Session.State.Coefficients[150]), 0.5, 1e-15);
    EXPECT_TRUE(faults.empty());
}

// W opens the phasors of the instant shown: one arrow a level, in the
// engine's terms, said in words for a screen reader.
TEST_F(InitialStatesTest, PhasorsShowEachLevelsArrow) {
    ChooseSuperposition(1, 6);
    QAction* phasors = Entry(QStringLiteral("Phasors…"));
    EXPECT_EQ(phasors->shortcut(), QKeySequence(Qt::Key_W));
    phasors->trigger();
    TPhasorWheel* wheel = form->Feature<TPlaneViewsFeature>().Wheel();
    form->Feature<TPlaneViewsFeature>().RefreshPhasors();
    ASSERT_TRUE(wheel);
    // Only the two levels with weight get an arrow; the empty ones must be left out. They come in
    // rising order of level.
    ASSERT_EQ(wheel->Phasors().size(), 2u);
    EXPECT_EQ(wheel->Phasors()[0].Level, 1);
    EXPECT_EQ(wheel->Phasors()[1].Level, 6);
    // An arrow is as long as the level's amplitude, not its weight: 0.7071 and not 0.5, which the
    // spoken text rounds to 0.71.
    EXPECT_NEAR(wheel->Phasors()[0].Length, std::sqrt(0.5), 1e-12);
    EXPECT_TRUE(wheel->accessibleDescription().startsWith(QStringLiteral("level 1: length 0.71, at ")))
        << wheel->accessibleDescription().toStdString();
    EXPECT_FALSE(wheel->grab().isNull());
    EXPECT_TRUE(faults.empty());
}

// Z opens W(x, p) of the instant shown: negative for ψ₁, said so in words,
// and nowhere negative for a coherent packet.
TEST_F(InitialStatesTest, TheWignerFunctionShowsWhereItIsNegative) {
    ChooseEigenstate(1);
    QAction* wigner = Entry(QStringLiteral("Wigner Function…"));
    EXPECT_EQ(wigner->shortcut(), QKeySequence(Qt::Key_Z));
    wigner->trigger();
    TWignerView* view = form->Feature<TPlaneViewsFeature>().Wigner();
    ASSERT_TRUE(view);
    // The lowest value of W is at the centre for the first excited state and is clearly below
    // zero, so no tolerance is needed here.
    EXPECT_LT(view->Plan().Minimum, 0.0);
    EXPECT_TRUE(view->accessibleDescription().startsWith(QStringLiteral("W is negative in ")))
        << view->accessibleDescription().toStdString();
    EXPECT_FALSE(view->grab().isNull());
    DragWith(Qt::ShiftModifier, {150, 100}, {150, 100});
    ReleaseAt({150, 100});
    // Refreshed by hand, so that the plan read next belongs to the packet just released and not to
    // ψ₁.
    form->Feature<TPlaneViewsFeature>().RefreshWigner();
    // A coherent packet's W is a Gaussian and nowhere negative; a thousandth of the maximum is
    // allowed for numerical error.
    EXPECT_GE(view->Plan().Minimum, -1e-3 * view->Plan().Maximum) << "a coherent packet";
    EXPECT_TRUE(faults.empty());
}

// "Stop at a Collapse" holds the picture at a measurement's collapse: the
// playing packet is measured at the instant on screen, Stopped is checked,
// and the frame shows the collapsed packet fitted inside the area over the
// faint density from before; unchecked, a measurement plays on.
TEST_F(InitialStatesTest, StopAtACollapseHoldsTheCollapseWithTheDensityBefore) {
    // Counts only the exact palette colour, so pixels blended with the curve do not add to it.
    const auto faintCount = [](const QImage& image) {
        const TRgb faint = WindowPalette.DensityBefore;
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(faint.Red, faint.Green, faint.Blue);
        return count;
    };
    QAction* stop = Entry(QStringLiteral("Stop at a Collapse"));
    ASSERT_TRUE(stop && stop->isCheckable());
    EXPECT_FALSE(stop->isChecked());
    ChooseSuperposition(0, 5);
    ASSERT_FALSE(form->StopCheckBox->isChecked());
    // Gives the measurement a picture on screen to collapse from, with the packet already playing.
    ASSERT_TRUE(ServeFrames(2));
    stop->trigger();
    EXPECT_TRUE(form->Session.StopsAtCollapse());
    EXPECT_EQ(NewsNoticeOf(*form).accessibleName(), QString::fromStdString(StopAtCollapseNews(true)));
    form->Session.SetMeasurementSeed(31);
    Entry(QStringLiteral("Position"))->trigger();
    EXPECT_TRUE(form->StopCheckBox->isChecked()) << "held at the collapse";
    EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::MeasuredPosition);
    // The clock is held at the collapse, so the time stays at exactly zero until the test steps
    // on.
    EXPECT_EQ(form->Session.State.SimTime.load(), 0.0);
    EXPECT_TRUE(form->Session.ShowsCollapse());
    const QImage collapse = Frame();
    EXPECT_GT(faintCount(collapse), 20) << "the density before lies faint beneath";
    // The narrow packet's peak stands inside the area, not cut off at the top.
    const int peakColumn = ColumnOfX(form->Session.State, form->Session.Initial.Center);
    const int top = TopYellowRow(collapse, peakColumn);
    // A peak cut off by the area would show its curve in the topmost rows. The upper bound asks
    // that the scale still fill the area: with a base line at row 350 the peak must lie above row
    // 70.
    EXPECT_GT(top, 1);
    EXPECT_LT(top, form->Session.State.BaseY / 5);
    // Stepped on, the picture is the state's alone.
    Entry(QStringLiteral("Step Forward"))->trigger();
    EXPECT_EQ(faintCount(Frame()), 0);

    // The entry toggles, so the same trigger that turned the watch on now turns it off.
    stop->trigger();
    EXPECT_FALSE(form->Session.StopsAtCollapse());
    // Unchecked by hand, because the collapse left it checked and the last check would otherwise
    // see that old mark.
    form->StopCheckBox->setChecked(false);
    Entry(QStringLiteral("Energy"))->trigger();
    EXPECT_FALSE(form->StopCheckBox->isChecked()) << "unwatched, a measurement plays on";
    EXPECT_TRUE(faults.empty());
}
