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

    // The seed of the measurement under way, or of the next one before any.
    uint64_t Seed() const { return seed_; }

    // Starts one measurement: the first draws from the seed the generator was
    // made with, each later one from a new seed that follows from the last.
    // So the seed shown with an outcome alone replays it, and a session's
    // outcomes still follow from its first seed.
    void BeginMeasurement();

    // Uniform in [0, 1) from the top 53 bits of one draw, so a seed gives the
    // same outcomes with any standard library.
    double NextUniform();

    std::mt19937_64& Engine() { return engine_; }

private:
    uint64_t seed_;
    bool begun_ = false;
    std::mt19937_64 engine_;
};
