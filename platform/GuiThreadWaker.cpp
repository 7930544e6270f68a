/*
 * Wake adds one to a kernel counter, which makes the descriptor readable; the notifier sees that
 * in its thread's event loop, and the handler empties the counter and runs the callback.
 */
#include "GuiThreadWaker.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

TGuiThreadWaker::TGuiThreadWaker(std::function<void()> onWake) : onWake_(std::move(onWake)) {
    descriptor_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (descriptor_ < 0)
        throw std::runtime_error("cannot create the worker's wake-up channel");
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        // Emptied first, so a wake-up that arrives while the callback runs makes the descriptor
        // readable again and is not lost.
        Drain();
        onWake_();
    });
}

TGuiThreadWaker::~TGuiThreadWaker() {
    // The notifier goes first, so it never watches a closed descriptor.
    notifier_.reset();
    close(descriptor_);
}

void TGuiThreadWaker::Wake() {
    const uint64_t one = 1;
    // Only fails when the counter is near 2^64, which still leaves it readable.
    while (write(descriptor_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void TGuiThreadWaker::Drain() {
    uint64_t count = 0;
    // One read takes the whole sum and resets it to zero: three wake-ups read as 3.
    while (read(descriptor_, &count, sizeof count) < 0 && errno == EINTR) {
    }
}
