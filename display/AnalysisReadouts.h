#pragma once

// The Analysis window's numbers on screen: a quantity with its unit. The
// readouts themselves are the session's (Readouts.h).

#include "Readouts.h"

#include <QString>

// "⁻¹⁷": an exponent in superscript digits.
QString PowerText(long exponent);

// "1.23457 × 10⁻¹⁷ m": six significant digits, a power of ten only outside 0.001 … 10000.
QString QuantityText(double value, const QString& unit);
