#include "PlayThread.h"

#include "PlayClock.h"

TPlayThread::TPlayThread(SimulationState& state) : state_(state), frameIntervalNs_(0) {
    SetFrameRate(0.0);
    SyncCall = [this](const std::function<void()>& method) { Synchronize(method); };
}

TPlayThread::~TPlayThread() { Shutdown(); }

void TPlayThread::Start() {
    // The base may only move between time updates: an update that has read
    // the tick and then meets a later base would wrap its elapsed time to
    // weeks. Starting a worker that already runs therefore parks it first.
    Suspend();
    LastTick = Tick();
    Resume();
}

void TPlayThread::DoStep() {
    if (OnStep)
        OnStep();
}

void TPlayThread::SetFrameRate(double hertz) {
    frameIntervalNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(RefreshInterval(hertz)).count();
}

std::chrono::steady_clock::duration TPlayThread::FrameInterval() const {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::nanoseconds(frameIntervalNs_.load()));
}

void TPlayThread::Execute() {
    state_.FramePending = false;
    const std::function<void()> doStep = [this] { DoStep(); };
    auto slot = std::chrono::steady_clock::now();
    while (!Terminated()) {
        // Waits, without spinning, for the next refresh of the screen, and
        // for as long as a pause or a hold lasts.
        if (!WaitWhileSuspended(slot))
            break;
        slot = NextFrameSlot(slot, std::chrono::steady_clock::now(), FrameInterval());
        if (state_.FramePending)
            continue;  // the last frame was not drawn (a cancelled call)
        state_.FramePending = true;
        const uint32_t now = Tick();
        state_.SimTime = AdvanceSimTime(state_.SimTime.load(), LastTick.load(), now, state_.PlaySpeed.load());
        // The base is the reading just used, not a second one: a tick between
        // two readings would otherwise be lost from simulated time.
        LastTick = now;
        SyncCall(doStep);
    }
}
