/*
 * Reduces the values to their largest finite magnitude, then derives one exponent and decimal
 * count from it.
 */
#include "SharedPower.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>

SharedPower SharedPowerOf(std::span<const double> values) {
    double largest = 0.0;
    for (const double v : values)
        if (std::isfinite(v))
            largest = std::max(largest, std::abs(v));
    if (largest == 0.0)
        return {};
    // Six digits, as the readouts show: 9.9999996 reads 1.00000 × 10¹.
    const int exponent = DecimalExponent(largest, 5);
    // Decimals shrink as the exponent grows: 250 has exponent 2, so three decimals, 250.000.
    if (exponent >= -2 && exponent <= 3)
        return {0, 5 - exponent};
    return {exponent, 5};
}
