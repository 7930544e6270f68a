#pragma once

// The random source of measurements. It keeps the seed it was made from so a
// lesson's outcomes can be shown again in the same order.

#include <cstdint>
#include <random>

class MeasurementGenerator {
public:
    // Seeded from the clock.
    MeasurementGenerator();
    explicit MeasurementGenerator(uint64_t seed);

    uint64_t Seed() const { return seed_; }

    // Uniform in [0, 1) from the top 53 bits of one draw, so a seed gives the
    // same outcomes with any standard library.
    double NextUniform();

    std::mt19937_64& Engine() { return engine_; }

private:
    uint64_t seed_;
    std::mt19937_64 engine_;
};
