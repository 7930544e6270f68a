#include "TimeFeature.h"

#include "FaultReport.h"
#include "FramePainter.h"
#include "FeatureHost.h"
#include "FeatureMenu.h"
#include "NumberText.h"
#include "OscillatorScales.h"
#include "Messages.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

const QString MessageTitle = QStringLiteral("Go to Time");

// Shift+. and Shift+, as the keyboard gives them: most layouts report the
// shifted symbol, > or <, and Qt matches the shortcut through the key's
// unshifted reading only where the platform tells it the key (a scan code).
// Where it does not, the symbol reaches the window unclaimed and is taken
// here. Both readings on the action itself would make the two ambiguous
// where Qt does see both.
class TShiftedSymbolKeys : public QObject {
public:
    TShiftedSymbolKeys(QAction* greater, QAction* less) : greater_(greater), less_(less) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        QAction* action = key->key() == Qt::Key_Greater ? greater_ : key->key() == Qt::Key_Less ? less_ : nullptr;
        if (!action || held != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        action->trigger();
        return true;
    }

private:
    QAction* greater_;
    QAction* less_;
};

}  // namespace

TTimeFeature::TTimeFeature(TFeatureHost& host) : host_(host) { host_.Session.AddListener(*this); }

TTimeFeature::~TTimeFeature() {
    host_.Session.RemoveListener(*this);
    if (shiftedSymbols_)
        host_.Window().removeEventFilter(shiftedSymbols_.get());
}

void TTimeFeature::PacketReleased() {
    if (replayAction_)
        replayAction_->setEnabled(true);
}

void TTimeFeature::AddEntries(QMenu& parent) {
    QMenu& menu = *AddSubmenu(parent, TCommandId::StepForward);
    host_.AddEntry(menu, TCommandId::StepForward, [this] { StepTime(1); });
    host_.AddEntry(menu, TCommandId::StepBack, [this] { StepTime(-1); });
    QAction* forward = host_.AddEntry(menu, TCommandId::StepForwardEighth, [this] { StepPeriodEighths(1); });
    QAction* back = host_.AddEntry(menu, TCommandId::StepBackEighth, [this] { StepPeriodEighths(-1); });
    shiftedSymbols_ = std::make_unique<TShiftedSymbolKeys>(forward, back);
    host_.Window().installEventFilter(shiftedSymbols_.get());
    host_.AddEntry(menu, TCommandId::GoToTime, [this] { GoToTime(); });
    host_.AddEntry(menu, TCommandId::BackToRelease, [this] { BackToRelease(); });
    replayAction_ = host_.AddEntry(menu, TCommandId::Replay, [this] { Replay(); });
    replayAction_->setObjectName(QStringLiteral("ReplayAction"));
    // Nothing to replay before the first release.
    replayAction_->setEnabled(false);

}

void TTimeFeature::StepTime(int steps) { StepBy(steps, StepSeconds * host_.Session.State.PlaySpeed.load()); }

void TTimeFeature::StepPeriodEighths(int steps) {
    const SimulationState& state = host_.Session.State;
    StepBy(steps, ScalesOf(state.Mass, state.SpringConstant).Period / StepsPerPeriod);
}

void TTimeFeature::StepBy(int steps, double stepSeconds) {
    TSession& session = host_.Session;
    if (!host_.Stopped() || !session.State.PacketReady || !host_.Frame())
        return;
    RunHandler(&host_.Window(), [&session, steps, stepSeconds] { session.StepTime(steps, stepSeconds); });
}

void TTimeFeature::GoToTime() {
    TSession& session = host_.Session;
    TDialogs& dialogs = host_.Dialogs();
    if (!session.State.PacketReady || !host_.Frame()) {
        dialogs.ShowMessage(MessageTitle, QString::fromUtf8(MessageText(TMessage::NoTimeToGoTo)));
        return;
    }
    const auto mass = [&session] { return session.State.Mass; };
    const auto spring = [&session] { return session.State.SpringConstant; };
    // Offered: the instant shown now.
    QString text = ToQString(TimeGoalText(session.Snapshot.SimTime, goToUnit_, mass(), spring()));
    const QString periodNote = ToQString(PeriodNoteText(mass(), spring()));
    TTimeUnit unit = goToUnit_;
    const auto refusal = [&](const QString& typed, TTimeUnit typedUnit) {
        return ToQString(ReadTimeGoal(typed.toStdString(), typedUnit, mass(), spring(), session.StateCount()).Refusal);
    };
    if (!dialogs.AskTime(MessageTitle, periodNote, text, unit, refusal))
        return;
    goToUnit_ = unit;
    // The dialog was modal, but the packet is checked again before it is moved.
    if (!session.State.PacketReady || !host_.Frame())
        return;
    const TTimeGoal goal = ReadTimeGoal(text.toStdString(), unit, mass(), spring(), session.StateCount());
    if (!goal.Refusal.empty()) {
        // The oscillator changed while the dialog was open.
        dialogs.ShowMessage(MessageTitle, ToQString(goal.Refusal));
        return;
    }
    RunHandler(&host_.Window(), [this, &session, &goal] {
        session.SetTime(goal.Seconds);
        if (!host_.Stopped())
            host_.StartPlayback();
    });
}

void TTimeFeature::BackToRelease() {
    if (!host_.Session.State.PacketReady || !host_.Frame())
        return;
    RunHandler(&host_.Window(), [this] {
        host_.Session.ResetTime();
        if (!host_.Stopped())
            host_.StartPlayback();
    });
}

void TTimeFeature::Replay() {
    if (!replayAction_ || !replayAction_->isEnabled() || !host_.Frame())
        return;
    // Every kind of state is made again from how it was made, at the
    // current mass and spring constant.
    RunHandler(&host_.Window(), [this] { host_.Session.Replay(); });
}
