#include "Main.h"

#include "FaultReport.h"
#include "WavePacket.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

void TMainForm::AddTimeEntries(QMenu& menu) {
    AddEntry(menu, QStringLiteral("Step Forward"), QKeySequence(Qt::Key_Period), [this] { StepTime(1); });
    AddEntry(menu, QStringLiteral("Step Back"), QKeySequence(Qt::Key_Comma), [this] { StepTime(-1); });
    // Ctrl+Home, not Home: a focused scroll bar takes Home to its end.
    AddEntry(menu, QStringLiteral("Back to Release"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { BackToRelease(); });
    ReplayAction = AddEntry(menu, QStringLiteral("Replay"), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Replay(); });
    // Nothing to replay before the first release.
    ReplayAction->setEnabled(false);
    connect(this, &TMainForm::PacketReleased, ReplayAction, [this] { ReplayAction->setEnabled(true); });
}

void TMainForm::StepTime(int steps) {
    // The worker owns SimTime while it plays; steps are taken only while it
    // is paused by "Stopped".
    if (!StopCheckBox->isChecked() || !State.PacketReady || !FrameBitmap)
        return;
    RunHandler(this, [this, steps] {
        PausePlayback();
        State.SimTime = TimeStepper.Step(State.SimTime.load(), StepSeconds * State.PlaySpeed.load(), steps);
        ComposeFrame();
        PresentFrame();
    });
}

void TMainForm::BackToRelease() {
    if (!State.PacketReady || !FrameBitmap)
        return;
    RunHandler(this, [this] {
        // Paused first, so the worker cannot write the time while it is reset.
        PausePlayback();
        State.SimTime = 0.0;
        ComposeFrame();
        PresentFrame();
        if (!StopCheckBox->isChecked())
            StartPlayback();
    });
}

void TMainForm::Replay() {
    if (!ReplayAction || !ReplayAction->isEnabled() || !FrameBitmap)
        return;
    // Every kind of state is made again from how it was made, at the
    // current mass and spring constant.
    RunHandler(this, [this] { ReplayInitialState(); });
}
