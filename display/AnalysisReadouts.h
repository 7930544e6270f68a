#pragma once

// The Analysis window's numbers on screen: a quantity with its unit, in SI
// or in the oscillator's own units. The readouts themselves are the
// session's (Readouts.h).

#include "NaturalUnits.h"
#include "ReadoutTable.h"
#include "Readouts.h"

#include <QString>

#include <vector>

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

struct ShownQuantity {
    QString Caption;
    double Si;           // the value in SI, NaN for none ("—")
    const char* SiUnit;  // "1" for a pure number
};

// A row per quantity. Quantities of one unit share one power of ten, chosen
// from the largest of them, so neighbouring rows compare at a glance; pure
// numbers each have their own.
std::vector<ReadoutRow> ReadoutRows(const std::vector<ShownQuantity>& quantities, const OscillatorScales& scales,
                                    bool natural);
