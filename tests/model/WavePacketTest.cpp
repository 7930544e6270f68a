/*
 * Checks the path from a release point to the density on screen: the point sets a Gaussian packet,
 * the packet is expanded over the oscillator's states, and a snapshot at time t turns the
 * coefficients into amplitudes that are summed with the eigenfunction table at a column. Expected
 * values come from closed forms, an independent overlap oracle, a literal term-by-term sum and
 * symmetries of the oscillator. Coefficients are compared bit for bit where only the way of
 * computing them differs. Injected faults check that a failed computation leaves the previous
 * results in place.
 */
#include "WavePacket.h"

#include "FaultSeam.h"
#include "GaussianOverlapOracle.h"
#include "ModelFixtures.h"
#include "MyMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {
// Compares all the coefficients with the oracle, which works from the packet and oscillator
// parameters alone. The imaginary parts must be exactly zero, since a packet at rest and the
// states are both real. The checks are non-fatal, so one run lists each n that is off.
void ExpectOracleCoefficients(const SimulationState& state, const char* what) {
    const auto exact = GaussianOverlaps(state.Mass, state.SpringConstant, state.Amplitude, state.Center, state.Alpha);
    for (int n = 0; n < DefaultStateCount; ++n) {
        EXPECT_NEAR(state.Coefficients[n].real(), static_cast<double>(exact[n]), 1e-10) << what << ", n = " << n;
        EXPECT_EQ(state.Coefficients[n].imag(), 0.0) << what << ", n = " << n;
    }
}

// Total probability held by the expansion: 1 when the states can represent the whole normalised
// packet, less when part of it lies outside their span.
double SumOfSquares(const SimulationState& state) {
    double sum = 0;
    for (const auto& c : state.Coefficients)
        sum += std::norm(c);
    return sum;
}

// |Ψ|² term by term as the physics states it, with a cosine and sine per state.
double LiteralDensity(const SimulationState& state, int column, double t) {
    // Reads only the real parts of the coefficients, so it holds for packets at rest, not for a
    // complex expansion. The sine is added with a plus sign, which gives the conjugate of Ψ; the
    // squared modulus is the same either way.
    double re = 0, im = 0;
    for (int n = 0; n < DefaultStateCount; ++n) {
        // Phase rate of level n, ω(n + ½) with ω = √(k/m); ħ has already cancelled.
        const double e = static_cast<double>(std::sqrt(static_cast<long double>(state.SpringConstant) / state.Mass) *
                                             (n + 0.5L));
        const double v = state.Coefficients[n].real() * state.EigenTable.At(n, column);
        re = static_cast<double>(re + std::cos(static_cast<long double>(e) * t) * v);
        im = static_cast<double>(im + std::sin(static_cast<long double>(e) * t) * v);
    }
    return re * re + im * im;
}
} // namespace

// The columns are 81.6 to the metre with x = 0 at column 204, so column 300 gives 96 / 81.6 =
// 1.176471 m. Normalising ties the width to the peak: α = πA⁴/2, and A² = 100 / 81.6 gives
// 2.359063.
TEST(SetPacketFromPoint, PutsThePeakOnTheRowAndNormalises) {
    auto state = MakeDesignState();
    SetPacketFromPoint(*state, 204, 247);
    EXPECT_NEAR(state->Amplitude, 1.107019, 1e-6);
    EXPECT_EQ(state->Center, 0.0);
    EXPECT_NEAR(state->Alpha, 2.359063, 1e-6);
    EXPECT_NEAR(InitialDensity(*state, 0.0), 100 / 81.6, 1e-14);
    // Integrate hands its context to the integrand by reference; this integrand needs none.
    int unused = 0;
    auto density = [&](int&, double x) { return InitialDensity(*state, x); };
    // At ±5 m the density has fallen by exp(−2 · 2.359 · 25), about e⁻¹¹⁸, so this range holds the
    // whole integral.
    EXPECT_NEAR(Integrate(unused, -5.0, 5.0, 1e-13, density), 1.0, 1e-12);
    SetPacketFromPoint(*state, 300, 300);
    EXPECT_NEAR(state->Center, 1.176471, 1e-6);
}

TEST(ComputeCoefficients, ExpandsTheCentredPacket) {
    auto state = MakeDesignState();
    Release(*state, 204, 247);
    EXPECT_NEAR(state->Coefficients[0].real(), 0.951027, 1e-6);
    EXPECT_NEAR(state->Coefficients[2].real(), -0.286861, 1e-6);
    EXPECT_NEAR(state->Coefficients[4].real(), 0.105973, 1e-6);
    // A centred packet is even, so its overlap with an odd state vanishes.
    for (int n = 1; n < DefaultStateCount; n += 2)
        EXPECT_NEAR(std::abs(state->Coefficients[n]), 0.0, 1e-15) << n;
    // The three coefficients above already give 0.9045 + 0.0823 + 0.0112 = 0.998; the higher even
    // levels supply the rest.
    EXPECT_NEAR(SumOfSquares(*state), 1.0, 1e-12);
    ExpectOracleCoefficients(*state, "(204, 247)");
    const FrameSnapshot snapshot = TakeSnapshot(*state, 0.0);
    // At time zero the sum over states must rebuild the packet's own peak, 100 / 81.6, at the
    // centre column.
    EXPECT_NEAR(DensityAt(*state, snapshot, 204), 1.2254902, 1e-7);
}

TEST(ComputeCoefficients, ExpandsTheOffCentrePacket) {
    auto state = MakeDesignState();
    Release(*state, 300, 300);
    const double expected[] = {0.614135, 0.499047, 0.412986, 0.312203, 0.230817};
    for (int n = 0; n < 5; ++n)
        EXPECT_NEAR(state->Coefficients[n].real(), expected[n], 1e-6) << n;
    EXPECT_NEAR(SumOfSquares(*state), 1.0, 1e-12);
    ExpectOracleCoefficients(*state, "(300, 300)");
}

// Low wide packets were "converged" after five points that missed the states entirely.
TEST(ComputeCoefficients, FindsTheOverlapsOfALowWideOffCentrePacket) {
    auto state = MakeDesignState(1, 50);
    Release(*state, 400, 345);
    EXPECT_NEAR(state->Center, 2.40196, 1e-5);
    // Rounded values, hence the mixed tolerance: 0.153 may be off by about 0.002, while the odd
    // levels are in effect only required to be near zero. The oracle check below is the tight one.
    const double expected[] = {0.153, 0.00027, 0.108, 0.00033, 0.094, 0.00037};
    for (int n = 0; n < 6; ++n)
        EXPECT_NEAR(state->Coefficients[n].real(), expected[n], 0.0005 + 0.01 * expected[n]) << n;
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
        // Window, tolerance and largest accepted step must all match those of the joint
        // integration; another grid would change the last bits and fail the exact comparison.
        const OverlapWindow window = OverlapWindowOf(*state);
        auto integrand = [&](int& n, double x) { return OverlapIntegrand(*state, n, x); };
        for (int n = 0; n < DefaultStateCount; ++n) {
            // The context carries the state number to the integrand by non-const reference; a copy
            // keeps the loop counter out of its reach.
            int context = n;
            EXPECT_EQ(state->Coefficients[n],
                      Integrate(context, window.Low, window.High, 1e-12, integrand, window.MaxAcceptedStep))
                << "release at " << c.x << "," << c.y << ", n = " << n;
        }
    }
}

// The lanes follow the cores the process may use, so a release must give the
// same coefficients, to the bit, however many there are.
TEST(ComputeCoefficients, GivesTheSameCoefficientsOnAnyNumberOfLanes) {
    const struct { int mass, spring, x, y; } cases[] = {{1, 1, 204, 247}, {1, 50, 400, 345}, {7, 13, 20, -150}};
    for (const auto& c : cases) {
        auto one = MakeDesignState(c.mass, c.spring);
        SetPacketFromPoint(*one, c.x, c.y);
        // One lane is the reference; each other lane count starts from a fresh state, so no
        // earlier result can stand in for its own.
        ComputeCoefficients(*one, 1);
        for (int lanes : {2, 8}) {
            auto many = MakeDesignState(c.mass, c.spring);
            SetPacketFromPoint(*many, c.x, c.y);
            ComputeCoefficients(*many, lanes);
            for (int n = 0; n < DefaultStateCount; ++n)
                EXPECT_EQ(many->Coefficients[n], one->Coefficients[n])
                    << "release at " << c.x << "," << c.y << " on " << lanes << " lanes, n = " << n;
        }
    }
}

TEST(ComputeCoefficients, LeavesThePreviousExpansionWholeOnAFault) {
    auto state = MakeDesignState();
    Release(*state, 300, 300);
    const auto before = state->Coefficients;
    // Another packet, so that even a partly written expansion would differ from the saved one.
    SetPacketFromPoint(*state, 100, 200);
    for (auto kind : {FloatingPointFaultKind::Overflow, FloatingPointFaultKind::DivisionByZero,
                      FloatingPointFaultKind::InvalidOperation}) {
        ArmFault(FaultSite::ComputeCoefficients, kind);
        // Caught by hand rather than with EXPECT_THROW, because the kind the fault carries is
        // checked too.
        try {
            ComputeCoefficients(*state);
            ADD_FAILURE() << "no fault";
        } catch (const FloatingPointFault& fault) {
            EXPECT_EQ(fault.Kind(), kind);
        }
        EXPECT_EQ(state->Coefficients, before);
    }
    // With the seam disarmed, the next fault can come only from the NaN centre itself.
    DisarmFaults();
    state->Center = std::nan("");
    EXPECT_THROW(ComputeCoefficients(*state), FloatingPointFault);
    EXPECT_EQ(state->Coefficients, before);
}

TEST(FillEigenTable, LeavesTheTableWholeOnAFault) {
    auto state = MakeDesignState();
    FillEigenTable(*state);
    const auto before = state->EigenTable.Values;
    // A changed mass changes the eigenfunctions; with the old mass, a table overwritten before the
    // fault would look untouched.
    state->Mass *= 3;
    ArmFault(FaultSite::FillEigenTable, FloatingPointFaultKind::Overflow);
    EXPECT_THROW(FillEigenTable(*state), FloatingPointFault);
    EXPECT_EQ(state->EigenTable.Values, before);
}

TEST(DensityAt, RepeatsEveryPiSecondsAndMirrorsAtHalfThat) {
    auto state = MakeDesignState();
    Release(*state, 300, 300);
    const FrameSnapshot start = TakeSnapshot(*state, 0.0);
    // Here ω = 2, so after 2π/ω = π the phases of any two levels differ by a multiple of 2π more
    // than at the start, and the density returns. After half of that, odd levels have changed sign
    // relative to even ones, which mirrors the density about x = 0.
    const FrameSnapshot period = TakeSnapshot(*state, std::numbers::pi);
    const FrameSnapshot half = TakeSnapshot(*state, std::numbers::pi / 2);
    for (int column = 1; column < DesignWidth; column += 7) {
        EXPECT_NEAR(DensityAt(*state, period, column), DensityAt(*state, start, column), 1e-12) << column;
        EXPECT_NEAR(DensityAt(*state, half, DesignWidth - column), DensityAt(*state, start, column), 1e-12)
            << column;
    }
    // The packet starts at 1.18 m: its peak is there now and on the other side half a period later.
    EXPECT_NEAR(DensityAt(*state, start, 300), InitialDensity(*state, ColumnToX(*state, 300)), 1e-9);
    // Column 108 mirrors column 300 about the centre: 2 · 204 − 300.
    EXPECT_NEAR(DensityAt(*state, half, 108), InitialDensity(*state, ColumnToX(*state, 300)), 1e-9);
}

TEST(DensityAt, AgreesWithTheTermByTermSumAtAnyTime) {
    auto state = MakeDesignState(25, 50);
    Release(*state, 250, 100);
    for (double t : {0.0, 0.37, 12.5, 999.9}) {
        const FrameSnapshot phases = TakeSnapshot(*state, t);
        for (int column : {1, 120, 204, 260, 407})
            EXPECT_NEAR(DensityAt(*state, phases, column), LiteralDensity(*state, column, t), 1e-12)
                << "t = " << t << ", column " << column;
    }
}

// Ψ = Σ c_n ψ_n e^{−i(n + ½)ωt}: for real c_n, Im a_n(t) = −c_n sin((n + ½)ωt).
// The conjugate gives the same |Ψ|² but runs time backwards for the phase,
// Re/Im and ⟨p⟩, so the sign is checked here and |Ψ|² must not see it.
TEST(TakeSnapshot, EvolvesForwardAndLeavesTheDensityUnchanged) {
    auto state = MakeDesignState(3, 7);
    Release(*state, 300, 300);
    const double omega = std::sqrt(state->SpringConstant / state->Mass);
    for (double t : {0.01, 0.4, 17.3}) {
        const FrameSnapshot snapshot = TakeSnapshot(*state, t);
        EXPECT_EQ(snapshot.SimTime, t);
        for (int n = 0; n < 5; ++n) {
            const std::complex<double> expected = state->Coefficients[n] * std::exp(std::complex<double>(0, -(n + 0.5) * omega * t));
            EXPECT_NEAR(snapshot.Real[n], expected.real(), 1e-12) << "t = " << t << ", n = " << n;
            EXPECT_NEAR(snapshot.Imaginary[n], expected.imag(), 1e-12) << "t = " << t << ", n = " << n;
        }
        // Exact equality is fair here: negating each imaginary term negates the rounded sum
        // without changing its size.
        FrameSnapshot conjugate = snapshot;
        for (double& im : conjugate.Imaginary)
            im = -im;
        for (int column = 1; column < DesignWidth; column += 5) {
            EXPECT_EQ(DensityAt(*state, snapshot, column), DensityAt(*state, conjugate, column)) << column;
            EXPECT_EQ(PsiAt(*state, snapshot, column), std::conj(PsiAt(*state, conjugate, column))) << column;
        }
    }
}

// A complex expansion (a moving packet) evolves by the same factors.
TEST(TakeSnapshot, RotatesComplexCoefficients) {
    auto state = MakeDesignState();
    state->Coefficients = {};
    // A single level with |c|² = 0.36 + 0.64 = 1, set directly, since a release yields only real
    // coefficients. It turns by −1.5ωt, which is −0.9 rad at ω = 2 and t = 0.3.
    state->Coefficients[1] = {0.6, -0.8};
    const double omega = std::sqrt(state->SpringConstant / state->Mass);
    const double t = 0.3;
    const FrameSnapshot snapshot = TakeSnapshot(*state, t);
    const std::complex<double> expected = std::complex<double>(0.6, -0.8) * std::exp(std::complex<double>(0, -1.5 * omega * t));
    EXPECT_NEAR(snapshot.Amplitude(1).real(), expected.real(), 1e-15);
    EXPECT_NEAR(snapshot.Amplitude(1).imag(), expected.imag(), 1e-15);
    // Rotation must not mix levels: an empty one stays exactly zero.
    EXPECT_EQ(snapshot.Amplitude(0), std::complex<double>(0.0, 0.0));
}

TEST(DensityAt, ReadsNothingOutsideTheTable) {
    auto state = MakeDesignState();
    Release(*state, 204, 247);
    const FrameSnapshot phases = TakeSnapshot(*state, 0.0);
    // 0 and 408 are the first columns outside on either side; 1 and 407 are still inside.
    for (int column : {-5, 0, 408, 5000}) {
        EXPECT_EQ(DensityAt(*state, phases, column), 0.0) << column;
        EXPECT_EQ(PsiAt(*state, phases, column), std::complex<double>(0.0, 0.0)) << column;
    }
}

TEST(Potential, IsHalfKXSquared) {
    auto state = MakeDesignState();
    // ½ · k · 2.5² = 1.25e-33 for k = 4e-34. The ratio is compared because an absolute tolerance
    // of 1e-15 would accept any value this small, zero included.
    EXPECT_NEAR(Potential(*state, 2.5) / 1.25e-33, 1.0, 1e-15);
    EXPECT_EQ(Potential(*state, -2.5), Potential(*state, 2.5));
    EXPECT_EQ(Potential(*state, 0.0), 0.0);
}
