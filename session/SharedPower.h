#pragma once

// One power of ten for a column of numbers of one kind, so that neighbouring
// rows compare at a glance: "1.20000" above "0.03400", both × 10⁻³⁴, rather
// than 1.2 × 10⁻³⁴ above 3.4 × 10⁻³⁶.

#include <span>

struct SharedPower {
    int Exponent = 0;  // every value is written as value / 10^Exponent
    int Decimals = 5;  // ... with this many decimals
};

// Chosen from the largest magnitude among `values`, which gets six
// significant digits. Where that one reads well without a power (0.01 up
// to 10000) the exponent is 0. Zeros and values that are not finite have no
// say; with none left the exponent is 0.
SharedPower SharedPowerOf(std::span<const double> values);
