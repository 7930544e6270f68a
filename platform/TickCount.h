#pragma once

#include <cstdint>
#include <functional>

// Milliseconds since an arbitrary start (the system's monotonic clock), 32 bits
// wide: it wraps to 0 after 4294967295, so intervals are taken as unsigned
// 32-bit differences.
uint32_t TickCount32();

// Where a clock-driven object reads the time; tests hand in their own.
using TickSource = std::function<uint32_t()>;
