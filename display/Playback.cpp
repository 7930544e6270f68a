#include "Main.h"

#include <QMetaObject>

void TMainForm::StartPlayback() {
    // A worker whose frame step faulted has ended; it is replaced, not resumed.
    if (PlayThread && PlayThread->Finished())
        PlayThread.reset();
    if (!PlayThread) {
        auto thread = std::make_unique<TPlayThread>(State);
        thread->SetPriority(TThreadPriority::Lower);
        thread->OnStep = [this] { StepFrame(); };
        // Runs on the worker as it ends; the window forgets it on its own thread.
        thread->OnTerminate = [this] {
            QMetaObject::invokeMethod(this, [this] { ForgetEndedPlayThread(); }, Qt::QueuedConnection);
        };
        if (ConfigurePlayThread)
            ConfigurePlayThread(*thread);
        PlayThread = std::move(thread);
    }
    PlayThread->Start();
}

void TMainForm::PausePlayback() {
    if (PlayThread && !PlayThread->Finished() && !PlayThread->Suspended())
        PlayThread->Suspend();
}

void TMainForm::StepFrame() {
    if (closing_ || !FrameBitmap)
        return;
    ComposeFrame();
    PresentFrame();
    State.FramePending = false;
    ++FramesDrawn;
}

void TMainForm::ForgetEndedPlayThread() {
    if (PlayThread && PlayThread->Finished())
        PlayThread.reset();
}
