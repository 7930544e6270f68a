// The lesson's starting states, and the closed-form expansion of a moving
// Gaussian against the integrated one and against a direct integral.

#include "ExpansionTestSupport.h"
#include "GaussianExpansion.h"
#include "InitialStates.h"
#include "ModelFixtures.h"
#include "MyMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

const double SamplePositions[] = {-2.4, -1.7, -0.9, -0.4, 0.0, 0.3, 0.55, 1.1, 1.8, 2.4}; // m

// Positions of the mass and spring controls as MakeDesignState takes them, not values in kg or
// N/m.
struct ControlPositions {
    int Mass;
    int Spring;
};
const ControlPositions ControlCorners[] = {{1, 1}, {25, 50}, {13, 2}, {2, 25}, {1, 50}, {25, 1}};

// ⟨a⟩ = Σ conj(c_n) √(n + 1) c_{n+1}.
std::complex<double> LoweringMean(const Expansion& c) {
    std::complex<long double> sum = 0.0L;
    for (int n = 0; n + 1 < DefaultStateCount; ++n)
        sum += std::conj(std::complex<long double>(c[n])) * std::sqrt(n + 1.0L) * std::complex<long double>(c[n + 1]);
    return static_cast<std::complex<double>>(sum);
}

} // namespace

TEST(EigenstateExpansion, DensityIsStationaryAndIsPsiSquared) {
    const int states[] = {0, 1, 7, 50, 99};
    for (const ControlPositions& controls : ControlCorners)
        for (int n : states) {
            auto state = MakeDesignState(controls.Mass, controls.Spring);
            const Expansion c = EigenstateExpansion(n);
            const Expansion early = AmplitudesAt(*state, c, 0.37);
            const Expansion late = AmplitudesAt(*state, c, 0.37 + 1.234);
            for (double x : SamplePositions) {
                const double psi = EigenFunction(*state, n, x);
                EXPECT_NEAR(ExpansionDensity(*state, early, x), ExpansionDensity(*state, late, x), 1e-12)
                    << "n = " << n << ", mass " << controls.Mass << ", spring " << controls.Spring << ", x = " << x;
                EXPECT_NEAR(ExpansionDensity(*state, early, x), psi * psi, 1e-12)
                    << "n = " << n << ", mass " << controls.Mass << ", spring " << controls.Spring << ", x = " << x;
            }
        }
    EXPECT_THROW(EigenstateExpansion(-1), std::out_of_range);
    EXPECT_THROW(EigenstateExpansion(DefaultStateCount), std::out_of_range);
}

TEST(SuperpositionExpansion, DensityRepeatsAfterTheBeatPeriodAndNotBefore) {
    struct Case {
        int N, M;
        ControlPositions Controls;
    };
    const Case cases[] = {{0, 1, {1, 1}}, {3, 10, {25, 50}}, {10, 3, {13, 2}}, {0, 99, {2, 25}}, {98, 99, {1, 50}}};
    for (const Case& item : cases) {
        auto state = MakeDesignState(item.Controls.Mass, item.Controls.Spring);
        const Expansion c = SuperpositionExpansion(item.N, item.M);
        const double period = 2.0 * std::numbers::pi / (std::abs(item.M - item.N) * AngularFrequency(*state));
        const double t = 0.29;
        const Expansion now = AmplitudesAt(*state, c, t);
        const Expansion afterPeriod = AmplitudesAt(*state, c, t + period);
        double largestEarlyChange = 0.0;
        for (int i = -60; i <= 60; ++i) {
            const double x = i * 0.04;
            const double density = ExpansionDensity(*state, now, x);
            EXPECT_NEAR(ExpansionDensity(*state, afterPeriod, x), density, 1e-12)
                << item.N << " + " << item.M << " at x = " << x;
            for (double fraction : {0.25, 0.5, 0.75})
                largestEarlyChange = std::max(
                    largestEarlyChange,
                    std::fabs(ExpansionDensity(*state, AmplitudesAt(*state, c, t + fraction * period), x) - density));
        }
        EXPECT_GT(largestEarlyChange, 1e-2) << item.N << " + " << item.M;
    }
    EXPECT_THROW(SuperpositionExpansion(4, 4), std::invalid_argument);
    EXPECT_THROW(SuperpositionExpansion(0, DefaultStateCount), std::out_of_range);
}

TEST(SetCoherentPacketAtColumn, ExpandsIntoACoherentState) {
    struct Case {
        int Column;
        ControlPositions Controls;
    };
    // Columns from the centre to near the edge, where the basis still holds the state.
    const Case cases[] = {{204, {1, 1}}, {380, {1, 1}}, {20, {1, 1}},   {260, {25, 50}},
                          {120, {13, 2}}, {330, {2, 25}}, {204, {25, 50}}, {60, {1, 50}}};
    for (const Case& item : cases) {
        auto state = MakeDesignState(item.Controls.Mass, item.Controls.Spring);
        SetCoherentPacketAtColumn(*state, item.Column);
        const double length = OscillatorLength(*state);
        EXPECT_EQ(state->Center, ColumnToX(*state, item.Column));
        EXPECT_NEAR(state->Alpha * 2 * length * length, 1.0, 1e-14);
        EXPECT_NEAR(std::pow(state->Amplitude, 4) * std::numbers::pi / 2 / state->Alpha, 1.0, 1e-14);
        ComputeCoefficients(*state);
        const Expansion c = ExpansionOf(*state);

        // |c_n|² is Poisson with mean |z|², c_n = e^{−z²/2} zⁿ/√(n!), z = x0/(ℓ√2).
        const long double z = state->Center / (length * std::numbers::sqrt2);
        long double heldPoisson = 0.0L;
        for (int n = 0; n < DefaultStateCount; ++n) {
            const long double expected = std::exp(-z * z / 2 + n * std::log(std::fabs(z)) - std::lgamma(n + 1.0L) / 2) *
                                         (z < 0 && n % 2 == 1 ? -1 : 1);
            const long double exact = z == 0 ? (n == 0 ? 1.0L : 0.0L) : expected;
            heldPoisson += exact * exact;
            EXPECT_NEAR(c[n].real(), static_cast<double>(exact), 1e-10)
                << "column " << item.Column << ", mass " << item.Controls.Mass << ", spring " << item.Controls.Spring
                << ", n = " << n;
        }
        ASSERT_GT(heldPoisson, 1.0L - 1e-12L) << "column " << item.Column << " is not a case the basis holds";
    }
}

TEST(MovingGaussianExpansion, AtRestMatchesTheIntegratedExpansion) {
    struct Point {
        int X, Y;
    };
    // Narrow, wide and far off-centre packets, beside and above the area too.
    const Point releases[] = {{1, 0},     {407, 0},   {1, 345},    {407, 345}, {204, 174}, {204, 345},
                              {100, 345}, {-300, 200}, {700, 100}, {204, -200}, {50, -500}, {399, 344}};
    for (int mass : {1, 2, 13, 25})
        for (int spring : {1, 2, 25, 50}) {
            auto state = MakeDesignState(mass, spring);
            for (const Point& release : releases) {
                SetPacketFromPoint(*state, release.X, release.Y);
                ComputeCoefficients(*state);
                const Expansion closed = MovingGaussianExpansion(state->Mass, state->SpringConstant, state->Amplitude,
                                                                 state->Center, state->Alpha, 0.0);
                for (int n = 0; n < DefaultStateCount; ++n) {
                    ASSERT_NEAR(closed[n].real(), std::complex<double>(state->Coefficients[n]).real(), 1e-10)
                        << "mass " << mass << ", spring " << spring << " at " << release.X << "," << release.Y
                        << ", n = " << n;
                    ASSERT_NEAR(closed[n].imag(), 0.0, 1e-10);
                }
            }
        }
}

namespace {

// A normalised Gaussian exp(-α(x - Center)²) given a velocity, together with the oscillator it is
// released in.
struct Kick {
    ControlPositions Controls;
    double Center;   // m
    double Alpha;    // m^-2
    double Velocity; // m/s
};

// Kicks from gentle to several oscillations across the packet, centred and off-centre.
const Kick Kicks[] = {
    {{1, 1}, 0.0, 2.359063, 0.8},  {{1, 1}, 0.6, 0.95, -0.45},   {{25, 50}, -0.3, 40.0, 0.12},
    {{13, 2}, 1.1, 3.0, 0.05},     {{2, 25}, -0.8, 12.0, -0.9}, {{25, 1}, 0.2, 2.0, 0.02},
};

// From A² ∫exp(-2αx²) dx = A² sqrt(π/(2α)) = 1; for α = π/2 the amplitude is 1.
double NormalisedAmplitude(double alpha) { return std::pow(2 * alpha / std::numbers::pi, 0.25); }

} // namespace

TEST(MovingGaussianExpansion, MatchesADirectIntegralOfTheKickedPacket) {
    for (const Kick& kick : Kicks) {
        auto state = MakeDesignState(kick.Controls.Mass, kick.Controls.Spring);
        const double amplitude = NormalisedAmplitude(kick.Alpha);
        const Expansion closed = MovingGaussianExpansion(state->Mass, state->SpringConstant, amplitude, kick.Center,
                                                         kick.Alpha, kick.Velocity);
        // Simpson's rule over where the packet exceeds 1e-20 of its peak (and
        // every ψ_n lives), each point's ψ_0 .. ψ_99 evaluated once.
        const double length = OscillatorLength(*state);
        const double reach = std::sqrt(20 * std::log(10.0) / kick.Alpha);
        const double low = std::max(kick.Center - reach, -25 * length);
        const double high = std::min(kick.Center + reach, 25 * length);
        const int intervals = 1 << 14;
        const double step = (high - low) / intervals;
        const long double wavenumber = static_cast<long double>(state->Mass) * kick.Velocity / HBar;
        std::vector<std::complex<long double>> sums(DefaultStateCount);
        for (int i = 0; i <= intervals; ++i) {
            const double x = low + i * step;
            const long double weight = (i == 0 || i == intervals) ? 1 : (i % 2 == 1 ? 4 : 2);
            const long double offset = x - kick.Center;
            const std::complex<long double> packet =
                std::polar(amplitude * std::exp(-kick.Alpha * offset * offset), wavenumber * x);
            const std::array<long double, DefaultStateCount> psi = EigenfunctionsAt(*state, x);
            for (int n = 0; n < DefaultStateCount; ++n)
                sums[n] += weight * psi[n] * packet;
        }
        for (int n = 0; n < DefaultStateCount; ++n) {
            const std::complex<long double> integral = sums[n] * static_cast<long double>(step / 3);
            EXPECT_NEAR(closed[n].real(), static_cast<double>(integral.real()), 1e-10)
                << "kick " << kick.Velocity << " at " << kick.Center << ", n = " << n;
            EXPECT_NEAR(closed[n].imag(), static_cast<double>(integral.imag()), 1e-10)
                << "kick " << kick.Velocity << " at " << kick.Center << ", n = " << n;
        }
    }
}

TEST(MovingGaussianExpansion, StartsWithTheKickAndSwingsClassically) {
    for (const Kick& kick : Kicks) {
        auto state = MakeDesignState(kick.Controls.Mass, kick.Controls.Spring);
        const Expansion c = MovingGaussianExpansion(state->Mass, state->SpringConstant, NormalisedAmplitude(kick.Alpha),
                                                    kick.Center, kick.Alpha, kick.Velocity);
        long double held = 0.0L;
        for (const auto& cn : c)
            held += std::norm(cn);
        // LoweringMean does not normalise and drops levels past the last, so the means below are
        // only meaningful if the basis holds the whole packet. ASSERT ends the test here
        // otherwise.
        ASSERT_NEAR(static_cast<double>(held), 1.0, 1e-12) << "kick " << kick.Velocity << " is not held whole";

        // p = i (ħ/ℓ)/√2 (a† − a) gives ⟨p⟩ = √2 (ħ/ℓ) Im⟨a⟩; compared in units of ħ/ℓ.
        const double length = OscillatorLength(*state);
        const double hBarOverLength = static_cast<double>(HBar / length);
        // The mean momentum of the kicked packet is mv, wherever it is centred and however wide it
        // is.
        EXPECT_NEAR(std::numbers::sqrt2 * LoweringMean(c).imag(), state->Mass * kick.Velocity / hBarOverLength, 1e-9)
            << "kick " << kick.Velocity;

        // x = ℓ/√2 (a + a†) gives ⟨x⟩ = √2 ℓ Re⟨a⟩.
        const double omega = AngularFrequency(*state);
        for (double t : {0.0, 0.4, 1.7, 5.3, 31.0}) {
            const double mean = std::numbers::sqrt2 * length * LoweringMean(AmplitudesAt(*state, c, t)).real();
            // In a harmonic well the mean position follows the classical path x0 cos ωt + (v/ω)
            // sin ωt for a packet of any width. At t = 0 this reduces to the centre.
            EXPECT_NEAR(mean, kick.Center * std::cos(omega * t) + kick.Velocity / omega * std::sin(omega * t), 1e-9)
                << "kick " << kick.Velocity << " at t = " << t;
        }
    }
}

TEST(MovingGaussianExpansion, FarAndFastPacketsStayFinite) {
    auto state = MakeDesignState(25, 50);
    // Kicks far beyond what the basis holds: K is below any float's range.
    for (double velocity : {3.0, 1e3, 1e9}) {
        const Expansion c =
            MovingGaussianExpansion(state->Mass, state->SpringConstant, NormalisedAmplitude(8.0), 2.4, 8.0, velocity);
        long double held = 0.0L;
        for (int n = 0; n < DefaultStateCount; ++n) {
            ASSERT_TRUE(std::isfinite(c[n].real()) && std::isfinite(c[n].imag())) << velocity << ", n = " << n;
            held += std::norm(c[n]);
        }
        EXPECT_LT(held, velocity > 100 ? 1e-100L : 1.0L) << velocity;
    }
    const Expansion none = MovingGaussianExpansion(state->Mass, state->SpringConstant, 0.0, 0.3, 2.0, 1.0);
    for (const auto& cn : none)
        EXPECT_EQ(cn, 0.0);
}
