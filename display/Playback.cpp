#include "Main.h"

#include <QTimer>

void TMainForm::StartPlayback() {
    // A worker whose frame step faulted has ended; it is replaced, not resumed.
    if (PlayThread && PlayThread->Finished())
        PlayThread.reset();
    if (!PlayThread) {
        auto thread = std::make_unique<TPlayThread>(State);
        thread->SetPriority(TThreadPriority::Lower);
        thread->OnStep = [this] { StepFrame(); };
        // Told on this thread; the worker object is still in use while it
        // tells, so it is let go on the next turn of the event loop.
        thread->OnFinished = [this] { QTimer::singleShot(0, this, [this] { ForgetEndedPlayThread(); }); };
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
