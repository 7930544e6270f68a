// Releases swept over the controls, checked against the exact overlaps.

#include "GaussianOverlapOracle.h"
#include "ModelFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
struct Point { int x, y; };

// Corners, centre, the lowest row a press accepts, columns beside the area
// (reachable while the mouse is captured) and rows above it.
const Point ReleasePoints[] = {{1, 0},    {407, 0},   {1, 345},   {407, 345}, {204, 174}, {204, 345},
                               {100, 345}, {-300, 200}, {700, 100}, {204, -200}, {50, -500}, {399, 344}};

void SweepRelease(int massPosition, int springPosition) {
    auto state = MakeDesignState(massPosition, springPosition);
    for (const Point& point : ReleasePoints) {
        SetPacketFromPoint(*state, point.x, point.y);
        ASSERT_NO_THROW(ComputeCoefficients(*state))
            << "mass " << massPosition << " spring " << springPosition << " at " << point.x << "," << point.y;
        const auto exact =
            GaussianOverlaps(state->Mass, state->SpringConstant, state->Amplitude, state->Center, state->Alpha);
        double squares = 0;
        for (int n = 0; n < DefaultStateCount; ++n) {
            const double c = state->Coefficients[n].real();
            ASSERT_TRUE(std::isfinite(c));
            ASSERT_NEAR(c, static_cast<double>(exact[n]), 1e-10)
                << "mass " << massPosition << " spring " << springPosition << " at " << point.x << ","
                << point.y << ", n = " << n;
            squares += c * c;
        }
        ASSERT_LE(squares, 1.0 + 1e-9);
    }
}
} // namespace

TEST(ReleaseSweep, CornersOfTheControls) {
    for (int mass : {1, 2, 13, 25})
        for (int spring : {1, 2, 25, 50})
            SweepRelease(mass, spring);
}

// Covers 1250 pairs with 12 points each, 15000 releases.
TEST(ReleaseSweep, FullSweepOfEveryMassAndSpringPosition) {
    for (int mass = 1; mass <= 25; ++mass)
        for (int spring = 1; spring <= 50; ++spring)
            SweepRelease(mass, spring);
}

// Packets narrower than the states (a release near the area's foot, or a tall
// narrow area) far from the centre: there a few coarse points once gave two
// estimates that agreed by chance while both were 10 % off (a soak run found
// mass 1, spring 1, centre -9.62 m, alpha 590 /m^2: c_51 -1.836e-9 for -2.058e-9).
TEST(ReleaseSweep, NarrowPacketsFarOut) {
    auto state = MakeDesignState();
    for (double alpha : {100.0, 590.10986124291901, 3000.0})
        for (double centre = -12.0; centre <= 12.0; centre += 0.4) {
            state->Alpha = alpha;
            state->Amplitude = std::pow(2.0 * alpha / M_PI, 0.25);
            state->Center = centre + 0.017647058823529;
            ComputeCoefficients(*state);
            const auto exact =
                GaussianOverlaps(state->Mass, state->SpringConstant, state->Amplitude, state->Center, state->Alpha);
            for (int n = 0; n < DefaultStateCount; ++n)
                ASSERT_NEAR(state->Coefficients[n].real(), static_cast<double>(exact[n]), 1e-10)
                    << "alpha " << alpha << ", centre " << state->Center << " m, n = " << n;
        }
}
