/*
 * Holds one armed fault, which the first matching RaiseIfArmed disarms and throws.
 */
#include "FaultSeam.h"

#include <atomic>

namespace {
constexpr int Unarmed = -1;
std::atomic<int> armedSite{Unarmed};
std::atomic<FloatingPointFaultKind> armedKind{FloatingPointFaultKind::Overflow};
} // namespace

void ArmFault(FaultSite site, FloatingPointFaultKind kind) {
    // The kind is stored first, so a thread that finds the site armed also finds its kind.
    armedKind.store(kind);
    armedSite.store(static_cast<int>(site));
}

void DisarmFaults() { armedSite.store(Unarmed); }

void RaiseIfArmed(FaultSite site) {
    if (armedSite.load(std::memory_order_relaxed) == Unarmed)
        return;
    int expected = static_cast<int>(site);
    if (armedSite.compare_exchange_strong(expected, Unarmed))
        throw FloatingPointFault(armedKind.load());
}
