// Energy and position measurements: their outcomes against |c_n|² and |Ψ|²,
// repeatability from a seed, and the packet a position measurement leaves.

#include "Eigenstates.h"
#include "ExpansionTestSupport.h"
#include "FloatingPointFault.h"
#include "GaussianExpansion.h"
#include "InitialStates.h"
#include "Measurement.h"
#include "ModelFixtures.h"
#include "PositionCollapse.h"
#include "RepeatedMeasurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <tuple>
#include <vector>

namespace {

// A fixed seed makes the draws the same on every run, so a statistical bound such as a p-value
// above 1e-3 either holds on each run or fails on each run.
constexpr uint64_t LessonSeed = 20240611;

// A released packet (real coefficients) and a kicked, off-centre one (complex).
Expansion ReleasedPacket(int massPosition, int springPosition, int x, int y) {
    auto state = MakeDesignState(massPosition, springPosition);
    Release(*state, x, y);
    return ExpansionOf(*state);
}

// The factor (2α/π)^¼ normalises a Gaussian e^{−α(x−x₀)²}, whose square integrates to
// A²·√(π/(2α)); for α = 5 it is about 1.336. The state supplies just its mass and spring constant,
// and its own coefficients are not touched.
Expansion KickedPacket(const SimulationState& state, double center, double alpha, double velocity) {
    return MovingGaussianExpansion(state.Mass, state.SpringConstant, std::pow(2 * alpha / std::numbers::pi, 0.25),
                                   center, alpha, velocity);
}

} // namespace

TEST(EnergyMeasurement, CountsMatchTheProbabilities) {
    auto state = MakeDesignState(13, 25);
    // A packet the basis holds 0.6 of: its probabilities are |c_n|²/Σ|c_k|².
    Expansion partlyHeld = SuperpositionExpansion(2, 7);
    // Scaling the amplitudes by √0.6 scales their squares by 0.6, so the sum of probabilities is
    // no longer 1 and both the draw and the match have to divide by it.
    for (std::complex<double>& c : partlyHeld)
        c *= std::sqrt(0.6);
    // An energy draw needs coefficients alone, so packets from oscillators of different mass and
    // spring can share one list.
    const Expansion states[] = {ReleasedPacket(1, 1, 204, 247), ReleasedPacket(2, 25, 300, 300),
                                KickedPacket(*state, -0.4, 5.0, 0.3), SuperpositionExpansion(2, 7), partlyHeld};
    for (const Expansion& c : states) {
        // A new generator for each state keeps its counts independent of the states before it in
        // the list.
        MeasurementGenerator generator(LessonSeed);
        const EnergyHistogram counts = DrawEnergyLevels(c, generator, 10000);
        const ChiSquareMatch match = MatchEnergyHistogram(counts, c);
        EXPECT_GT(match.PValue, 1e-3) << "χ² " << match.Statistic << " with " << match.DegreesOfFreedom << " dof";
        // With no degrees of freedom the p-value is 1 whatever was counted, and the check above
        // would prove nothing.
        EXPECT_GE(match.DegreesOfFreedom, 1);
    }
    // The test has power: counts of one state against another's probabilities.
    MeasurementGenerator generator(LessonSeed);
    // The counts come from the packet released at y = 247 and are matched against one released at
    // y = 240. Seven pixels have to be enough to push the p-value below 1e-6.
    const EnergyHistogram counts = DrawEnergyLevels(states[0], generator, 10000);
    EXPECT_LT(MatchEnergyHistogram(counts, ReleasedPacket(1, 1, 204, 240)).PValue, 1e-6);
}

TEST(EnergyMeasurement, ASingleLevelIsAlwaysFound) {
    MeasurementGenerator generator(LessonSeed);
    // The lowest level, one in the middle and the highest of the basis, so a search over
    // cumulative probabilities is tried at both of its ends.
    for (int n : {0, 37, 99}) {
        Expansion c{};
        // The amplitude is purely imaginary and its square is 0.09. A draw that used the real part
        // would see nothing, and one that did not normalise would find the level in 9 % of the
        // draws.
        c[n] = {0.0, 0.3};
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(DrawEnergyLevel(c, generator), n);
        // The 500 counts fall in a single bin, which leaves no degree of freedom and nothing to
        // disagree about, hence exactly 1.
        const ChiSquareMatch match = MatchEnergyHistogram(DrawEnergyLevels(c, generator, 500), c);
        EXPECT_EQ(match.DegreesOfFreedom, 0);
        EXPECT_EQ(match.PValue, 1.0);
    }
    // An outcome of probability 0 cannot match.
    EnergyHistogram impossible(DefaultStateCount, 0);
    // One count in 500 is a small deviation by number, but level 5 has zero amplitude in the
    // ground state, so the p-value has to be exactly 0 and not merely small.
    impossible[0] = 499;
    impossible[5] = 1;
    EXPECT_EQ(MatchEnergyHistogram(impossible, EigenstateExpansion(0)).PValue, 0.0);
}

// Levels expected fewer than five times share a bin, which keeps their
// observed counts: the statistic of hand-made histograms, worked out by hand.
TEST(EnergyMeasurement, RareLevelsArePooledWithTheirCounts) {
    // Counts add up to 1000 in both cases, so the expected counts are 1000 times the
    // probabilities. The degrees of freedom are the bins after pooling less one: three bins give
    // 2.
    const struct {
        std::vector<double> probabilities;
        EnergyHistogram counts;
        double statistic;
        int degreesOfFreedom;
    } cases[] = {
        // Level 3 (4 expected) joins level 2 (6 expected): 25/500 + 0/490 + 25/10.
        {{0.5, 0.49, 0.006, 0.004}, {495, 490, 7, 8}, 2.55, 2},
        // Levels 2..4 (2 expected each) make a bin of their own: 100/500 + 0/494 + 100/6.
        {{0.5, 0.494, 0.002, 0.002, 0.002}, {490, 494, 5, 4, 7}, 0.2 + 100.0 / 6.0, 2},
    };
    for (const auto& c : cases) {
        Expansion coefficients{};
        // Square roots as amplitudes give back the listed probabilities when squared; the levels
        // beyond the list keep amplitude 0, and the histogram may be shorter than the basis.
        for (std::size_t n = 0; n < c.probabilities.size(); ++n)
            coefficients[n] = std::sqrt(c.probabilities[n]);
        const ChiSquareMatch match = MatchEnergyHistogram(c.counts, coefficients);
        EXPECT_NEAR(match.Statistic, c.statistic, 1e-9 * c.statistic);
        EXPECT_EQ(match.DegreesOfFreedom, c.degreesOfFreedom);
    }
}

TEST(EnergyMeasurement, NothingToMeasureIsAnInvalidOperation) {
    MeasurementGenerator generator(LessonSeed);
    // With every amplitude 0 the probabilities sum to 0 and cannot be normalised. Both kinds of
    // draw must throw instead of returning some outcome.
    const Expansion empty{};
    EXPECT_THROW(DrawEnergyLevel(empty, generator), FloatingPointFault);
    EXPECT_THROW(DrawPosition(empty, DefaultMass, DefaultSpringConstant, generator), FloatingPointFault);
    Expansion broken{};
    // One NaN among zeros is enough: it spreads to the sum of the probabilities, which then
    // compares false with any bound.
    broken[3] = std::nan("");
    EXPECT_THROW(DrawEnergyLevel(broken, generator), FloatingPointFault);
}

TEST(MeasurementGenerator, TheSameSeedGivesTheSameOutcomes) {
    auto state = MakeDesignState();
    const Expansion c = KickedPacket(*state, 0.5, 1.2, -0.3);
    const PositionDistribution positions(c, state->Mass, state->SpringConstant);
    // Without an argument the generator chooses its own seed. Seed() gives that seed back, which
    // is what lets such a run be replayed.
    MeasurementGenerator clockSeeded;
    MeasurementGenerator replay(clockSeeded.Seed());
    MeasurementGenerator fixed(42);
    EXPECT_EQ(fixed.Seed(), 42u);
    MeasurementGenerator fixedAgain(42);
    std::vector<double> first, second;
    // Level and position draws alternate on the same pair of generators. If one kind of draw used
    // a different amount of random numbers in the replay, the following outcomes would shift and
    // differ as well.
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(DrawEnergyLevel(c, clockSeeded), DrawEnergyLevel(c, replay));
        ASSERT_EQ(positions.Draw(clockSeeded), positions.Draw(replay));
        first.push_back(positions.Draw(fixed));
        second.push_back(positions.Draw(fixedAgain));
    }
    EXPECT_EQ(first, second);
    MeasurementGenerator other(43);
    EXPECT_NE(positions.Draw(other), first[0]);
}

TEST(PositionMeasurement, DrawsFollowTheDensityByKolmogorovSmirnov) {
    struct Case {
        int Mass, Spring;
        Expansion Coefficients;
        double Time; // s
    };
    auto defaults = MakeDesignState();
    auto heavy = MakeDesignState(13, 25);
    // The loop builds a new state from Mass and Spring, so these positions must be the ones the
    // coefficients were made for. The first packet uses the default state, whose positions are 1
    // and 1.
    const Case cases[] = {{1, 1, KickedPacket(*defaults, 0.7, 1.5, -0.6), 0.37},
                          {13, 25, SuperpositionExpansion(3, 10), 0.2},
                          {13, 25, ReleasedPacket(13, 25, 120, 300), 1.9},
                          {1, 1, EigenstateExpansion(99), 0.0}};
    // With 4000 draws the critical value below is about 1.949/√4000 ≈ 0.031, the largest gap
    // allowed between the two cumulative distributions.
    constexpr int Draws = 4000;
    // Kolmogorov's critical value at the 0.1 % level: sqrt(−ln(0.0005)/2)/√N.
    const double critical = std::sqrt(-std::log(0.0005) / 2) / std::sqrt(Draws);
    for (const Case& item : cases) {
        auto state = MakeDesignState(item.Mass, item.Spring);
        // The amplitudes are taken at the case's time first, and the distribution is then built
        // once and serves the 4000 draws.
        const Expansion amplitudes = AmplitudesAt(*state, item.Coefficients, item.Time);
        const PositionDistribution distribution(amplitudes, state->Mass, state->SpringConstant);
        MeasurementGenerator generator(LessonSeed);
        std::vector<double> x(Draws);
        for (double& value : x) {
            value = distribution.Draw(generator);
            ASSERT_GE(value, distribution.Low());
            ASSERT_LE(value, distribution.High());
        }
        // The empirical distribution rises by 1/N at each draw in ascending order, so the index i
        // below means a rank only after sorting.
        std::sort(x.begin(), x.end());

        // The CDF of |Ψ|² by the trapezoid rule on a grid of its own, over 25 ℓ either side.
        const double reach = 25 * OscillatorLength(*state);
        // 16384 intervals over 50 ℓ make a step of about 0.003 ℓ.
        const int intervals = 1 << 14;
        const double step = 2 * reach / intervals;
        std::vector<double> cumulative(intervals + 1, 0.0);
        double previous = ExpansionDensity(*state, amplitudes, -reach);
        for (int i = 1; i <= intervals; ++i) {
            const double density = ExpansionDensity(*state, amplitudes, -reach + i * step);
            cumulative[i] = cumulative[i - 1] + 0.5 * step * (previous + density);
            previous = density;
        }
        // Interpolates linearly between grid points and divides by the last value, so the result
        // ends at 1 even where the basis holds part of the packet. The cell stops at the last but
        // one point because cell + 1 is read too.
        const auto cdf = [&](double value) {
            const double position = std::clamp((value + reach) / step, 0.0, static_cast<double>(intervals));
            const int cell = std::min(static_cast<int>(position), intervals - 1);
            const double within = position - cell;
            return ((1 - within) * cumulative[cell] + within * cumulative[cell + 1]) / cumulative[intervals];
        };
        double statistic = 0.0;
        for (int i = 0; i < Draws; ++i) {
            const double f = cdf(x[i]);
            // At the draw of rank i the empirical distribution jumps from i/N to (i+1)/N. The
            // largest gap can lie on either side of the jump, so both are compared with f.
            statistic = std::max({statistic, (i + 1.0) / Draws - f, f - static_cast<double>(i) / Draws});
        }
        EXPECT_LT(statistic, critical) << "mass " << item.Mass << ", spring " << item.Spring << ", t = " << item.Time;
    }
}

// A draw is the inverse of the cumulative distribution at its uniform
// number: for the ground state ½(1 + erf(x/ℓ)) = u. A draw one grid cell
// off misses by about 3e-3, which no statistical test of a few thousand
// draws would see.
TEST(PositionMeasurement, ADrawInvertsTheCumulativeDistribution) {
    auto state = MakeDesignState(13, 25);
    const double length = OscillatorLength(*state);
    const PositionDistribution ground(EigenstateExpansion(0), state->Mass, state->SpringConstant);
    MeasurementGenerator draws(LessonSeed);
    // Both generators start from the same seed, so this one yields the uniform number each draw
    // used. That holds as long as a draw takes exactly one number; otherwise the two fall out of
    // step.
    MeasurementGenerator uniforms(LessonSeed);
    for (int i = 0; i < 200; ++i) {
        const double x = ground.Draw(draws);
        const double u = uniforms.NextUniform();
        EXPECT_NEAR(0.5 * (1.0 + std::erf(x / length)), u, 1e-5) << "draw " << i << ", x = " << x;
    }
}

TEST(PositionCollapse, IsTheNarrowestPacketTheBasisHolds) {
    struct Case {
        int Mass, Spring;
        double X; // m
    };
    const Case cases[] = {{1, 1, 0.0},     {1, 1, 1.3},   {1, 1, -2.4},  {25, 50, 0.05}, {25, 50, -0.9},
                          {13, 2, 0.6},    {2, 25, -1.1}, {1, 50, 1.9},  {25, 1, -0.2}};
    // Expands a Gaussian at rest with any α directly, so the shares checked below do not rest on
    // the coefficients the collapse returned.
    const auto heldShare = [](const SimulationState& state, double x, double alpha) {
        return BasisShare(MovingGaussianExpansion(state.Mass, state.SpringConstant,
                                                  std::pow(2 * alpha / std::numbers::pi, 0.25), x, alpha, 0.0));
    };
    for (const Case& item : cases) {
        auto state = MakeDesignState(item.Mass, item.Spring);
        const CollapsedPacket packet = CollapseAtPosition(item.X, state->Mass, state->SpringConstant);
        EXPECT_EQ(packet.Center, item.X);
        // A normalised Gaussian has A⁴ = 2α/π, and the next check is its spread 1/(2√α): α = 25
        // would give a width of 0.1 m.
        EXPECT_NEAR(std::pow(packet.Amplitude, 4) * std::numbers::pi / (2 * packet.Alpha), 1.0, 1e-12);
        EXPECT_NEAR(packet.Width * 2 * std::sqrt(packet.Alpha), 1.0, 1e-12);
        EXPECT_NEAR(BasisShare(packet.Coefficients), packet.HeldShare, 1e-15);
        EXPECT_GE(heldShare(*state, item.X, packet.Alpha), CollapseHeldShare)
            << "mass " << item.Mass << ", spring " << item.Spring << ", x = " << item.X;
        // Raising α by 5 % narrows the packet by about 2.4 %, and that must already drop the share
        // below the limit. Together with the check before it, this brackets the narrowest packet.
        EXPECT_LT(heldShare(*state, item.X, packet.Alpha * 1.05), CollapseHeldShare)
            << "mass " << item.Mass << ", spring " << item.Spring << ", x = " << item.X;
    }
}

// The collapsed packet plays as the Gaussian it stands for, without lumps:
// a Gaussian of width σ₀ at x₀ stays one, centred at x₀ cos ωt, of
// σ²(t) = σ₀² cos²ωt + (ħ/(2mωσ₀))² sin²ωt, and the truncated expansion's
// density keeps within 1.5 % of that peak over the first frames.
TEST(PositionCollapse, PlaysAsItsGaussianWithoutLumps) {
    // Naming the tuple type in the first entry lets the others be plain brace lists.
    for (const auto& [massPosition, springPosition, x0] : {std::tuple{1, 1, 0.0}, {1, 1, 1.2}, {6, 30, -0.4}}) {
        auto state = MakeDesignState(massPosition, springPosition);
        const CollapsedPacket packet = CollapseAtPosition(x0, state->Mass, state->SpringConstant);
        const double omega = std::sqrt(state->SpringConstant / state->Mass);
        // The spread a quarter period later, where the cosine is 0 and this term alone remains.
        const double other = static_cast<double>(HBar) / (2 * state->Mass * omega * packet.Width);  // m
        double worst = 0.0;
        for (const double t : {0.0, 0.01, 0.02, 0.05}) {  // s: a few frames of play
            const double c = std::cos(omega * t), s = std::sin(omega * t);
            const double sigma = std::sqrt(packet.Width * packet.Width * c * c + other * other * s * s);
            const double peak = 1 / (std::sqrt(2 * std::numbers::pi) * sigma);
            for (double x = x0 - 6 * sigma; x <= x0 + 6 * sigma; x += sigma / 20) {
                std::complex<double> psi = 0.0;
                for (int n = 0; n < packet.Coefficients.States(); ++n)
                    psi += packet.Coefficients[n] * std::polar(1.0, -(n + 0.5) * omega * t) * EigenFunction(*state, n, x);
                const double exact = peak * std::exp(-(x - x0 * c) * (x - x0 * c) / (2 * sigma * sigma));
                // The error is measured against the peak and not the local density, which is
                // nearly 0 in the tails and would make a relative error meaningless.
                worst = std::max(worst, std::fabs(std::norm(psi) - exact) / peak);
            }
        }
        EXPECT_LT(worst, 0.015) << "mass " << massPosition << ", spring " << springPosition << ", x₀ = " << x0;
    }
}

TEST(PositionCollapse, FarOutGivesTheBestHeldPacketNoWiderThanTheGroundState) {
    // Far beyond the top level's turning point (ξ ≈ 14.1) no Gaussian centred there is held well.
    for (double xi : {13.8, 14.5, 16.0}) {
        auto state = MakeDesignState(25, 50);
        const double length = OscillatorLength(*state);
        const double x = xi * length;
        const CollapsedPacket packet = CollapseAtPosition(x, state->Mass, state->SpringConstant);
        EXPECT_LT(packet.HeldShare, CollapseHeldShare) << "ξ = " << xi;
        EXPECT_GT(packet.HeldShare, 0.0) << "ξ = " << xi;
        // The ground state falls off as e^{−x²/(2ℓ²)}, so this is its α; a smaller α would mean a
        // wider packet.
        const double groundAlpha = 1 / (2 * length * length);
        EXPECT_GE(packet.Alpha, groundAlpha * (1 - 1e-12)) << "ξ = " << xi;
        // A packet 5 % away in α on either side must be held less well, which makes the returned
        // one the best. Where the best lies at the ground state's width, the wider neighbour is
        // skipped because it is not permitted.
        for (double factor : {1.05, 1 / 1.05}) {
            const double alpha = packet.Alpha * factor;
            if (alpha < groundAlpha)
                continue;
            EXPECT_LT(BasisShare(MovingGaussianExpansion(state->Mass, state->SpringConstant,
                                                         std::pow(2 * alpha / std::numbers::pi, 0.25), x, alpha, 0.0)),
                      packet.HeldShare)
                << "ξ = " << xi << ", α × " << factor;
        }
    }
}
