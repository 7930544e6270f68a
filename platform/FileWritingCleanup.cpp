#include "FileWritingCleanup.h"

#include <atomic>
#include <climits>
#include <cstring>

#include <unistd.h>

namespace {

struct RememberedName {
    std::atomic<bool> InUse{false};
    char Path[PATH_MAX] = {};
};

// A batch run writes three files at most, each with a temporary and a kept
// old name; the window writes one at a time.
RememberedName remembered[16];

constexpr int Interrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
struct sigaction before[std::size(Interrupts)];
bool installed[std::size(Interrupts)] = {};
int cleanups = 0;  // TInterruptCleanup objects alive (the writes run on one thread)

void RemoveRememberedAndGoOn(int signal) {
    for (RememberedName& name : remembered)
        if (name.InUse.load(std::memory_order_acquire))
            ::unlink(name.Path);
    for (std::size_t i = 0; i < std::size(Interrupts); ++i)
        if (Interrupts[i] == signal) {
            // The signal is blocked while its handler runs: raised again, it
            // arrives with the earlier action once this returns.
            ::sigaction(signal, &before[i], nullptr);
            installed[i] = false;
            ::raise(signal);
        }
}

}  // namespace

int RememberTemporary(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length >= PATH_MAX)
        return -1;
    for (int place = 0; place < static_cast<int>(std::size(remembered)); ++place) {
        RememberedName& name = remembered[place];
        if (name.InUse.load(std::memory_order_relaxed))
            continue;
        std::memcpy(name.Path, path, length + 1);
        name.InUse.store(true, std::memory_order_release);
        return place;
    }
    return -1;
}

void ForgetTemporary(int place) {
    if (place >= 0 && place < static_cast<int>(std::size(remembered)))
        remembered[place].InUse.store(false, std::memory_order_release);
}

TInterruptCleanup::TInterruptCleanup() {
    if (cleanups++ > 0)
        return;
    struct sigaction cleanup {};
    cleanup.sa_handler = RemoveRememberedAndGoOn;
    sigemptyset(&cleanup.sa_mask);
    for (const int signal : Interrupts)
        sigaddset(&cleanup.sa_mask, signal);
    cleanup.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Interrupts); ++i) {
        if (::sigaction(Interrupts[i], nullptr, &before[i]) != 0 || before[i].sa_handler == SIG_IGN)
            continue;
        installed[i] = ::sigaction(Interrupts[i], &cleanup, nullptr) == 0;
    }
}

TInterruptCleanup::~TInterruptCleanup() {
    if (--cleanups > 0)
        return;
    for (std::size_t i = 0; i < std::size(Interrupts); ++i)
        if (installed[i]) {
            ::sigaction(Interrupts[i], &before[i], nullptr);
            installed[i] = false;
        }
}
