#pragma once

// Wakes the GUI thread from any thread and has it run one callback there.
//
// The wake-up carries no data: it is a counter in the kernel (an eventfd)
// that the GUI thread's event loop watches, modal loops included. Whatever
// the callback needs it reads under the caller's own lock, so no object ever
// travels from one thread to the other through Qt's event queue.

#include <functional>
#include <memory>

class QSocketNotifier;

class TGuiThreadWaker {
public:
    // Create on the GUI thread: the callback runs in that thread's event loop.
    explicit TGuiThreadWaker(std::function<void()> onWake);
    ~TGuiThreadWaker();
    TGuiThreadWaker(const TGuiThreadWaker&) = delete;
    TGuiThreadWaker& operator=(const TGuiThreadWaker&) = delete;

    // Any thread. Wake-ups that arrive before the callback runs merge into one.
    void Wake();

private:
    void Drain();

    int descriptor_ = -1;
    std::function<void()> onWake_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
