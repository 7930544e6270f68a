// How far the expansion's numbers are trusted: the share a measurement needs
// and the time up to which the levels' phases hold.

#include "ExpansionTestSupport.h"
#include "InitialStates.h"
#include "ModelFixtures.h"
#include "NumericalReach.h"
#include "WavePacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(NumericalReach, AStateIsMeasuredWhenTheBasisHoldsEnoughOfIt) {
    const auto scaled = [](double share) {
        Expansion c = SuperpositionExpansion(4, 9);
        for (std::complex<double>& value : c)
            value *= std::sqrt(share);
        return c;
    };
    Expansion broken = EigenstateExpansion(2);
    broken[5] = std::nan("");
    const struct {
        const char* what;
        Expansion coefficients;
        bool measurable;
    } cases[] = {
        {"held whole", EigenstateExpansion(0), true},
        {"just above the least share", scaled(SmallestMeasurableShare * 1.01), true},
        {"just below it", scaled(SmallestMeasurableShare * 0.99), false},
        {"nothing", Expansion{}, false},
        {"not finite", broken, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanBeMeasured(c.coefficients), c.measurable) << c.what;
}

// Up to the latest accurate time the phase of ψ_99 in a frame is within the
// bound of its exact value, (99.5)ωt reduced in long double, and the bound
// there is the largest error allowed.
TEST(NumericalReach, ThePhaseErrorStaysWithinItsBound) {
    constexpr long double TwoPi = 2.0L * std::numbers::pi_v<long double>;
    for (const auto& [massPosition, springPosition] : {std::pair{1, 1}, {25, 50}, {3, 7}, {1, 50}, {25, 1}}) {
        auto state = MakeDesignState(massPosition, springPosition);
        state->Coefficients = EigenstateExpansion(DefaultStateCount - 1);
        const double latest = LatestAccurateTime(state->Mass, state->SpringConstant);
        EXPECT_NEAR(PhaseErrorBound(state->Mass, state->SpringConstant, -latest), LargestPhaseError, 1e-15);
        const long double omega = std::sqrt(static_cast<long double>(state->SpringConstant) / state->Mass);
        for (const double fraction : {1e-6, 1e-3, 0.0317, 0.29, 0.77, 1.0}) {
            const double t = fraction * latest;
            const FrameSnapshot snapshot = TakeSnapshot(*state, t);
            const long double exact = std::remainder((DefaultStateCount - 0.5L) * omega * t, TwoPi);
            // a_99 = e^{−iθ}
            const double shown = -std::atan2(snapshot.Imaginary[DefaultStateCount - 1], snapshot.Real[DefaultStateCount - 1]);
            const double error = std::abs(static_cast<double>(std::remainder(shown - exact, TwoPi)));
            EXPECT_LE(error, PhaseErrorBound(state->Mass, state->SpringConstant, t) + 1e-15)
                << "mass " << massPosition << ", spring " << springPosition << ", t = " << t;
        }
    }
}
