#pragma once

// The energy measured on copies of the playing state, none of which a
// measurement disturbs, beside the counts |c_n|² predicts, with the χ² test
// of the match: what the statistics panel shows, in every shell.

#include "Expansion.h"
#include "MeasurementGenerator.h"
#include "RepeatedMeasurement.h"
#include "SimulationState.h"

#include <vector>
#include <string>

struct TEnergyCopies {
    bool Measured = false;
    // "χ² = 3.21 with 4 degrees of freedom, p = 0.523; seed 7", or why
    // nothing was measured.
    std::string Summary;
    EnergyHistogram Counts{};
    std::vector<double> Expected;  // copies × |c_n|² / Σ|c_k|², one per state of the basis
    ChiSquareMatch Match;
    // The levels charted, First … Last: the outer ones were found or are
    // expected at least half a time, so up to a basis of empty bars are left off.
    int First = 0, Last = -1;
};

// `copies` energy measurements of the state with `random`. Nothing is
// measured without a packet, with one the basis barely holds, or on a
// fault of the model; Summary says why.
TEnergyCopies MeasureEnergyCopies(const SimulationState& state, MeasurementGenerator& random, int copies);
