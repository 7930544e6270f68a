#pragma once

// A worker thread in the manner the window layer needs: created suspended,
// paused and resumed cooperatively, and able to run a method on the GUI thread
// while it waits.
//
// The pause is a request checked by the worker at a point of its choosing
// (WaitWhileSuspended, at the top of its loop). Suspend() returns once the
// worker is parked there or is waiting for a call on the GUI thread, so work
// the worker does between those points is never split by a pause.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TGuiThreadWaker;

enum class TThreadPriority { Idle, Lowest, Lower, Normal, Higher, Highest };

class TThread {
public:
    // Created suspended: the worker starts at the first Resume(). Must be
    // created on the GUI thread, where synchronous calls are served.
    TThread();
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Ends the worker: sets the terminated flag, wakes it from a pause,
    // cancels a call it waits for, and joins it. Classes overriding Execute
    // call it in their destructor, before their own members go.
    void Shutdown();

    void Resume();
    void Suspend();
    bool Suspended() const;

    // Keeps the worker parked, as a pause does, without being one: Resume()
    // does not lift it. The owner holds a worker whose work nobody could see.
    void Hold(bool held);
    bool Held() const;

    void Terminate();
    bool Terminated() const;

    // Execute has returned, or ended with a fault (kept in FatalException()).
    bool Finished() const;
    std::exception_ptr FatalException() const;
    void WaitFor();

    void SetPriority(TThreadPriority priority);  // set before the first Resume()
    TThreadPriority Priority() const;

    // Runs on the worker thread right after Execute has ended.
    std::function<void()> OnTerminate;
    // Runs on the GUI thread, once, after Execute has ended. The thread object
    // must outlive the call: defer destroying it to a later turn of the loop.
    std::function<void()> OnFinished;

protected:
    virtual void Execute() = 0;

    // Parks the worker while a pause or a hold lasts, then until `deadline`
    // has passed. False once terminated.
    bool WaitWhileSuspended(std::chrono::steady_clock::time_point deadline = {});

    // Runs `method` on the GUI thread and waits for it; a fault raised there is
    // raised again here. Returns without running it once the thread is
    // terminated (the GUI thread is shutting the worker down).
    void Synchronize(const std::function<void()>& method);

private:
    enum class CallOutcome { None, Pending, Done, Faulted, Cancelled };

    void Body();
    void ServeWakeUp();  // GUI thread: the worker asked for a call or has ended
    bool OnWorkerThread() const;  // with mutex_ held

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    bool suspended_ = false;
    bool held_ = false;
    bool terminated_ = false;
    bool finished_ = false;
    bool busy_ = false;     // worker runs between a pause check and its next wait
    bool serving_ = false;  // the GUI thread is running the requested method
    TThreadPriority priority_ = TThreadPriority::Normal;
    std::exception_ptr fatal_;
    std::thread::id workerId_;

    const std::function<void()>* callMethod_ = nullptr;
    CallOutcome callOutcome_ = CallOutcome::None;
    std::exception_ptr callFault_;
    bool finishReported_ = false;

    std::unique_ptr<TGuiThreadWaker> waker_;  // created on the GUI thread
    std::thread thread_;
};
