#include "TimeFeature.h"

#include "FaultReport.h"
#include "Main.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

void TTimeFeature::AddEntries(QMenu& menu) {
    form_.AddEntry(menu, QStringLiteral("Step Forward"), QKeySequence(Qt::Key_Period), [this] { StepTime(1); });
    form_.AddEntry(menu, QStringLiteral("Step Back"), QKeySequence(Qt::Key_Comma), [this] { StepTime(-1); });
    // Ctrl+Home, not Home: a focused scroll bar takes Home to its end.
    form_.AddEntry(menu, QStringLiteral("Back to Release"), QKeySequence(Qt::CTRL | Qt::Key_Home),
                   [this] { BackToRelease(); });
    replayAction_ =
        form_.AddEntry(menu, QStringLiteral("Replay"), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Replay(); });
    replayAction_->setObjectName(QStringLiteral("ReplayAction"));
    // Nothing to replay before the first release.
    replayAction_->setEnabled(false);
    QObject::connect(&form_, &TMainForm::PacketReleased, replayAction_, [this] { replayAction_->setEnabled(true); });
}

void TTimeFeature::StepTime(int steps) {
    TSession& session = form_.Session;
    if (!form_.StopCheckBox->isChecked() || !session.State.PacketReady || !form_.FrameBitmap)
        return;
    RunHandler(&form_, [&session, steps] { session.StepTime(steps, StepSeconds * session.State.PlaySpeed.load()); });
}

void TTimeFeature::BackToRelease() {
    if (!form_.Session.State.PacketReady || !form_.FrameBitmap)
        return;
    RunHandler(&form_, [this] {
        form_.Session.ResetTime();
        if (!form_.StopCheckBox->isChecked())
            form_.StartPlayback();
    });
}

void TTimeFeature::Replay() {
    if (!replayAction_ || !replayAction_->isEnabled() || !form_.FrameBitmap)
        return;
    // Every kind of state is made again from how it was made, at the
    // current mass and spring constant.
    RunHandler(&form_, [this] { form_.Session.Replay(); });
}
