// The Wigner function against its closed forms: number states, a moving
// coherent packet, and the position density as its marginal.

#include "Wigner.h"

#include "HermiteSeries.h"
#include "Observables.h"
#include "OscillatorScales.h"
#include "PhysicalConstants.h"
#include "SimulationState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

const double Mass = MassAtPosition(3);             // kg
const double Spring = SpringConstantAtPosition(7);  // N/m
const double PlanckBar = static_cast<double>(HBar);

// L_n(z) by the three-term recurrence, in long double: the textbook form, not
// the normalised one the code uses.
long double Laguerre(int n, long double z) {
    long double previous = 1.0L, current = 1.0L - z;
    if (n == 0)
        return previous;
    for (int j = 1; j < n; ++j) {
        const long double next = ((2 * j + 1 - z) * current - j * previous) / (j + 1);
        previous = current;
        current = next;
    }
    return current;
}

Expansion Level(int n) {
    Expansion a{};
    a[n] = 1.0;
    return a;
}

}  // namespace

// W of ψ_n is ((−1)ⁿ/πħ) e^(−2H/ħω) L_n(4H/ħω): rings, negative at the origin
// for odd n.
TEST(Wigner, NumberStatesMatchTheirClosedForm) {
    const OscillatorScales scales = ScalesOf(Mass, Spring);
    const double omega = scales.AngularFrequency;
    for (int n : {0, 1, 2, 5, 30, 99})
        for (const auto& [X, P] : {std::pair{0.0, 0.0}, {0.3, -0.2}, {1.5, 2.0}, {-4.0, 1.0}, {9.0, -9.5}}) {
            const double x = X * scales.Length, p = P * scales.MomentumUnit;
            const long double energy = p * p / (2.0L * Mass) + Mass * omega * omega * x * x / 2.0L;  // J
            const long double h = energy / (PlanckBar * omega);
            const long double exact = (n % 2 ? -1.0L : 1.0L) / (std::numbers::pi_v<long double> * PlanckBar) *
                                      std::exp(-2.0L * h) * Laguerre(n, 4.0L * h);
            const double got = WignerAt(Level(n), Mass, Spring, x, p);
            EXPECT_NEAR(got * PlanckBar, static_cast<double>(exact * PlanckBar), 1e-12)
                << "n = " << n << " at X = " << X << ", P = " << P;
        }
}

// A coherent packet's W is the ground state's Gaussian moved to its ⟨x⟩ and
// ⟨p⟩ (as the model computes them): so the signs of x and p agree with the
// rest of the program.
TEST(Wigner, CoherentPacketIsTheGroundStateMovedToItsMeans) {
    const std::complex<double> alpha(1.2, -0.8);
    Expansion a{};
    std::complex<double> power = 1.0;
    for (int n = 0; n < 40; ++n) {
        a[n] = std::exp(-std::norm(alpha) / 2.0) * power / std::sqrt(std::tgamma(n + 1.0));
        power *= alpha;
    }
    const OscillatorScales scales = ScalesOf(Mass, Spring);
    const StateObservables means = ObservablesOf(a, Mass, Spring);
    ASSERT_GT(std::fabs(means.PMean), 0.5 * scales.MomentumUnit);
    for (const auto& [dX, dP] : {std::pair{0.0, 0.0}, {0.5, 0.0}, {0.0, -0.7}, {-1.0, 1.1}}) {
        const double x = means.XMean + dX * scales.Length;
        const double p = means.PMean + dP * scales.MomentumUnit;
        const double exact = std::exp(-dX * dX - dP * dP) / (std::numbers::pi * PlanckBar);
        EXPECT_NEAR(WignerAt(a, Mass, Spring, x, p) * PlanckBar, exact * PlanckBar, 1e-12)
            << "dX = " << dX << ", dP = " << dP;
    }
}

// ∫ W dp = |Ψ(x)|² for any state, complex amplitudes included; the grid
// holds the whole state, so W sums to one over it, and shows the negative
// values of a superposition.
TEST(Wigner, MarginalIsThePositionDensityAndTheGridHoldsTheState) {
    Expansion a{};
    a[0] = 1.0 / std::sqrt(3.0);
    a[1] = std::complex<double>(0.0, 1.0 / std::sqrt(3.0));
    a[4] = std::polar(1.0 / std::sqrt(3.0), 2.0);
    const WignerGrid grid = WignerOnGrid(a, Mass, Spring, 161, 161);
    const double dx = (grid.XHigh - grid.XLow) / (grid.Columns - 1);
    const double dp = (grid.PHigh - grid.PLow) / (grid.Rows - 1);
    const OscillatorScales scales = ScalesOf(Mass, Spring);
    double total = 0.0;
    for (int column = 0; column < grid.Columns; column += 20) {
        double marginal = 0.0;  // m^-1
        for (int row = 0; row < grid.Rows; ++row)
            marginal += grid.At(column, row) * dp;
        double xi = grid.XAt(column) / scales.Length, square = 0.0;
        HermiteSeriesSquares(a, &xi, &square, 1);
        EXPECT_NEAR(marginal * scales.Length, square, 1e-9) << "x = " << grid.XAt(column);
    }
    for (double value : grid.Values)
        total += value * dx * dp;
    EXPECT_NEAR(total, 1.0, 1e-9);
    EXPECT_LT(grid.Minimum, -0.01 / PlanckBar);
    EXPECT_GT(grid.Maximum, 0.0);
}
