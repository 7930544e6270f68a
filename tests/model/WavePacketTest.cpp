#include "WavePacket.h"

#include "FaultSeam.h"
#include "GaussianOverlapOracle.h"
#include "ModelFixtures.h"
#include "MyMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
void ExpectOracleCoefficients(const SimulationState& state, const char* what) {
    const auto exact = GaussianOverlaps(state.Mass, state.SpringConstant, state.Amplitude, state.Center, state.Alpha);
    for (int n = 0; n < StateCount; ++n)
        EXPECT_NEAR(state.Coefficients[n], static_cast<double>(exact[n]), 1e-10) << what << ", n = " << n;
}

double SumOfSquares(const SimulationState& state) {
    double sum = 0;
    for (double c : state.Coefficients)
        sum += c * c;
    return sum;
}

// |Ψ|² term by term as the physics states it, with a cosine and sine per state.
double LiteralDensity(const SimulationState& state, int column, double t) {
    double re = 0, im = 0;
    for (int n = 0; n < StateCount; ++n) {
        const double e = static_cast<double>(std::sqrt(static_cast<long double>(state.SpringConstant) / state.Mass) *
                                             (n + 0.5L));
        const double v = state.Coefficients[n] * state.EigenTable.At(n, column);
        re = static_cast<double>(re + std::cos(static_cast<long double>(e) * t) * v);
        im = static_cast<double>(im + std::sin(static_cast<long double>(e) * t) * v);
    }
    return re * re + im * im;
}
} // namespace

TEST(SetPacketFromPoint, PutsThePeakOnTheRowAndNormalises) {
    auto state = MakeDesignState();
    SetPacketFromPoint(*state, 204, 247);
    EXPECT_NEAR(state->Amplitude, 1.107019, 1e-6);
    EXPECT_EQ(state->Center, 0.0);
    EXPECT_NEAR(state->Alpha, 2.359063, 1e-6);
    EXPECT_NEAR(InitialDensity(*state, 0.0), 100 / 81.6, 1e-14);
    int unused = 0;
    auto density = [&](int&, double x) { return InitialDensity(*state, x); };
    EXPECT_NEAR(Integrate(unused, -5.0, 5.0, 1e-13, density), 1.0, 1e-12);
    SetPacketFromPoint(*state, 300, 300);
    EXPECT_NEAR(state->Center, 1.176471, 1e-6);
}

TEST(ComputeCoefficients, ExpandsTheCentredPacket) {
    auto state = MakeDesignState();
    Release(*state, 204, 247);
    EXPECT_NEAR(state->Coefficients[0], 0.951027, 1e-6);
    EXPECT_NEAR(state->Coefficients[2], -0.286861, 1e-6);
    EXPECT_NEAR(state->Coefficients[4], 0.105973, 1e-6);
    for (int n = 1; n < StateCount; n += 2)
        EXPECT_NEAR(state->Coefficients[n], 0.0, 1e-15) << n;
    EXPECT_NEAR(SumOfSquares(*state), 1.0, 1e-12);
    ExpectOracleCoefficients(*state, "(204, 247)");
    PhaseFactors phases = ComputePhases(*state, 0.0);
    EXPECT_NEAR(DensityAt(*state, phases, 204), 1.2254902, 1e-7);
}

TEST(ComputeCoefficients, ExpandsTheOffCentrePacket) {
    auto state = MakeDesignState();
    Release(*state, 300, 300);
    const double expected[] = {0.614135, 0.499047, 0.412986, 0.312203, 0.230817};
    for (int n = 0; n < 5; ++n)
        EXPECT_NEAR(state->Coefficients[n], expected[n], 1e-6) << n;
    EXPECT_NEAR(SumOfSquares(*state), 1.0, 1e-12);
    ExpectOracleCoefficients(*state, "(300, 300)");
}

// Low wide packets were "converged" after five points that missed the states entirely.
TEST(ComputeCoefficients, FindsTheOverlapsOfALowWideOffCentrePacket) {
    auto state = MakeDesignState(1, 50);
    Release(*state, 400, 345);
    EXPECT_NEAR(state->Center, 2.40196, 1e-5);
    const double expected[] = {0.153, 0.00027, 0.108, 0.00033, 0.094, 0.00037};
    for (int n = 0; n < 6; ++n)
        EXPECT_NEAR(state->Coefficients[n], expected[n], 0.0005 + 0.01 * expected[n]) << n;
    ExpectOracleCoefficients(*state, "(400, 345), spring 50");
}

// H_99 overflows a double at the far ends of this packet's window, where ψ_99 is 0.
TEST(ComputeCoefficients, ExpandsAWidePacketWithoutOverflowing) {
    auto state = MakeDesignState(2, 50);
    ASSERT_NO_THROW(Release(*state, 204, 345));
    ExpectOracleCoefficients(*state, "(204, 345), mass 2, spring 50");
}

// The states share one grid and are integrated together; each must still get
// exactly what integrating it alone over the same window would give.
TEST(ComputeCoefficients, EqualsIntegratingEachStateAlone) {
    const struct { int mass, spring, x, y; } cases[] = {{1, 1, 300, 300}, {1, 50, 400, 345}, {7, 13, 20, -150}};
    for (const auto& c : cases) {
        auto state = MakeDesignState(c.mass, c.spring);
        SetPacketFromPoint(*state, c.x, c.y);
        ComputeCoefficients(*state);
        const OverlapWindow window = OverlapWindowOf(*state);
        auto integrand = [&](int& n, double x) { return OverlapIntegrand(*state, n, x); };
        for (int n = 0; n < StateCount; ++n) {
            int context = n;
            EXPECT_EQ(state->Coefficients[n],
                      Integrate(context, window.Low, window.High, 1e-12, integrand, window.MaxAcceptedStep))
                << "release at " << c.x << "," << c.y << ", n = " << n;
        }
    }
}

TEST(ComputeCoefficients, LeavesThePreviousExpansionWholeOnAFault) {
    auto state = MakeDesignState();
    Release(*state, 300, 300);
    const auto before = state->Coefficients;
    SetPacketFromPoint(*state, 100, 200);
    for (auto kind : {FloatingPointFaultKind::Overflow, FloatingPointFaultKind::DivisionByZero,
                      FloatingPointFaultKind::InvalidOperation}) {
        ArmFault(FaultSite::ComputeCoefficients, kind);
        try {
            ComputeCoefficients(*state);
            ADD_FAILURE() << "no fault";
        } catch (const FloatingPointFault& fault) {
            EXPECT_EQ(fault.Kind(), kind);
        }
        EXPECT_EQ(state->Coefficients, before);
    }
    DisarmFaults();
    state->Center = std::nan("");
    EXPECT_THROW(ComputeCoefficients(*state), FloatingPointFault);
    EXPECT_EQ(state->Coefficients, before);
}

TEST(FillEigenTable, LeavesTheTableWholeOnAFault) {
    auto state = MakeDesignState();
    FillEigenTable(*state);
    const auto before = state->EigenTable.Values;
    state->Mass *= 3;
    ArmFault(FaultSite::FillEigenTable, FloatingPointFaultKind::Overflow);
    EXPECT_THROW(FillEigenTable(*state), FloatingPointFault);
    EXPECT_EQ(state->EigenTable.Values, before);
}

TEST(DensityAt, RepeatsEveryPiSecondsAndMirrorsAtHalfThat) {
    auto state = MakeDesignState();
    Release(*state, 300, 300);
    const PhaseFactors start = ComputePhases(*state, 0.0);
    const PhaseFactors period = ComputePhases(*state, std::numbers::pi);
    const PhaseFactors half = ComputePhases(*state, std::numbers::pi / 2);
    for (int column = 1; column < DesignWidth; column += 7) {
        EXPECT_NEAR(DensityAt(*state, period, column), DensityAt(*state, start, column), 1e-12) << column;
        EXPECT_NEAR(DensityAt(*state, half, DesignWidth - column), DensityAt(*state, start, column), 1e-12)
            << column;
    }
    // The packet starts at 1.18 m: its peak is there now and on the other side half a period later.
    EXPECT_NEAR(DensityAt(*state, start, 300), InitialDensity(*state, ColumnToX(*state, 300)), 1e-9);
    EXPECT_NEAR(DensityAt(*state, half, 108), InitialDensity(*state, ColumnToX(*state, 300)), 1e-9);
}

TEST(DensityAt, AgreesWithTheTermByTermSumAtAnyTime) {
    auto state = MakeDesignState(25, 50);
    Release(*state, 250, 100);
    for (double t : {0.0, 0.37, 12.5, 999.9}) {
        const PhaseFactors phases = ComputePhases(*state, t);
        for (int column : {1, 120, 204, 260, 407})
            EXPECT_NEAR(DensityAt(*state, phases, column), LiteralDensity(*state, column, t), 1e-12)
                << "t = " << t << ", column " << column;
    }
}

TEST(DensityAt, ReadsNothingOutsideTheTable) {
    auto state = MakeDesignState();
    Release(*state, 204, 247);
    const PhaseFactors phases = ComputePhases(*state, 0.0);
    for (int column : {-5, 0, 408, 5000})
        EXPECT_EQ(DensityAt(*state, phases, column), 0.0) << column;
}

TEST(Potential, IsHalfKXSquared) {
    auto state = MakeDesignState();
    EXPECT_NEAR(Potential(*state, 2.5) / 1.25e-33, 1.0, 1e-15);
    EXPECT_EQ(Potential(*state, -2.5), Potential(*state, 2.5));
    EXPECT_EQ(Potential(*state, 0.0), 0.0);
}
