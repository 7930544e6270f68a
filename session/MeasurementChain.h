#pragma once

// The measurements that made a state, one after another: each of the state
// the one before left, at an instant of that state's own clock, with the seed
// that draws its outcome again. A link and a command line carry them as
// "energy:42@0.25,position:7@0.1".

#include <cstdint>
#include <string>
#include <vector>

// What is measured, as the window's Measure entries do.
enum class TMeasurementKind { None, Energy, Position };

struct TMeasurementStep {
    TMeasurementKind Kind = TMeasurementKind::Energy;
    bool HasSeed = false;  // without one the generator's clock-made seed is drawn and told
    uint64_t Seed = 0;
    double At = 0.0;       // s on the clock of the state it measures (its t = 0 when it began to play)
    bool operator==(const TMeasurementStep&) const = default;
};

// "energy" or "position".
const char* MeasurementKindName(TMeasurementKind kind);

// "energy:42@0.25,position@0.1": each step WHAT[:SEED]@T, T the shortest
// decimal that reads back as the same double.
std::string MeasurementChainText(const std::vector<TMeasurementStep>& steps);
