#include "Thread.h"

#include "FloatingPointFault.h"
#include "ServeUntil.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

// A worker whose body is a test's lambda; it reaches the protected pieces.
class TTestThread : public TThread {
public:
    std::function<void(TTestThread&)> Body;
    ~TTestThread() override { Shutdown(); }

    using TThread::Synchronize;
    using TThread::WaitWhileSuspended;

protected:
    void Execute() override { Body(*this); }
};

}  // namespace

TEST(Thread, StartsOnlyWhenResumed) {
    std::atomic<bool> ran{false};
    TTestThread thread;
    thread.Body = [&](TTestThread&) { ran = true; };
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran) << "created suspended";
    EXPECT_TRUE(thread.Suspended());
    thread.Resume();
    thread.WaitFor();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(thread.Finished());
}

TEST(Thread, SynchronizeRunsOnTheGuiThreadAndHandsFaultsBack) {
    QThread* const gui = QThread::currentThread();
    std::atomic<bool> ranOnGui{false};
    std::atomic<bool> caught{false};
    std::string caughtText;
    TTestThread thread;
    thread.Body = [&](TTestThread& self) {
        self.Synchronize([&] { ranOnGui = QThread::currentThread() == gui; });
        try {
            self.Synchronize([] { throw FloatingPointFault(FloatingPointFaultKind::Overflow); });
        } catch (const FloatingPointFault& fault) {
            caughtText = fault.what();
            caught = true;
        }
    };
    thread.Resume();
    ASSERT_TRUE(ServeUntil([&] { return thread.Finished(); }));
    EXPECT_TRUE(ranOnGui);
    EXPECT_TRUE(caught) << "the fault raised on the GUI thread reaches the worker";
    EXPECT_EQ(caughtText, "Floating point overflow");
}

TEST(Thread, FaultEndingExecuteIsKeptAndReported) {
    std::atomic<bool> notified{false};
    TTestThread thread;
    thread.Body = [](TTestThread&) { throw std::runtime_error("step failed"); };
    thread.OnTerminate = [&] { notified = true; };
    int finishedOnGui = 0;
    thread.OnFinished = [&] { finishedOnGui += QThread::currentThread() == QCoreApplication::instance()->thread(); };
    thread.Resume();
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    EXPECT_TRUE(notified);
    EXPECT_TRUE(ServeUntil([&] { return finishedOnGui > 0; })) << "the GUI thread hears of the end";
    QCoreApplication::processEvents();
    EXPECT_EQ(finishedOnGui, 1) << "once";
    ASSERT_TRUE(thread.FatalException());
    EXPECT_THROW(std::rethrow_exception(thread.FatalException()), std::runtime_error);
}

// Suspend() returns only with the worker parked (or waiting for the GUI
// thread), never in the middle of the work between two pause checks.
TEST(Thread, SuspendNeverSplitsTheWorkBetweenChecks) {
    std::atomic<bool> inWork{false};
    std::atomic<long> steps{0};
    TTestThread thread;
    thread.Body = [&](TTestThread& self) {
        while (self.WaitWhileSuspended()) {
            inWork = true;
            for (int spin = 0; spin < 3; ++spin)
                std::this_thread::yield();
            ++steps;
            inWork = false;
        }
    };
    thread.Resume();
    for (int round = 0; round < 100; ++round) {
        thread.Suspend();
        ASSERT_FALSE(inWork) << "round " << round;
        const long parked = steps;
        for (int i = 0; i < 100; ++i)
            QThread::yieldCurrentThread();
        ASSERT_EQ(steps, parked) << "no work while suspended, round " << round;
        thread.Resume();
    }
    const long before = steps;
    ASSERT_TRUE(ServeUntil([&] { return steps > before; })) << "resumed work goes on";
}

// The GUI thread shuts a worker down while it waits for a call that is never
// served: the call is cancelled, the worker leaves, nothing hangs, and the
// queued request is dropped without running.
TEST(Thread, ShutdownCancelsAnUnservedCall) {
    std::atomic<bool> methodRan{false};
    std::atomic<bool> waiting{false};
    {
        TTestThread thread;
        thread.Body = [&](TTestThread& self) {
            while (self.WaitWhileSuspended()) {
                waiting = true;
                self.Synchronize([&] { methodRan = true; });
            }
        };
        thread.Resume();
        while (!waiting)
            QThread::yieldCurrentThread();
        thread.Suspend();  // parked in the call counts as paused
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(methodRan);
}

// The worker's nice value, read on the worker itself, against its creator's:
// lower priorities raise it by their steps (19 at most), and higher ones never
// raise it (lowering it needs privileges; without them it stays).
TEST(Thread, RunsAtTheNiceValueOfItsPriority) {
    const int creator = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    const struct { TThreadPriority priority; int steps; const char* name; } cases[] = {
        {TThreadPriority::Idle, 19, "idle"},     {TThreadPriority::Lowest, 2, "lowest"},
        {TThreadPriority::Lower, 1, "lower"},    {TThreadPriority::Normal, 0, "normal"},
        {TThreadPriority::Higher, -1, "higher"}, {TThreadPriority::Highest, -2, "highest"}};
    for (const auto& c : cases) {
        std::atomic<int> worker{100};
        TTestThread thread;
        thread.Body = [&](TTestThread&) { worker = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
        thread.SetPriority(c.priority);
        thread.Resume();
        thread.WaitFor();
        if (c.steps >= 0) {
            EXPECT_EQ(worker, std::min(creator + c.steps, 19)) << c.name;
        } else {
            EXPECT_LE(worker, creator) << c.name;
            EXPECT_GE(worker, std::max(creator + c.steps, -20)) << c.name;
        }
    }
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), creator) << "the creator keeps its own";
}
