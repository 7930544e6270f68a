#pragma once

// The numbers the Analysis window shows for one instant, gathered from the
// model, as label, value and unit.

#include "Expansion.h"
#include "FrameSnapshot.h"
#include "Observables.h"
#include "OscillatorScales.h"
#include "Recipe.h"

#include <string>
#include <vector>

struct AnalysisReadouts {
    bool HasPacket = false;
    double Mass = 0.0;            // kg
    double SpringConstant = 0.0;  // N/m
    double Time = 0.0;            // s: the snapshot's instant
    OscillatorScales Scales;
    StateObservables State;       // at Time
    ClassicalParticle Classical;  // at Time, started from the state's ⟨x⟩ and ⟨p⟩ at t = 0
    bool HasDrawnGaussian = false;
    GaussianValues Drawn;         // the Gaussian drawn with the mouse itself, before the expansion
};

// Readouts of the oscillator (mass kg, spring constant N/m) and, with a packet,
// of `coefficients` (at t = 0) at the instant of `snapshot`.
AnalysisReadouts ReadoutsAt(double mass, double springConstant, bool packetReady, const Expansion& coefficients,
                            const FrameSnapshot& snapshot, const TInitialState& initial);

struct ReadoutLine {
    const char* Label;
    double Value;
    const char* Unit;
};
// The time and the oscillator's readouts (its mass and spring constant
// first), then with a packet the state's and the classical particle's.
std::vector<ReadoutLine> ReadoutLines(const AnalysisReadouts& readouts);

// "label<TAB>value<TAB>unit" per line, values in the C locale with 17
// significant digits so they read back exactly.
std::string ReadoutClipboardText(const AnalysisReadouts& readouts);
