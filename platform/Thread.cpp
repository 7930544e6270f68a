/*
 * Runs Execute on a worker thread and coordinates it with the GUI thread through flags guarded by
 * one mutex and announced through one condition variable. The first Resume starts the worker,
 * which parks in WaitWhileSuspended and hands calls over in Synchronize; the waker then has
 * ServeWakeUp run the call on the GUI thread and post its outcome back. Suspend waits on busy_,
 * which is false while the worker is parked or waiting for such a call. Termination is a flag as
 * well, so Execute has to return by itself before WaitFor can join.
 */
#include "Thread.h"

#include "GuiThreadWaker.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Threads of an ordinary process differ in priority by their nice value,
// one step per level. Raising it above normal needs privileges; without them
// the thread stays at normal priority.
int NiceOffset(TThreadPriority priority) {
    switch (priority) {
    case TThreadPriority::Idle: return 19;
    case TThreadPriority::Lowest: return 2;
    case TThreadPriority::Lower: return 1;
    case TThreadPriority::Normal: return 0;
    case TThreadPriority::Higher: return -1;
    case TThreadPriority::Highest: return -2;
    }
    return 0;
}

// Applies to the calling thread only (Linux keeps a nice value per thread).
void ApplyPriority(TThreadPriority priority) {
    const int offset = NiceOffset(priority);
    // The offset is added to the nice value the thread inherited: Lower turns 5 into 6, while Idle
    // would give 24, which the system cuts to 19.
    if (offset != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), getpriority(PRIO_PROCESS, 0) + offset);
}

}  // namespace

TThread::TThread() : suspended_(true), waker_(std::make_unique<TGuiThreadWaker>([this] { ServeWakeUp(); })) {}

TThread::~TThread() { Shutdown(); }

void TThread::Shutdown() {
    Terminate();
    WaitFor();
}

bool TThread::OnWorkerThread() const { return std::this_thread::get_id() == workerId_; }

void TThread::Resume() {
    std::unique_lock lock(mutex_);
    suspended_ = false;
    // The worker is started only once: after Execute has ended, this notifies and begins no second
    // run.
    if (started_) {
        changed_.notify_all();
        return;
    }
    started_ = true;
    thread_ = std::thread([this] { Body(); });
}

void TThread::Suspend() {
    std::unique_lock lock(mutex_);
    suspended_ = true;
    // On the worker itself the wait below would never end, since the worker is the one that clears
    // busy_; there the pause takes hold at its next WaitWhileSuspended.
    if (!started_ || finished_ || OnWorkerThread())
        return;
    changed_.wait(lock, [this] { return !busy_ || finished_ || terminated_; });
}

bool TThread::Suspended() const {
    std::lock_guard lock(mutex_);
    return suspended_;
}

void TThread::Hold(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
    changed_.notify_all();
}

bool TThread::Held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

void TThread::Terminate() {
    std::lock_guard lock(mutex_);
    terminated_ = true;
    changed_.notify_all();
}

bool TThread::Terminated() const {
    std::lock_guard lock(mutex_);
    return terminated_;
}

bool TThread::Finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

std::exception_ptr TThread::FatalException() const {
    std::lock_guard lock(mutex_);
    return fatal_;
}

void TThread::WaitFor() {
    {
        std::lock_guard lock(mutex_);
        // The lock is given up before the join, because Body needs it to record its end.
        if (!started_ || OnWorkerThread())
            return;
    }
    if (thread_.joinable())
        thread_.join();
}

void TThread::SetPriority(TThreadPriority priority) {
    // Takes effect when the worker starts.
    std::lock_guard lock(mutex_);
    priority_ = priority;
}

TThreadPriority TThread::Priority() const {
    std::lock_guard lock(mutex_);
    return priority_;
}

void TThread::Body() {
    TThreadPriority priority;
    {
        std::lock_guard lock(mutex_);
        workerId_ = std::this_thread::get_id();
        priority = priority_;
    }
    ApplyPriority(priority);
    std::exception_ptr fatal;
    try {
        Execute();
    } catch (...) {
        // An exception leaving the thread's function would end the whole process, so it is kept
        // for FatalException.
        fatal = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        fatal_ = fatal;
        finished_ = true;
        busy_ = false;
        changed_.notify_all();
    }
    if (OnTerminate)
        OnTerminate();
    waker_->Wake();
}

// The default deadline is the clock's epoch, long past, so the second wait then ends at once and
// only a pause or a hold delays the worker.
bool TThread::WaitWhileSuspended(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    busy_ = false;
    changed_.notify_all();
    for (;;) {
        changed_.wait(lock, [this] { return (!suspended_ && !held_) || terminated_; });
        if (terminated_)
            return false;
        // A pause or hold that begins before the deadline parks the worker
        // again; the deadline is kept, not restarted.
        if (!changed_.wait_until(lock, deadline, [this] { return suspended_ || held_ || terminated_; }))
            break;
        if (terminated_)
            return false;
    }
    // Set under the same lock that saw no pause, so a Suspend coming next finds the worker busy
    // and waits for it.
    busy_ = true;
    return true;
}

void TThread::Synchronize(const std::function<void()>& method) {
    std::unique_lock lock(mutex_);
    if (terminated_)
        return;
    // Counts as parked from here: a Suspend on the GUI thread would otherwise wait for a worker
    // that is itself waiting for the GUI thread.
    busy_ = false;
    callMethod_ = &method;
    callOutcome_ = CallOutcome::Pending;
    callFault_ = nullptr;
    changed_.notify_all();
    lock.unlock();

    // Served by the GUI thread's event loop, modal ones included.
    waker_->Wake();

    lock.lock();
    // Termination abandons only a call that has not begun. Once serving_ is set the worker stays,
    // because the method belongs to its caller and must outlive the run.
    changed_.wait(lock, [this] {
        return callOutcome_ != CallOutcome::Pending || (terminated_ && !serving_);
    });
    // No longer pending, so a wake-up served late skips the call and does not follow the cleared
    // pointer.
    if (callOutcome_ == CallOutcome::Pending)
        callOutcome_ = CallOutcome::Cancelled;
    callMethod_ = nullptr;
    busy_ = true;
    const std::exception_ptr fault = callOutcome_ == CallOutcome::Faulted ? callFault_ : nullptr;
    callFault_ = nullptr;
    lock.unlock();
    if (fault)
        std::rethrow_exception(fault);
}

void TThread::ServeWakeUp() {
    std::unique_lock lock(mutex_);
    // A call cancelled by a shutdown meanwhile is no longer pending.
    if (callOutcome_ == CallOutcome::Pending && !serving_) {
        // Keeps an event loop nested inside the method from running the same call a second time.
        serving_ = true;
        const std::function<void()>* method = callMethod_;
        // Run unlocked, so the method can itself call Suspend, Resume or Terminate, which take
        // this mutex.
        lock.unlock();

        std::exception_ptr fault;
        try {
            (*method)();
        } catch (...) {
            fault = std::current_exception();
        }

        lock.lock();
        serving_ = false;
        callOutcome_ = fault ? CallOutcome::Faulted : CallOutcome::Done;
        callFault_ = fault;
        changed_.notify_all();
    }
    // Tested after the call as well as without one, since merged wake-ups may bring a single turn
    // for both.
    if (finished_ && !finishReported_) {
        finishReported_ = true;
        lock.unlock();
        if (OnFinished)
            OnFinished();
    }
}
