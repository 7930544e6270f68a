/*
 * Checks the factorial and the two quadrature routines against values known in closed form. One
 * cubic and its hand-written primitive serve both routines, so each result is compared with an
 * exact integral, in forward and reversed order of the bounds. Each integrand receives a context
 * by reference as its first argument; most tests ignore it, while the eigenfunction test uses it
 * to carry the state number. The fault tests feed integrands that give NaN or infinity and expect
 * an exception in place of a number.
 */
#include "MyMath.h"

#include "Eigenstates.h"
#include "ModelFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Factorial, MultipliesDownToTwoAndTreatsSmallArgumentsAsOne) {
    // Up to 20! the products are exact in a double, since the odd part of 20! is far below 2^53,
    // so plain equality holds. 99! is rounded, hence the relative comparison below.
    const struct { int n; double expected; } cases[] = {
        {-3, 1.0}, {0, 1.0}, {1, 1.0}, {5, 120.0}, {10, 3628800.0}, {20, 2432902008176640000.0}};
    for (const auto& c : cases)
        EXPECT_EQ(Factorial(c.n), c.expected) << "n = " << c.n;
    EXPECT_NEAR(Factorial(99) / 9.33262154439441e155, 1.0, 1e-14);
}

namespace {
auto Cubic = [](int&, double x) { return 2 * x * x * x - x * x + 3; };
// The primitive is x⁴/2 − x³/3 + 3x. From −1 to 2 it gives 11.333… − (−2.166…) = 13.5.
double CubicIntegral(double a, double b) {
    auto primitive = [](double x) { return x * x * x * x / 2 - x * x * x / 3 + 3 * x; };
    return primitive(b) - primitive(a);
}
} // namespace

// Simpson's rule has no error term up to degree three, so the tolerance covers rounding only.
TEST(Simpson, IsExactForCubicsWhateverTheBoundsOrder) {
    int context = 0;
    EXPECT_NEAR(Simpson(2, context, -1.0, 2.0, Cubic), CubicIntegral(-1.0, 2.0), 1e-13);
    EXPECT_NEAR(Simpson(2, context, 2.0, -1.0, Cubic), -CubicIntegral(-1.0, 2.0), 1e-13);
    EXPECT_EQ(Simpson(4, context, 1.5, 1.5, Cubic), 0.0);
}

TEST(Simpson, PassesTheContextThroughUnchanged) {
    int context = 7;
    // Starts at a value the context never has, so an integrand that is never called fails the test
    // too.
    int seen = -1;
    Simpson(4, context, 0.0, 1.0, [&](int& c, double) { seen = c; return 0.0; });
    EXPECT_EQ(seen, 7);
}

TEST(Integrate, HandlesCubicsEqualAndReversedBounds) {
    int context = 0;
    EXPECT_NEAR(Integrate(context, -1.0, 2.0, 1e-12, Cubic), CubicIntegral(-1.0, 2.0), 1e-12);
    EXPECT_NEAR(Integrate(context, 2.0, -1.0, 1e-12, Cubic), -CubicIntegral(-1.0, 2.0), 1e-12);
    EXPECT_EQ(Integrate(context, 0.5, 0.5, 1e-12, Cubic), 0.0);
}

TEST(Integrate, RaisesInsteadOfReturningNotANumber) {
    int context = 0;
    auto nan = [](int&, double) { return std::numeric_limits<double>::quiet_NaN(); };
    // Caught by hand because EXPECT_THROW alone would not check the kind and the text.
    try {
        Integrate(context, 0.0, 1.0, 1e-12, nan);
        FAIL() << "no fault raised";
    } catch (const FloatingPointFault& fault) {
        EXPECT_EQ(fault.Kind(), FloatingPointFaultKind::InvalidOperation);
        EXPECT_STREQ(fault.what(), "Invalid floating point operation");
    }
}

TEST(Integrate, RaisesOverflowForAnInfiniteIntegral) {
    int context = 0;
    auto infinite = [](int&, double) { return std::numeric_limits<double>::infinity(); };
    EXPECT_THROW(Integrate(context, 0.0, 1.0, 1e-12, infinite), FloatingPointFault);
}

// Finite at the first three points (0, 0.5 and 1), infinite at 0.25, which the
// first refinement adds: the estimate turns infinite while the previous one was
// finite, and that is an overflow, not an invalid operation.
TEST(Integrate, ReportsOverflowWhenARefinementMeetsASingularity) {
    int context = 0;
    // Gives 4, 4 and 1.33 at 0, 0.5 and 1. As 0.25 is exact in binary, the difference there is
    // exactly 0 and the quotient infinite.
    auto singular = [](int&, double x) { return 1.0 / std::fabs(x - 0.25); };
    try {
        Integrate(context, 0.0, 1.0, 1e-12, singular);
        FAIL() << "no fault raised";
    } catch (const FloatingPointFault& fault) {
        EXPECT_EQ(fault.Kind(), FloatingPointFaultKind::Overflow);
        EXPECT_STREQ(fault.what(), "Floating point overflow");
    }
}

// ψ_1² vanishes at 0 and is negligible at ±5 m and ±10 m: five points alone
// would "converge" on nothing.
TEST(Integrate, DoesNotStopBeforeItHasSeenTheIntegrand) {
    auto state = MakeDesignState();
    auto squareOfPsi1 = [&](int& n, double x) {
        const double psi = EigenFunction(*state, n, x);
        return psi * psi;
    };
    int n = 1;
    EXPECT_NEAR(Integrate(n, -10.0, 10.0, 1e-12, squareOfPsi1), 1.0, 1e-12);
    // ψ_3 is odd as well, so it also vanishes at the midpoint. The integrand reads n through the
    // context, so changing n is enough to switch states.
    n = 3;
    EXPECT_NEAR(Integrate(n, -10.0, 10.0, 1e-12, squareOfPsi1), 1.0, 1e-12);
}

TEST(FloatingPointFault, CarriesTheThreeTexts) {
    EXPECT_STREQ(FloatingPointFault(FloatingPointFaultKind::Overflow).what(), "Floating point overflow");
    EXPECT_STREQ(FloatingPointFault(FloatingPointFaultKind::DivisionByZero).what(),
                 "Floating point division by zero");
    EXPECT_STREQ(FloatingPointFault(FloatingPointFaultKind::InvalidOperation).what(),
                 "Invalid floating point operation");
}
