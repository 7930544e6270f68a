// The χ² tail against known quantiles and the closed forms of Q(a, x).

#include "ChiSquareDistribution.h"
#include "FloatingPointFault.h"

#include <gtest/gtest.h>

#include <cmath>

// Dividing by the level makes the tolerance relative: at level 0.001 the tail may be off by only
// about 1e-13.
TEST(ChiSquareUpperTail, GivesTheLevelsOfKnownQuantiles) {
    struct Quantile {
        int DegreesOfFreedom;
        double Statistic;
        double Level;
    };
    const Quantile quantiles[] = {{1, 3.841458820694124, 0.05}, {5, 11.070497693516351, 0.05},
                                  {3, 16.26623619623813, 0.001}, {10, 29.588298445074, 0.001},
                                  {50, 67.504806549541, 0.05},   {100, 124.342113404004, 0.05}};
    for (const Quantile& q : quantiles)
        EXPECT_NEAR(ChiSquareUpperTail(q.Statistic, q.DegreesOfFreedom) / q.Level, 1.0, 1e-10)
            << q.DegreesOfFreedom << " dof";
    // The whole distribution lies above a statistic of 0, and with no degrees of freedom the level
    // is 1 whatever the statistic.
    EXPECT_EQ(ChiSquareUpperTail(0.0, 7), 1.0);
    EXPECT_EQ(ChiSquareUpperTail(3.0, 0), 1.0);
}

TEST(RegularisedUpperGamma, MatchesClosedFormsOnBothSidesOfTheSwitch) {
    // Q(½, x) = erfc(√x); Q(k, x) = e^{−x} Σ_{j<k} x^j/j! for whole k.
    for (double x : {1e-4, 0.3, 1.0, 1.49, 1.51, 4.0, 20.0, 80.0}) {
        EXPECT_NEAR(RegularisedUpperGamma(0.5, x), std::erfc(std::sqrt(x)), 1e-14) << "x = " << x;
        for (int k : {1, 2, 7, 30}) {
            // The term starts at x^0/0! and is multiplied by x/(j + 1) each round: x = 4 gives 1,
            // 4, 8, so k = 2 sums to 5. Long double keeps the reference more precise than the
            // result where the platform's type is wider.
            long double term = 1.0L, sum = 0.0L;
            for (int j = 0; j < k; ++j) {
                sum += term;
                term *= x / (j + 1);
            }
            const double exact = static_cast<double>(std::exp(-static_cast<long double>(x)) * sum);
            // The relative part governs large values, the absolute part values near zero.
            EXPECT_NEAR(RegularisedUpperGamma(k, x), exact, 1e-14 + 1e-12 * exact) << "a = " << k << ", x = " << x;
        }
    }
    EXPECT_THROW(RegularisedUpperGamma(0.0, 1.0), FloatingPointFault);
    EXPECT_THROW(RegularisedUpperGamma(1.0, -1.0), FloatingPointFault);
}
