#pragma once

// Measuring the energy of many copies of one state, which none of the
// measurements disturbs, and judging whether the counts match |c_n|².

#include "Expansion.h"
#include "MeasurementGenerator.h"

#include <vector>
#include <cstdint>

// Outcomes per level n, one per state of the basis.
using EnergyHistogram = std::vector<int64_t>;

// `count` energy measurements, each on a fresh copy of the state. Throws the
// invalid-operation fault for an expansion that is all 0 or not finite.
EnergyHistogram DrawEnergyLevels(const Expansion& coefficients, MeasurementGenerator& generator, int64_t count);

struct ChiSquareMatch {
    double Statistic = 0.0;    // Σ (observed − expected)² / expected over the bins
    int DegreesOfFreedom = 0;  // bins − 1
    double PValue = 1.0;       // P(χ² >= Statistic) were the counts drawn from |c_n|²
};

// Levels expected at least this many times keep a bin of their own; the
// others share one, which joins the smallest kept bin while it is itself
// expected fewer times.
inline constexpr double SmallestExpectedCount = 5.0;

// The χ² test of the counts against N |c_n|²/Σ|c_k|², N the number of counts.
// Throws the invalid-operation fault for an expansion that is all 0 or not finite.
ChiSquareMatch MatchEnergyHistogram(const EnergyHistogram& counts, const Expansion& coefficients);
