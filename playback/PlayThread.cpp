#include "PlayThread.h"

#include <thread>

TPlayThread::TPlayThread(SimulationState& state) : state_(state) {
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

void TPlayThread::Execute() {
    state_.FramePending = false;
    const std::function<void()> doStep = [this] { DoStep(); };
    while (!Terminated()) {
        if (!WaitWhileSuspended())
            break;
        if (state_.FramePending) {
            // The last frame was not drawn (a cancelled call): poll again.
            std::this_thread::yield();
            continue;
        }
        state_.FramePending = true;
        // An unsigned 32-bit difference, so a wrap of the tick count between
        // two steps still gives the true interval.
        const uint32_t now = Tick();
        const uint64_t elapsed = static_cast<uint32_t>(now - LastTick.load());
        state_.SimTime = static_cast<double>(state_.SimTime.load() +
                                             static_cast<long double>(elapsed) * state_.PlaySpeed.load() / 1000.0L);
        // The base is the reading just used, not a second one: a tick between
        // two readings would otherwise be lost from simulated time.
        LastTick = now;
        SyncCall(doStep);
    }
}
