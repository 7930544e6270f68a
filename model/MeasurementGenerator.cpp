#include "MeasurementGenerator.h"

#include <chrono>
#include <cmath>

namespace {
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
} // namespace

MeasurementGenerator::MeasurementGenerator() : MeasurementGenerator(ClockSeed()) {}

MeasurementGenerator::MeasurementGenerator(uint64_t seed) : seed_(seed), engine_(seed) {}

double MeasurementGenerator::NextUniform() {
    return std::ldexp(static_cast<double>(engine_() >> 11), -53);
}
