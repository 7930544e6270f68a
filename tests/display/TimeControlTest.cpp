// Placing the time: Go to Time in seconds or periods, its refusals, and the
// steps of an eighth of a period, through the window's keys and dialogs.

#include "WindowFixture.h"

#include "AnsweringDialogs.h"
#include "Dialogs.h"
#include "OscillatorScales.h"
#include "TimeFeature.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <string>

class TimeControlTest : public WindowTest {
protected:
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
    // Answers the next Go to Time with `text` in `unit`, through Ctrl+G;
    // asked again, for a refused time, keeps what the dialog still holds
    // and cancels.
    void GoTo(const QString& text, TTimeUnit unit) {
        reoffered.clear();
        answers->Time = [this, text, unit, asked = 0](QString& typed, TTimeUnit& chosen) mutable {
            if (asked++ > 0) {
                reoffered = typed;
                return false;
            }
            typed = text;
            chosen = unit;
            return true;
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    }
    double Time() const { return form->Session.State.SimTime.load(); }
    double Period() const { return ScalesOf(form->Session.State.Mass, form->Session.State.SpringConstant).Period; }

    TAnsweringDialogs* answers = nullptr;
    std::vector<QString> messages;
    QString reoffered;  // what a refusing dialog still held when asked again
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

    // Playing leaves an instant the clock's sums carry past a thousandth:
    // it is offered as the readout rounds it.
    form->Session.SetTime(72.12200000000128);
    form->ComposeFrame();
    QTest::keyClick(form->StopCheckBox, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(offered, QStringLiteral("72.122"));

    GoTo(QStringLiteral("2.5"), TTimeUnit::Seconds);
    EXPECT_EQ(Time(), 2.5);
    EXPECT_EQ(form->Session.Snapshot.SimTime, 2.5) << "the frame shows it";
    EXPECT_TRUE(!form->PlayThread || form->PlayThread->Suspended()) << "still while Stopped";
    now += 500;  // ms
    QApplication::processEvents();
    EXPECT_EQ(Time(), 2.5) << "the clock moves on, the time stays";

    GoTo(QStringLiteral("1.5"), TTimeUnit::Periods);
    EXPECT_EQ(Time(), 1.5 * Period());
    EXPECT_EQ(form->Session.Snapshot.SimTime, 1.5 * Period());
    // A unit typed after the number is the one meant.
    GoTo(QStringLiteral("2T"), TTimeUnit::Seconds);
    EXPECT_EQ(Time(), 2.0 * Period());
    GoTo(QStringLiteral("2.5 s"), TTimeUnit::Periods);
    EXPECT_EQ(Time(), 2.5);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(answers->TimeRefusals.empty());

    // Playing, it plays on from the instant.
    form->StopCheckBox->setChecked(false);
    now += 100;
    ASSERT_TRUE(ServeFrames(1));
    GoTo(QStringLiteral("3"), TTimeUnit::Seconds);
    now += 250;
    ASSERT_TRUE(ServeUntil([&] { return Time() >= 3.25 - 1e-12; })) << "plays on from 3 s";
    EXPECT_NEAR(Time(), 3.25, 1e-12);
}

// A refused time is told in the open dialog, which keeps what was typed to
// be mended; nothing moves until a time is accepted.
TEST_F(TimeControlTest, GoToTimeSaysWhatIsWrongInTheOpenDialogAndChangesNothing) {
    GoTo(QStringLiteral("1"), TTimeUnit::Seconds);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.back().contains(QStringLiteral("Draw a packet first")));

    form->StopCheckBox->setChecked(true);
    ReleaseAt(150, 230);
    GoTo(QStringLiteral("0.7"), TTimeUnit::Seconds);
    const QImage shown = Frame();
    const struct {
        const char* text;
        TTimeUnit unit;
        const char* says;
    } refused[] = {
        {"", TTimeUnit::Seconds, "Type a time"},
        {"soon", TTimeUnit::Seconds, "is not a time"},
        {"-2", TTimeUnit::Seconds, "-2 s is before the release: the time cannot be negative"},
        {"-0.25", TTimeUnit::Periods, "-0.25 T is before the release"},
        {"-1e+300 s", TTimeUnit::Periods, "-1e+300 s is before the release"},
        {"1e11", TTimeUnit::Seconds, "beyond which the levels' phases are off"},
        {"2e10", TTimeUnit::Periods, "beyond which the levels' phases are off"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        messages.clear();
        answers->TimeRefusals.clear();
        GoTo(QString::fromUtf8(r.text), r.unit);
        EXPECT_TRUE(messages.empty()) << "no box over the dialog";
        ASSERT_EQ(answers->TimeRefusals.size(), 1u);
        EXPECT_TRUE(answers->TimeRefusals.back().contains(QString::fromUtf8(r.says)))
            << answers->TimeRefusals.back().toStdString();
        EXPECT_EQ(reoffered, QString::fromUtf8(r.text)) << "what was typed stays to be mended";
        EXPECT_EQ(Time(), 0.7);
        EXPECT_EQ(Frame(), shown);
    }
    messages.clear();
    answers->Time = {};  // cancelled
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Time(), 0.7);
    EXPECT_TRUE(messages.empty());
}

// The dialog itself: OK on a refused time leaves it open with the reason
// under the line, which still holds what was typed; an accepted time closes it.
TEST_F(TimeControlTest, TheDialogStaysOpenWithTheReasonUntilATimeIsAccepted) {
    TWidgetDialogs dialogs(form.get());
    QString text = QStringLiteral("0.5");
    TTimeUnit unit = TTimeUnit::Seconds;
    const auto refusal = [this](const QString& typed, TTimeUnit typedUnit) {
        return QString::fromStdString(ReadTimeGoal(typed.toStdString(), typedUnit, form->Session.State.Mass,
                                                   form->Session.State.SpringConstant)
                                          .Refusal);
    };
    bool stayedOpen = false;
    QString shownReason, kept;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* line = dialog->findChild<QLineEdit*>();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(line && buttons);
        line->setText(QStringLiteral("-2"));
        buttons->button(QDialogButtonBox::Ok)->click();
        stayedOpen = dialog->isVisible();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(QStringLiteral("before the release")))
                shownReason = label->text();
        kept = line->text();
        line->setText(QStringLiteral("2T"));
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(dialogs.AskTime(QStringLiteral("Go to Time"), QString(), text, unit, refusal));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shownReason, QStringLiteral("-2 s is before the release: the time cannot be negative."));
    EXPECT_EQ(kept, QStringLiteral("-2"));
    EXPECT_EQ(text, QStringLiteral("2T"));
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
