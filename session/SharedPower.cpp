#include "SharedPower.h"

#include <algorithm>
#include <cmath>

SharedPower SharedPowerOf(std::span<const double> values) {
    double largest = 0.0;
    for (const double v : values)
        if (std::isfinite(v))
            largest = std::max(largest, std::abs(v));
    if (largest == 0.0)
        return {};
    int exponent = static_cast<int>(std::floor(std::log10(largest)));
    // Rounded to six digits the largest may carry into the next power: 9.9999996 → 10.0000.
    if (std::round(largest / std::pow(10.0, exponent - 5)) >= 1e6)
        ++exponent;
    if (exponent >= -2 && exponent <= 3)
        return {0, 5 - exponent};
    return {exponent, 5};
}
