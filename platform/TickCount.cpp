/*
 * Reads the steady clock, so changing the system's date or time does not disturb intervals.
 */
#include "TickCount.h"

#include <chrono>

uint32_t TickCount32() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));  // keeps the low 32 bits
}
