// The worker's clock, driven by a hand-set tick count. Frames run inline on
// the worker, so no event loop is involved and no test sleeps.

#include "PlayThread.h"

#include "FloatingPointFault.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

class PlayClock : public testing::Test {
protected:
    void SetUp() override {
        worker = std::make_unique<TPlayThread>(state);
        worker->Tick = [this] { return now.load(); };
        worker->SyncCall = [](const std::function<void()>& method) { method(); };
        worker->OnStep = [this] {
            state.FramePending = false;
            ++frames;
        };
    }

    // Lets two more frames pass, so at least one time update has read the
    // tick count as it is now.
    void Settle() {
        const long target = frames + 2;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (frames < target) {
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the worker stopped drawing frames";
            std::this_thread::yield();
        }
    }

    double SimTime() const { return state.SimTime.load(); }

    SimulationState state;
    std::atomic<uint32_t> now{1000};
    std::atomic<long> frames{0};
    std::unique_ptr<TPlayThread> worker;
};

}  // namespace

TEST_F(PlayClock, SimulatedTimeFollowsTheTicksWhateverTheFrameCount) {
    worker->Start();
    Settle();
    EXPECT_EQ(SimTime(), 0.0) << "no tick, no time";
    now += 2000;
    Settle();
    EXPECT_DOUBLE_EQ(SimTime(), 2.0);
    for (int i = 0; i < 20; ++i) {  // the same 2 s in twenty steps of 100 ms
        now += 100;
        Settle();
    }
    EXPECT_NEAR(SimTime(), 4.0, 1e-12);
}

TEST_F(PlayClock, PausedTimeDoesNotCount) {
    worker->Start();
    now += 1500;
    Settle();
    worker->Suspend();
    const double paused = SimTime();
    EXPECT_DOUBLE_EQ(paused, 1.5);
    const long framesWhenPaused = frames;
    now += 10000;
    for (int i = 0; i < 1000; ++i)
        std::this_thread::yield();
    EXPECT_EQ(SimTime(), paused) << "the pause holds";
    EXPECT_LE(frames, framesWhenPaused + 1) << "at most the frame already requested";

    worker->Start();  // a fresh clock base: the 10 s are not added
    Settle();
    EXPECT_DOUBLE_EQ(SimTime(), paused);
    now += 500;
    Settle();
    EXPECT_DOUBLE_EQ(SimTime(), 2.0);
}

TEST_F(PlayClock, SpeedChangeAppliesFromTheNextStep) {
    worker->Start();
    now += 1000;
    Settle();
    state.PlaySpeed = 53.0 / 3.0;
    now += 3000;
    Settle();
    EXPECT_NEAR(SimTime(), 1.0 + 53.0, 1e-12) << "time already accumulated stays";
    state.PlaySpeed = 3.0 / 52.0;
    now += 52000;
    Settle();
    EXPECT_NEAR(SimTime(), 57.0, 1e-12);
}

TEST_F(PlayClock, TickWrapAddsOnlyTheTrueInterval) {
    now = 4294967000u;
    worker->Start();
    Settle();
    now = 4294967295u;
    Settle();
    now = 200;  // wrapped: 201 ms after 4294967295
    Settle();
    EXPECT_NEAR(SimTime(), 0.496, 1e-12);
}

TEST_F(PlayClock, FaultInTheFrameEndsTheWorker) {
    worker->OnStep = [this] {
        if (++frames == 3)
            throw FloatingPointFault(FloatingPointFaultKind::DivisionByZero);
        state.FramePending = false;
    };
    std::atomic<bool> ended{false};
    worker->OnTerminate = [&] { ended = true; };
    worker->Start();
    worker->WaitFor();
    EXPECT_TRUE(worker->Finished());
    EXPECT_TRUE(ended);
    EXPECT_EQ(frames, 3) << "no frame after the faulted one";
    EXPECT_TRUE(state.FramePending) << "the faulted frame was never drawn";
    ASSERT_TRUE(worker->FatalException());
}

TEST_F(PlayClock, StartDuringATimeUpdateDoesNotMoveTheBaseUnderIt) {
    // A release after "Stopped" was unchecked mid-drag starts a worker that is
    // already running. If Start moved the clock base past the tick the worker
    // has just read, the unsigned difference would wrap to 49.7 days.
    std::atomic<std::thread::id> workerId{};
    std::atomic<bool> holdNext{false}, held{false}, go{false}, started{false};
    worker->OnStep = [&] {
        workerId = std::this_thread::get_id();
        state.FramePending = false;
        ++frames;
    };
    worker->Tick = [&] {
        const uint32_t reading = now.load();
        if (std::this_thread::get_id() == workerId.load() && holdNext.exchange(false)) {
            held = true;
            while (!go)
                std::this_thread::yield();
        }
        return reading;
    };
    worker->Start();
    Settle();
    holdNext = true;
    while (!held)
        std::this_thread::yield();
    now += 1;  // the starting thread reads a later tick than the worker did
    std::thread starter([&] {
        worker->Start();
        started = true;
    });
    // Lets an unsafe Start finish before the update goes on; a safe one waits.
    for (int i = 0; i < 200 && !started; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    go = true;
    starter.join();
    Settle();
    EXPECT_LT(SimTime(), 1.0) << "the update took a clock base later than its own reading";
    worker.reset();  // its tick source refers to this test's locals
}
