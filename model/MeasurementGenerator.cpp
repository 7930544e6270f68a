/*
 * Drives a 64-bit Mersenne Twister that is reseeded at each measurement, so the uniform draws
 * after it depend on the current seed alone.
 */
#include "MeasurementGenerator.h"

#include <chrono>
#include <cmath>

namespace {
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// SplitMix64's step: consecutive seeds far apart in every bit.
uint64_t NextSeed(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

MeasurementGenerator::MeasurementGenerator() : MeasurementGenerator(ClockSeed()) {}

MeasurementGenerator::MeasurementGenerator(uint64_t seed) : seed_(seed), engine_(seed) {}

double MeasurementGenerator::NextUniform() {
    // Dropping 11 of 64 bits leaves an integer a double holds exactly; the largest result is 1 −
    // 2^-53.
    return std::ldexp(static_cast<double>(engine_() >> 11), -53);
}

void MeasurementGenerator::BeginMeasurement() {
    if (begun_)
        seed_ = NextSeed(seed_);
    begun_ = true;
    // Reseeding on the first call too discards any draws made before it.
    engine_.seed(seed_);
}
