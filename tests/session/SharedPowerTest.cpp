// One power of ten for the readouts of one kind, chosen from the largest.

#include "SharedPower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Each row gives a column of values to SharedPowerOf and checks the exponent and the number of
// decimals chosen for it. The decimals leave six digits of the largest value: 1234.5678 needs two,
// 0.012 needs seven. Rounding comes before the choice of power, so 9.9999996e-35, which is
// 10.00000 at five decimals, moves to −34.
TEST(SharedPower, TheLargestMagnitudeChoosesOnePowerForTheColumn) {
    const struct {
        const char* name;
        std::vector<double> values;
        int exponent, decimals;
    } cases[] = {
        {"momenta across three powers", {1.2e-34, -3.4e-35, 5.6e-33}, -33, 5},
        {"a negative value is the largest", {-7.0e-35, 1.0e-36}, -35, 5},
        {"rounding carries into the next power", {9.9999996e-35, 1e-36}, -34, 5},
        {"readable without a power", {1.5, 0.02}, 0, 5},
        {"small but readable: six digits of the largest", {0.012, 0.0}, 0, 7},
        {"large but readable", {1234.5678}, 0, 2},
        {"past the readable range", {12345.6}, 4, 5},
        {"below the readable range", {0.00999}, -3, 5},
        {"zeros and infinities have no say", {0.0, INFINITY, NAN, 2.5e-17}, -17, 5},
        {"nothing to go by", {0.0, NAN}, 0, 5},
        {"nothing at all", {}, 0, 5},
    };
    for (const auto& c : cases) {
        const SharedPower power = SharedPowerOf(c.values);
        EXPECT_EQ(power.Exponent, c.exponent) << c.name;
        EXPECT_EQ(power.Decimals, c.decimals) << c.name;
    }
}
