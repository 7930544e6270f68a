#include "Eigenstates.h"

#include "ModelFixtures.h"
#include "MyMath.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Hermite, MatchesTheClosedFormPolynomials) {
    for (double xi : {-2.5, -0.3, 0.0, 0.7, 1.9}) {
        const double x2 = xi * xi;
        EXPECT_EQ(Hermite(0, xi), 1.0);
        EXPECT_EQ(Hermite(1, xi), 2 * xi);
        EXPECT_NEAR(Hermite(2, xi), 4 * x2 - 2, 1e-12) << xi;
        EXPECT_NEAR(Hermite(3, xi), 8 * x2 * xi - 12 * xi, 1e-12) << xi;
        // The tolerance loosens with the degree, as larger terms of opposite sign cancel and leave
        // more rounding error.
        EXPECT_NEAR(Hermite(4, xi), 16 * x2 * x2 - 48 * x2 + 12, 1e-11) << xi;
        EXPECT_NEAR(Hermite(5, xi), 32 * x2 * x2 * xi - 160 * x2 * xi + 120 * xi, 1e-10) << xi;
    }
    // Order 0 is the constant 1, so even a NaN argument must not spread into the result.
    EXPECT_EQ(Hermite(0, std::nan("")), 1.0);
}

TEST(EigenFunction, HasTheKnownValuesWithTheDefaults) {
    auto state = MakeDesignState();
    EXPECT_NEAR(EigenFunction(*state, 0, 0.0), 0.88146, 5e-6);
    EXPECT_NEAR(EigenFunction(*state, 1, 0.5), 0.67719, 5e-6);
    EXPECT_NEAR(EigenFunction(*state, 2, 0.0), -0.62328, 5e-6);
}

TEST(EigenFunction, HasTheParityOfItsState) {
    auto state = MakeDesignState(3, 17);
    for (int n : {0, 1, 2, 7, 50, 98, 99}) {
        for (double x : {0.3, 1.1, 2.4}) {
            const double sign = n % 2 == 0 ? 1.0 : -1.0;
            EXPECT_NEAR(EigenFunction(*state, n, -x), sign * EigenFunction(*state, n, x), 1e-13)
                << "n = " << n << ", x = " << x;
        }
        // An odd function vanishes at the origin, and here the zero must be exact, not merely
        // small.
        if (n % 2 == 1) {
            EXPECT_EQ(EigenFunction(*state, n, 0.0), 0.0) << n;
        }
    }
}

TEST(EigenFunction, IsNormalisedForEveryState) {
    auto state = MakeDesignState();
    auto square = [&](int& n, double x) {
        const double psi = EigenFunction(*state, n, x);
        return psi * psi;
    };
    for (int n = 0; n < DefaultStateCount; ++n)
        EXPECT_NEAR(Integrate(n, -12.0, 12.5, 1e-12, square), 1.0, 1e-12) << "n = " << n;
}

// Far out every state is zero; the Hermite factor alone would overflow there.
TEST(EigenFunction, IsZeroFarOutWithoutOverflowing) {
    auto state = MakeDesignState(2, 50);
    for (double x : {150.0, -149.788, 1e6})
        for (int n : {0, 60, 99})
            EXPECT_EQ(EigenFunction(*state, n, x), 0.0) << n << " " << x;
}

TEST(FillEigenTable, TabulatesEveryColumnAsSingleEvaluationsWould) {
    // Odd and even widths: one pairs every column with its mirror, the other leaves one unpaired.
    for (int width : {2, 3, 408, 409, 2500}) {
        auto state = MakeDesignState(25, 50);
        // The width must be set before the table is filled, since it decides both the number of
        // columns and the x of each. Columns run from 1 to width - 1: width 408 gives 407 of them,
        // width 409 gives 408.
        UpdateGeometry(*state, width, 300);
        FillEigenTable(*state);
        ASSERT_EQ(state->EigenTable.Columns, width - 1);
        ASSERT_TRUE(EigenTableIsCurrent(*state));
        // The comparison is exact, so any shortcut used to fill the table must give the same bits
        // as a single evaluation.
        for (int column = 1; column < width; ++column)
            for (int n : {0, 1, 33, 98, 99})
                EXPECT_EQ(state->EigenTable.At(n, column), EigenFunction(*state, n, ColumnToX(*state, column)))
                    << "width " << width << " column " << column << " n " << n;
    }
}

TEST(FillEigenTable, IsRecognisedAsStaleAfterAMassSpringOrWidthChange) {
    auto state = MakeDesignState();
    FillEigenTable(*state);
    EXPECT_TRUE(EigenTableIsCurrent(*state));
    // The field is written directly and nothing notifies the table, so the check itself has to
    // notice the new mass.
    state->Mass *= 2;
    EXPECT_FALSE(EigenTableIsCurrent(*state));
    // A fresh state with a current table leaves the width as the only cause of the second stale
    // result.
    state = MakeDesignState();
    FillEigenTable(*state);
    UpdateGeometry(*state, 300, 348);
    EXPECT_FALSE(EigenTableIsCurrent(*state));
}
