#include "Main.h"

#include "FaultReport.h"

#include <QCheckBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>

void TMainForm::StartPlayback() {
    // A worker whose frame step faulted has ended; it is replaced, not
    // resumed, once its fault has been told. Telling it checks "Stopped",
    // and nothing plays while that is checked.
    ForgetEndedPlayThread();
    if (StopCheckBox->isChecked())
        return;
    if (!PlayThread) {
        auto thread = std::make_unique<TPlayThread>(Session.State);
        thread->SetPriority(TThreadPriority::Lower);
        thread->OnStep = [this] { StepFrame(); };
        // Told on this thread; the worker object is still in use while it
        // tells, so it is let go on the next turn of the event loop.
        thread->OnFinished = [this] { QTimer::singleShot(0, this, [this] { ForgetEndedPlayThread(); }); };
        if (ConfigurePlayThread)
            ConfigurePlayThread(*thread);
        PlayThread = std::move(thread);
        UpdateFrameGate();
    }
    PlayThread->Start();
}

void TMainForm::PausePlayback() {
    if (PlayThread && !PlayThread->Finished() && !PlayThread->Suspended())
        PlayThread->Suspend();
}

void TMainForm::StepFrame() {
    // A frame asked for before a pause (a press, a mass or spring change,
    // "Stopped") would cover what that pause drew, such as the preview of a
    // new packet: it is dropped. Every path clears the request, or the worker
    // would wait for it for ever.
    const bool paused = !PlayThread || PlayThread->Suspended();
    if (closing_ || !FrameBitmap || paused) {
        Session.State.FramePending = false;
        return;
    }
    ComposeFrame();
    PresentFrame();
    Session.State.FramePending = false;
    ++FramesDrawn;
}

bool TMainForm::FramesCanBeSeen() const {
    const QWindow* handle = windowHandle();
    return isVisible() && !isMinimized() && PaintBox->width() > 0 && (!handle || handle->isExposed());
}

void TMainForm::UpdateFrameGate() {
    if (!PlayThread)
        return;
    const QScreen* shownOn = screen();
    PlayThread->SetFrameRate(shownOn ? shownOn->refreshRate() : 0.0);
    PlayThread->Hold(!FramesCanBeSeen());
}

void TMainForm::ForgetEndedPlayThread() {
    if (!PlayThread || !PlayThread->Finished())
        return;
    const std::exception_ptr fault = PlayThread->FatalException();
    PlayThread.reset();
    if (!fault || closing_)
        return;
    // The animation has stopped where the frame failed: "Stopped" says so,
    // and unchecking it starts a new worker. Checked without its handler,
    // which would compose the failing frame again.
    {
        const QSignalBlocker quiet(StopCheckBox);
        StopCheckBox->setChecked(true);
    }
    RunHandler(this, [&] { std::rethrow_exception(fault); });
}
