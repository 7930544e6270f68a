#pragma once

// Numbers as text in the C locale whatever the user's locale, as printf's
// %.*g and %.*f would write them there.

#include <string>

std::string GeneralText(double value, int significantDigits);  // %.{digits}g
std::string FixedText(double value, int decimals);             // %.{decimals}f
