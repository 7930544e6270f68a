#pragma once

// The Analysis window's numbers in Qt's strings. The texts themselves are
// the engine's (AnalysisPlan.h), so the desktop and the page write them alike.

#include "OscillatorScales.h"

#include <QString>

// "⁻¹⁷": an exponent in superscript digits.
QString PowerText(long exponent);

// "1.23457 × 10⁻¹⁷ m": six significant digits, a power of ten only outside 0.001 … 10000.
QString QuantityText(double value, const QString& unit);

// The caption a reader reads for a readout's label: "Mean position ⟨x⟩" for
// "x_mean"; a label it does not know is shown as it is.
QString ReadableCaption(const char* label);

// A quantity as the window shows it: in SI, or where `natural` and it has
// one, in the oscillator's unit ("0.5 ħω").
QString QuantityText(double si, const char* siUnit, const OscillatorScales& scales, bool natural);
