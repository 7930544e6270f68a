// Placing the time: Go to Time in seconds or periods, its refusals, and the
// steps of an eighth of a period, through the window's keys and dialogs.

#include "WindowFixture.h"

#include "AnsweringDialogs.h"
#include "OscillatorScales.h"
#include "TimeFeature.h"

#include <QApplication>

#include <string>

// Drives the time commands by key clicks, with the dialogs replaced by scripted answers so that no
// test waits for a user. GoTo stores an answer and then presses Ctrl+G, which makes the window ask
// for it; refusals are collected in messages. Instants that are set or stepped to are compared
// exactly, while those reached by the running clock get a small tolerance.
class TimeControlTest : public WindowTest {
protected:
    // The raw pointer is taken before the dialogs move into the form, which owns them from then
    // on, so answers is good only while the form keeps them. The window must be active before any
    // key is sent: without an active window there is no focus widget for GoTo to click on.
    void SetUp() override {
        WindowTest::SetUp();
        auto dialogs = std::make_unique<TAnsweringDialogs>();
        answers = dialogs.get();
        answers->Message = [this](const QString&, const QString& text) { messages.push_back(text); };
        form->SetDialogs(std::move(dialogs));
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void ReleaseAt(int x, int y) {
        Press(x, y);
        Release(x, y);
        ASSERT_TRUE(form->Session.State.PacketReady);
    }
    // Answers the next Go to Time with `text` in `unit`, through Ctrl+G.
    void GoTo(const QString& text, TTimeUnit unit) {
        // Text and unit are captured by value because the answer outlives this call: it stays in
        // place for later Ctrl+G presses until another replaces it. Returning true accepts the
        // dialog, false cancels it.
        answers->Time = [text, unit](QString& typed, TTimeUnit& chosen) {
            typed = text;
            chosen = unit;
            return true;
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    }
    double Time() const { return form->Session.State.SimTime.load(); }
    // Worked out from the present mass and spring on each call, so the expected values follow the
    // state rather than a fixed number.
    double Period() const { return ScalesOf(form->Session.State.Mass, form->Session.State.SpringConstant).Period; }

    TAnsweringDialogs* answers = nullptr;
    std::vector<QString> messages;
};

TEST_F(TimeControlTest, GoToTimeShowsTheInstantInSecondsOrPeriodsAndKeepsPlayingOrStill) {
    form->StopCheckBox->setChecked(true);
    form->StopCheckBox->setFocus();
    ReleaseAt(150, 230);
    QString offered;
    answers->Time = [&offered](QString& text, TTimeUnit&) {
        offered = text;
        return false;
    };
    QTest::keyClick(form->StopCheckBox, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(offered, QStringLiteral("0")) << "the instant shown is offered";

    GoTo(QStringLiteral("2.5"), TTimeUnit::Seconds);
    EXPECT_EQ(Time(), 2.5);
    EXPECT_EQ(form->Session.Snapshot.SimTime, 2.5) << "the frame shows it";
    // A release while Stopped need not have made a worker, so having none counts as still, just as
    // a suspended one does.
    EXPECT_TRUE(!form->PlayThread || form->PlayThread->Suspended()) << "still while Stopped";
    now += 500;  // ms
    QApplication::processEvents();
    EXPECT_EQ(Time(), 2.5) << "the clock moves on, the time stays";

    GoTo(QStringLiteral("1.5"), TTimeUnit::Periods);
    EXPECT_EQ(Time(), 1.5 * Period());
    EXPECT_EQ(form->Session.Snapshot.SimTime, 1.5 * Period());
    EXPECT_TRUE(messages.empty());

    // Playing, it plays on from the instant.
    form->StopCheckBox->setChecked(false);
    now += 100;
    ASSERT_TRUE(ServeFrames(1));
    GoTo(QStringLiteral("3"), TTimeUnit::Seconds);
    now += 250;
    ASSERT_TRUE(ServeUntil([&] { return Time() >= 3.25 - 1e-12; })) << "plays on from 3 s";
    // The wait above only sets a lower bound. This also catches a time that ran past 3.25, for
    // instance if clock time from before the jump were counted again.
    EXPECT_NEAR(Time(), 3.25, 1e-12);
}

TEST_F(TimeControlTest, GoToTimeSaysWhatIsWrongAndChangesNothing) {
    GoTo(QStringLiteral("1"), TTimeUnit::Seconds);
    // Asserted, not merely expected, because back() on an empty vector is undefined.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.back().contains(QStringLiteral("Draw a packet first")));

    form->StopCheckBox->setChecked(true);
    ReleaseAt(150, 230);
    // Starts from an instant other than zero, so that a refusal which reset the time would be
    // noticed.
    GoTo(QStringLiteral("0.7"), TTimeUnit::Seconds);
    const QImage shown = Frame();
    // The last two rows expect the same refusal in either unit. With T above 2.96 s, 2e10 periods
    // are more than 5.9e10 s.
    const struct {
        const char* text;
        TTimeUnit unit;
        const char* says;
    } refused[] = {
        {"", TTimeUnit::Seconds, "Type a time"},
        {"soon", TTimeUnit::Seconds, "is not a number"},
        {"-2", TTimeUnit::Seconds, "the time cannot be negative"},
        {"-0.25", TTimeUnit::Periods, "-0.25 T is before the release"},
        {"1e11", TTimeUnit::Seconds, "beyond which the levels' phases are off"},
        {"2e10", TTimeUnit::Periods, "beyond which the levels' phases are off"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        // Emptied each round, so a size of one means this refusal spoke exactly once.
        messages.clear();
        GoTo(QString::fromUtf8(r.text), r.unit);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages.back().contains(QString::fromUtf8(r.says))) << messages.back().toStdString();
        EXPECT_EQ(Time(), 0.7);
        EXPECT_EQ(Frame(), shown);
    }
    messages.clear();
    // Also drops the answer left by the last GoTo, which would otherwise reply to this key press
    // again.
    answers->Time = {};  // cancelled
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Time(), 0.7);
    EXPECT_TRUE(messages.empty());
}

// Shift+. and Shift+, step by T/8 whichever control has the focus, whether
// the key comes as the unshifted key with Shift or as the symbol it types;
// each instant is origin + whole steps, so back returns bit for bit.
TEST_F(TimeControlTest, EighthPeriodStepsAreExactBothWaysWithEitherFormOfTheKeys) {
    form->StopCheckBox->setChecked(true);
    ReleaseAt(150, 230);
    const double step = Period() / TTimeFeature::StepsPerPeriod;
    // The last step back in each round relies on this: from 0.37 s, one step larger than 0.37 s
    // would end below zero, so the time has to stop at 0.
    ASSERT_GT(step, 0.37);
    // The two arrays are read with the same index, so each round steps forwards and back with the
    // same form of the keys.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } forwards[] = {{Qt::Key_Period, Qt::ShiftModifier}, {Qt::Key_Greater, Qt::ShiftModifier}, {Qt::Key_Greater, {}}},
      backs[] = {{Qt::Key_Comma, Qt::ShiftModifier}, {Qt::Key_Less, Qt::ShiftModifier}, {Qt::Key_Less, {}}};
    // The scroll bars are included because they handle keys themselves; a step must not move their
    // value.
    QWidget* const controls[] = {form->StopCheckBox, form->PlaySpeedScroll, form->MassScroll, form->Button1};
    for (QWidget* control : controls)
        for (int reading = 0; reading < 3; ++reading) {
            SCOPED_TRACE(control->objectName().toStdString() + " reading " + std::to_string(reading));
            // Sets the origin afresh for each round, since the round before ended at 0.
            GoTo(QStringLiteral("0.37"), TTimeUnit::Seconds);
            QApplication::setActiveWindow(form.get());
            control->setFocus();
            const int value = qobject_cast<QScrollBar*>(control) ? qobject_cast<QScrollBar*>(control)->value() : 0;
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(control, forwards[reading].key, forwards[reading].modifiers);
            // The product is formed once, as origin plus 5 whole steps. Adding the step five times
            // could round differently and fail this exact comparison.
            EXPECT_EQ(Time(), 0.37 + 5.0 * step);
            EXPECT_EQ(form->Session.Snapshot.SimTime, Time()) << "the frame shows it";
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(control, backs[reading].key, backs[reading].modifiers);
            // Five forward and five back leave a count of 0, and 0.37 + 0 * step is 0.37 again.
            // Subtracting steps from a running time would not guarantee that.
            EXPECT_EQ(Time(), 0.37) << "back to the same instant, bit for bit";
            QTest::keyClick(control, backs[reading].key, backs[reading].modifiers);
            EXPECT_EQ(Time(), 0.0) << "never before the release";
            if (auto* bar = qobject_cast<QScrollBar*>(control)) {
                EXPECT_EQ(bar->value(), value) << "the bar kept its value";
            }
        }

    // Only while Stopped: the worker owns the time while it plays.
    form->StopCheckBox->setChecked(false);
    now += 100;
    ASSERT_TRUE(ServeFrames(1));
    // Without the pause, a frame could move the time between the reading and the check, and a
    // change would not show whether the key had caused it.
    form->PausePlayback();
    const double playing = Time();
    QTest::keyClick(form->StopCheckBox, Qt::Key_Period, Qt::ShiftModifier);
    EXPECT_EQ(Time(), playing);
}
