// The basis beyond the default 100 states: a 400-state release and the
// eigenfunctions past n = 171 (where n! leaves a double) against values
// computed with 50 digits (BasisReference.h, by make_basis_reference.py).

#include "BasisReference.h"
#include "ModelFixtures.h"

#include "Eigenstates.h"
#include "GaussianExpansion.h"
#include "MyMath.h"
#include "WavePacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The reference's oscillator on an area of `width` px, the basis `states`.
std::unique_ptr<SimulationState> ReferenceState(int states, int width = DesignWidth) {
    auto state = MakeDesignState();
    state->Mass = basis_reference::Mass;
    state->SpringConstant = basis_reference::SpringConstant;
    state->States = states;
    UpdateGeometry(*state, width, DesignHeight);
    return state;
}

}  // namespace

TEST(Basis, A400StateReleaseMatchesTheFiftyDigitReference) {
    auto state = ReferenceState(basis_reference::States);
    // A peak of 1 m^-1/2: the coefficients are then the overlaps per amplitude.
    state->Amplitude = 1.0;
    state->Center = basis_reference::Center;
    state->Alpha = basis_reference::Alpha;
    ComputeCoefficients(*state);
    ASSERT_EQ(state->Coefficients.States(), basis_reference::States);
    const Expansion closedForm = MovingGaussianExpansion(state->Mass, state->SpringConstant, 1.0, state->Center,
                                                         state->Alpha, 0.0, basis_reference::States);
    for (int n = 0; n < basis_reference::States; ++n) {
        EXPECT_NEAR(state->Coefficients[n].real(), basis_reference::OverlapsPerAmplitude[n], 1e-10) << "n = " << n;
        EXPECT_NEAR(std::abs(closedForm[n] - basis_reference::OverlapsPerAmplitude[n]), 0.0, 1e-10) << "n = " << n;
    }
    // The packet is narrow enough that the default basis misses a good part of it.
    double held100 = 0.0, held400 = 0.0;
    for (int n = 0; n < basis_reference::States; ++n) {
        const double weight = std::norm(state->Coefficients[n]) * std::sqrt(2.0 * state->Alpha / M_PI);
        (n < DefaultStateCount ? held100 : held400) += weight;
    }
    EXPECT_LT(held100, 0.85) << held100;
    EXPECT_GT(held400, 0.1) << held400;
}

TEST(Basis, EigenfunctionsPastTheFactorialsRangeMatchTheReference) {
    auto state = ReferenceState(basis_reference::States);
    for (const auto& value : basis_reference::EigenValues) {
        const double psi = EigenFunction(*state, value.N, value.X);
        ASSERT_TRUE(std::isfinite(psi)) << value.N << " at " << value.X;
        EXPECT_NEAR(psi, value.Psi, 1e-12 * std::max(1.0, std::fabs(value.Psi))) << value.N << " at " << value.X;
    }
}

TEST(Basis, StatesPastTheFactorialsRangeAreNormalised) {
    auto state = ReferenceState(basis_reference::States);
    auto square = [&](int& n, double x) {
        const double psi = EigenFunction(*state, n, x);
        return psi * psi;
    };
    // ψ_399 turns at ξ = √799 ≈ 28.3, 20.5 m here.
    for (int n : {171, 172, 250, 399})
        EXPECT_NEAR(Integrate(n, -27.0, 27.5, 1e-12, square), 1.0, 1e-10) << "n = " << n;
}

TEST(Basis, TheTableHoldsEveryStateOfItsBasis) {
    for (int states : {200, 400}) {
        auto state = ReferenceState(states, 3840);
        FillEigenTable(*state);
        ASSERT_EQ(state->EigenTable.States, states);
        ASSERT_TRUE(EigenTableIsCurrent(*state));
        for (int column = 1; column < 3840; column += 37)
            for (int n : {0, 170, 171, states - 1})
                ASSERT_EQ(state->EigenTable.At(n, column), EigenFunction(*state, n, ColumnToX(*state, column)))
                    << states << " states, column " << column << ", n " << n;
        state->States = DefaultStateCount;
        EXPECT_FALSE(EigenTableIsCurrent(*state)) << "a table of another basis is stale";
    }
}
