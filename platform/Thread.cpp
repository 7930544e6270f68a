#include "Thread.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace {

QThread::Priority ToQtPriority(TThreadPriority priority) {
    switch (priority) {
    case TThreadPriority::Idle: return QThread::IdlePriority;
    case TThreadPriority::Lowest: return QThread::LowestPriority;
    case TThreadPriority::Lower: return QThread::LowPriority;
    case TThreadPriority::Normal: return QThread::NormalPriority;
    case TThreadPriority::Higher: return QThread::HighPriority;
    case TThreadPriority::Highest: return QThread::HighestPriority;
    }
    return QThread::NormalPriority;
}

}  // namespace

TThread::TThread() : suspended_(true), dispatcher_(std::make_unique<QObject>()) {}

TThread::~TThread() { Shutdown(); }

void TThread::Shutdown() {
    Terminate();
    WaitFor();
}

bool TThread::OnWorkerThread() const { return std::this_thread::get_id() == workerId_; }

void TThread::Resume() {
    std::unique_lock lock(mutex_);
    suspended_ = false;
    if (started_) {
        changed_.notify_all();
        return;
    }
    started_ = true;
    thread_.reset(QThread::create([this] { Body(); }));
    thread_->start(ToQtPriority(priority_));
}

void TThread::Suspend() {
    std::unique_lock lock(mutex_);
    suspended_ = true;
    if (!started_ || finished_ || OnWorkerThread())
        return;
    changed_.wait(lock, [this] { return !busy_ || finished_ || terminated_; });
}

bool TThread::Suspended() const {
    std::lock_guard lock(mutex_);
    return suspended_;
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
        if (!started_ || OnWorkerThread())
            return;
    }
    thread_->wait();
}

void TThread::SetPriority(TThreadPriority priority) {
    {
        std::lock_guard lock(mutex_);
        priority_ = priority;
    }
    if (thread_ && thread_->isRunning())
        thread_->setPriority(ToQtPriority(priority));
}

TThreadPriority TThread::Priority() const {
    std::lock_guard lock(mutex_);
    return priority_;
}

void TThread::Body() {
    {
        std::lock_guard lock(mutex_);
        workerId_ = std::this_thread::get_id();
    }
    std::exception_ptr fatal;
    try {
        Execute();
    } catch (...) {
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
}

bool TThread::WaitWhileSuspended() {
    std::unique_lock lock(mutex_);
    busy_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !suspended_ || terminated_; });
    if (terminated_)
        return false;
    busy_ = true;
    return true;
}

void TThread::Synchronize(const std::function<void()>& method) {
    std::unique_lock lock(mutex_);
    if (terminated_)
        return;
    busy_ = false;
    callMethod_ = &method;
    callOutcome_ = CallOutcome::Pending;
    callFault_ = nullptr;
    const uint64_t ticket = ++callTicket_;
    changed_.notify_all();
    lock.unlock();

    // Queued to the GUI thread's event loop, so it is served in any loop that
    // runs there, modal ones included.
    QMetaObject::invokeMethod(dispatcher_.get(), [this, ticket] { ServeCall(ticket); }, Qt::QueuedConnection);

    lock.lock();
    changed_.wait(lock, [this] {
        return callOutcome_ != CallOutcome::Pending || (terminated_ && !serving_);
    });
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

void TThread::ServeCall(uint64_t ticket) {
    std::unique_lock lock(mutex_);
    if (ticket != callTicket_ || callOutcome_ != CallOutcome::Pending)
        return;  // cancelled by a shutdown meanwhile
    serving_ = true;
    const std::function<void()>* method = callMethod_;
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
