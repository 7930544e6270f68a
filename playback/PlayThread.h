#pragma once

// The animation's worker: advances SimTime by the real time since its last
// step times PlaySpeed, then has the GUI thread draw the frame for that time
// and waits until it is drawn. Frames are paced to the screen's refresh rate,
// at most one per refresh, while simulated time follows the clock whatever
// the frame rate.

#include "SimulationState.h"
#include "Thread.h"
#include "TickCount.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

class TPlayThread : public TThread {
public:
    // Runs `method` on the GUI thread and returns when it has run; a fault
    // raised by it is raised again in the caller.
    using SyncCaller = std::function<void(const std::function<void()>& method)>;

    explicit TPlayThread(SimulationState& state);
    ~TPlayThread() override;

    std::atomic<uint32_t> LastTick{0};  // ms: tick count at the previous step or the last Start
    std::function<void()> OnStep;       // the frame callback, run on the GUI thread

    // Where the clock is read and how the frame call is made; tests replace
    // them to drive time by hand and to run frames inline.
    TickSource Tick = TickCount32;
    SyncCaller SyncCall;

    // Moves the clock base to now and resumes the worker, so the time spent
    // paused does not count. Called on the GUI thread.
    void Start();

    // Runs on the GUI thread through the synchronous call.
    void DoStep();

    // Paces frames to a screen refreshing `hertz` times a second (60 where
    // unknown). Any thread; takes effect from the next frame.
    void SetFrameRate(double hertz);
    std::chrono::steady_clock::duration FrameInterval() const;

protected:
    void Execute() override;

private:
    SimulationState& state_;
    std::atomic<int64_t> frameIntervalNs_;
};
