#pragma once

// Numbers as text in the C locale whatever the user's locale, as printf's
// %.*g and %.*f would write them there.

#include <string>

std::string GeneralText(double value, int significantDigits);  // %.{digits}g
std::string FixedText(double value, int decimals);             // %.{decimals}f

// An exponent in superscript digits: "⁻³⁴", "⁵".
std::string SuperscriptText(int exponent);

// The power of ten of `magnitude` (> 0, finite) once its mantissa is written
// with `decimals` decimals: 9.9999996 with five reads 1.00000 × 10¹, so 1.
int DecimalExponent(double magnitude, int decimals);
