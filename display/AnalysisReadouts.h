#pragma once

// The numbers the Analysis window shows for one instant, gathered from the
// model, and their text forms: one line per readout for the clipboard, and a
// quantity with its unit for the screen.

#include "Expansion.h"
#include "FrameSnapshot.h"
#include "Observables.h"
#include "OscillatorScales.h"

#include <QString>

#include <vector>

struct TInitialState;

struct AnalysisReadouts {
    bool HasPacket = false;
    double Time = 0.0;            // s: the snapshot's instant
    OscillatorScales Scales;
    StateObservables State;       // at Time
    ClassicalParticle Classical;  // at Time, started from the state's ⟨x⟩ and ⟨p⟩ at t = 0
    bool HasDrawnGaussian = false;
    GaussianValues Drawn;         // the drawn Gaussian itself, before the expansion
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
// The oscillator's five readouts, then with a packet the state's and the
// classical particle's.
std::vector<ReadoutLine> ReadoutLines(const AnalysisReadouts& readouts);

// "label<TAB>value<TAB>unit" per line, values in the C locale with 17
// significant digits so they read back exactly.
QString ReadoutClipboardText(const AnalysisReadouts& readouts);

// "⁻¹⁷": an exponent in superscript digits.
QString PowerText(long exponent);

// "1.23457 × 10⁻¹⁷ m": six significant digits, a power of ten only outside 0.001 … 10000.
QString QuantityText(double value, const QString& unit);
