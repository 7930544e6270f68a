/*
 * Checks means, spreads, energies and the position and momentum densities computed from expansion
 * coefficients against answers found another way: a Gaussian's closed forms, integrals over the
 * densities, and a classical particle's motion. The usual path turns a Drawn into a Packet with
 * PacketOf, moves its coefficients to a time with Evolve, and hands them to the function under
 * test. Closed forms of the spreads need a packet from HeldPackets, while TruncatedPackets serve
 * for relations that hold for a state the basis holds in part. Tolerances are scaled to the
 * quantity compared, because masses and momenta are tiny in SI units.
 */
#include "Observables.h"
#include "StateDensities.h"

#include "FloatingPointFault.h"
#include "GaussianOverlapOracle.h"
#include "ModelFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

constexpr double HBarValue = static_cast<double>(HBar);

// Works for real coefficients and for complex ones alike.
template <class Coefficients>
Expansion ToExpansion(const Coefficients& coefficients) {
    // The source must hold at least DefaultStateCount coefficients. The explicit conversion below
    // gives a real one the imaginary part 0 and rounds a wider type to double.
    Expansion a;
    for (int n = 0; n < DefaultStateCount; ++n)
        a[n] = std::complex<double>(coefficients[n]);
    return a;
}

// a_n(t) = c_n e^{−i(n+½)ωt}.
Expansion Evolve(const Expansion& c, double mass, double springConstant, double t) {
    // The phase of the top level is 99.5 ωt, which gets large at the late times used below, and
    // its rounding error grows with it. Extended precision, where the platform has it, keeps that
    // error out of the expected values.
    const long double omega = std::sqrt(static_cast<long double>(springConstant) / mass);
    Expansion a;
    for (int n = 0; n < DefaultStateCount; ++n) {
        const long double phase = omega * (n + 0.5L) * t;
        // The minus sign before the sine makes this e^{−iφ}, the forward direction of time; a
        // negative t runs the state backwards. The factor has modulus 1, so the level
        // probabilities stay as they were.
        a[n] = c[n] * std::complex<double>(static_cast<double>(std::cos(phase)), static_cast<double>(-std::sin(phase)));
    }
    return a;
}

// A packet as the window draws it: controls at mass and spring positions,
// released at a pixel of the design-size area.
struct Drawn {
    // Mass and Spring are control positions and X and Y are pixels; they become physical values in
    // PacketOf.
    int Mass, Spring, X, Y;
};

// Here Mass and SpringConstant are the physical values, unlike the positions of the same kind in
// Drawn.
struct Packet {
    double Mass, SpringConstant, Center, Alpha;
    Expansion Coefficients; // exact overlaps, rounded to doubles
};

// The state supplies the packet's shape, but the coefficients come from GaussianOverlaps and not
// from the ComputeCoefficients that Release uses. An error in the program's own expansion
// therefore cannot hide in both sides of a comparison.
Packet PacketOf(const Drawn& drawn) {
    auto state = MakeDesignState(drawn.Mass, drawn.Spring);
    SetPacketFromPoint(*state, drawn.X, drawn.Y);
    return {state->Mass, state->SpringConstant, state->Center, state->Alpha,
            ToExpansion(GaussianOverlaps(state->Mass, state->SpringConstant, state->Amplitude, state->Center,
                                         state->Alpha))};
}

std::string Describe(const Drawn& d, double t) {
    return "mass " + std::to_string(d.Mass) + " spring " + std::to_string(d.Spring) + " at " +
           std::to_string(d.X) + "," + std::to_string(d.Y) + ", t = " + std::to_string(t);
}

// Packets the basis holds whole, over the mass and spring range, centred and off centre.
const Drawn HeldPackets[] = {{1, 1, 204, 247},  {1, 1, 300, 300},  {1, 1, 120, 200}, {2, 25, 250, 150},
                             {13, 1, 160, 280}, {25, 50, 230, 100}, {25, 50, 204, 30}, {7, 40, 260, 200}};

// Packets the basis holds only in part.
const Drawn TruncatedPackets[] = {{1, 1, 204, 345}, {1, 1, 350, 345}, {1, 50, 400, 345}};

double Omega(const Packet& p) { return std::sqrt(p.SpringConstant / p.Mass); }

// Σ over a uniform grid times its step: for smooth densities that vanish at
// both ends this converges faster than any power of the step.
template <class Density>
double Moment(Density&& density, double low, double high, int points, int power) {
    // Both ends are among the points, so there is one interval fewer than points: 3001 points over
    // 60 lengths are 0.02 lengths apart.
    const double step = (high - low) / (points - 1);
    long double sum = 0;
    for (int i = 0; i < points; ++i) {
        const double at = low + i * step;
        // Power 0 gives the total, 1 the unnormalised mean and 2 the unnormalised mean square. At
        // 0 the power 0 still yields 1, so the middle point counts in the total.
        sum += density(at) * std::pow(static_cast<long double>(at), power);
    }
    return static_cast<double>(sum * step);
}

} // namespace

TEST(ScalesOf, GivesTheOscillatorsScalesAndRefusesNoOscillator) {
    // The numbers are chosen to give ω = √(4e-34/1e-34) = 2 rad/s, so the period is π, the quantum
    // 2ħ, and mω = 2e-34 stands under the length's root.
    const OscillatorScales scales = ScalesOf(1e-34, 4e-34);
    EXPECT_DOUBLE_EQ(scales.AngularFrequency, 2.0);
    EXPECT_DOUBLE_EQ(scales.Period, std::numbers::pi);
    EXPECT_DOUBLE_EQ(scales.EnergyQuantum, 2 * HBarValue);
    EXPECT_DOUBLE_EQ(scales.Length, std::sqrt(HBarValue / 2e-34));
    EXPECT_DOUBLE_EQ(scales.MomentumUnit * scales.Length, HBarValue);
    // No mass, no spring, a negative mass and a NaN: none gives a finite positive ω, and all must
    // be refused before a scale is returned.
    for (auto [mass, spring] : {std::pair{0.0, 4e-34}, {1e-34, 0.0}, {-1e-34, 4e-34}, {std::nan(""), 4e-34}})
        EXPECT_THROW(ScalesOf(mass, spring), FloatingPointFault) << mass << " " << spring;
}

// For a packet the basis holds whole, the sums give the Gaussian's closed
// forms at release and the free oscillator's motion afterwards.
TEST(ObservablesOf, MatchTheDrawnGaussianAndItsMotion) {
    for (const Drawn& drawn : HeldPackets) {
        const Packet packet = PacketOf(drawn);
        const GaussianValues drawnValues =
            DrawnGaussianValues(packet.Center, packet.Alpha, packet.Mass, packet.SpringConstant);
        const double omega = Omega(packet), massOmega = packet.Mass * omega;
        // The spreads of |Ψ|² in position and momentum for a Gaussian e^{−α(x−x₀)²}. Their product
        // is ħ/2 for any α, the least that is possible.
        const double xSd0 = 1 / (2 * std::sqrt(packet.Alpha)), pSd0 = HBarValue * std::sqrt(packet.Alpha);
        EXPECT_DOUBLE_EQ(drawnValues.XSd, xSd0);
        EXPECT_DOUBLE_EQ(drawnValues.PSd, pSd0);
        const double period = 2 * std::numbers::pi / omega;
        // At a quarter period the position and momentum spreads have traded places, and the last
        // time is in seconds, late enough for small frequency errors to add up.
        for (double t : {0.0, 0.1 * period, 0.25 * period, 0.6 * period, 1234.5}) {
            const std::string where = Describe(drawn, t);
            const StateObservables values =
                ObservablesOf(Evolve(packet.Coefficients, packet.Mass, packet.SpringConstant, t), packet.Mass,
                              packet.SpringConstant);
            // The closed forms below describe the whole Gaussian. A packet the basis cut short
            // would miss them for a reason other than the sums, so the test stops here.
            ASSERT_NEAR(values.BasisShare, 1.0, 1e-12) << where;
            const double c = std::cos(omega * t), s = std::sin(omega * t);
            // Position spread turns into momentum spread and back: at a quarter period c = 0 and s
            // = 1, which leaves pSd0/(mω).
            const double xSd = std::sqrt(xSd0 * xSd0 * c * c + (pSd0 / massOmega) * (pSd0 / massOmega) * s * s);
            const double pSd = std::sqrt(pSd0 * pSd0 * c * c + (massOmega * xSd0) * (massOmega * xSd0) * s * s);
            // The mean passes through 0 at a quarter period, where a tolerance relative to the
            // mean itself would vanish. Adding the two spreads keeps the scale positive.
            const double xScale = std::fabs(packet.Center) + xSd0 + pSd0 / massOmega;
            EXPECT_NEAR(values.XMean, packet.Center * c, 1e-9 * xScale) << where;
            EXPECT_NEAR(values.PMean, -massOmega * packet.Center * s, 1e-9 * massOmega * xScale) << where;
            EXPECT_NEAR(values.XSd, xSd, 1e-9 * xSd) << where;
            EXPECT_NEAR(values.PSd, pSd, 1e-9 * pSd) << where;
            // The ratio is the product of the spreads over its least value ħ/2, so it is 1 for a
            // Gaussian at release and grows above 1 as the packet breathes.
            EXPECT_NEAR(values.UncertaintyRatio, xSd * pSd / (HBarValue / 2), 1e-9 * values.UncertaintyRatio)
                << where;
            // The energy is compared with the value at release at each of the times, since the
            // motion must conserve it.
            EXPECT_NEAR(values.Energy, drawnValues.Energy, 1e-9 * drawnValues.Energy) << where;
            EXPECT_NEAR(values.EnergyOverHBarOmega, drawnValues.EnergyOverHBarOmega,
                        1e-9 * drawnValues.EnergyOverHBarOmega)
                << where;
            if (t == 0.0) {
                EXPECT_NEAR(values.UncertaintyRatio, 1.0, 1e-9) << where;
            }
        }
    }
}

// A history from the state at t = 0 is the state evolved to each instant, for
// packets held whole and in part, backwards as well as forwards; for a held
// Gaussian it is the closed form of its breathing spread.
TEST(ObservablesOverTime, IsTheEvolvedStatesAtEveryInstant) {
    std::vector<Drawn> packets(std::begin(HeldPackets), std::end(HeldPackets));
    packets.insert(packets.end(), std::begin(TruncatedPackets), std::end(TruncatedPackets));
    for (const Drawn& drawn : packets) {
        const Packet packet = PacketOf(drawn);
        const double omega = Omega(packet), period = 2 * std::numbers::pi / omega;
        // The times are unevenly spaced and begin before 0, so a history that assumed a constant
        // step or a start at release would fail.
        const std::vector<double> times = {-3 * period, -0.7 * period, 0.0, 0.13 * period, 0.25 * period, 1234.5};
        const std::vector<StateObservables> history =
            ObservablesOverTime(packet.Coefficients, packet.Mass, packet.SpringConstant, times);
        // The loop indexes the history by the times, so a wrong length has to stop the test before
        // an element is read.
        ASSERT_EQ(history.size(), times.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            const std::string where = Describe(drawn, times[i]);
            const StateObservables expected = ObservablesOf(
                Evolve(packet.Coefficients, packet.Mass, packet.SpringConstant, times[i]), packet.Mass,
                packet.SpringConstant);
            const StateObservables& got = history[i];
            // Either mean can be 0 at some instant, for a centred packet at all of them; the
            // spread added here keeps the tolerance from shrinking to nothing.
            const double xScale = std::fabs(expected.XMean) + expected.XSd;
            const double pScale = std::fabs(expected.PMean) + expected.PSd;
            EXPECT_NEAR(got.XMean, expected.XMean, 1e-9 * xScale) << where;
            EXPECT_NEAR(got.PMean, expected.PMean, 1e-9 * pScale) << where;
            EXPECT_NEAR(got.XSd, expected.XSd, 1e-9 * expected.XSd) << where;
            EXPECT_NEAR(got.PSd, expected.PSd, 1e-9 * expected.PSd) << where;
            EXPECT_NEAR(got.UncertaintyRatio, expected.UncertaintyRatio, 1e-9 * expected.UncertaintyRatio) << where;
            // Energy and share depend on |c_n|² alone, in which the phases cancel. They are
            // therefore held to a few units of rounding instead of 1e-9.
            EXPECT_DOUBLE_EQ(got.Energy, expected.Energy) << where;
            EXPECT_DOUBLE_EQ(got.BasisShare, expected.BasisShare) << where;
        }
    }
    // This packet is released at x = 160, left of the middle at 204, so its mean moves as well as
    // its spread.
    const Packet held = PacketOf(HeldPackets[4]);
    const double omega = Omega(held), massOmega = held.Mass * omega;
    const double xSd0 = 1 / (2 * std::sqrt(held.Alpha)), pSd0 = HBarValue * std::sqrt(held.Alpha);
    // Dividing by ω makes these the angles 0, 0.3, 1.1 and −2 radians, whatever the packet's
    // period is.
    const std::vector<double> times = {0.0, 0.3 / omega, 1.1 / omega, -2.0 / omega};
    const std::vector<StateObservables> history =
        ObservablesOverTime(held.Coefficients, held.Mass, held.SpringConstant, times);
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double c = std::cos(omega * times[i]), s = std::sin(omega * times[i]);
        const double xSd = std::sqrt(xSd0 * xSd0 * c * c + (pSd0 / massOmega) * (pSd0 / massOmega) * s * s);
        EXPECT_NEAR(history[i].XSd, xSd, 1e-9 * xSd) << times[i];
        EXPECT_NEAR(history[i].XMean, held.Center * c, 1e-9 * (std::fabs(held.Center) + xSd0)) << times[i];
    }
}

// The basis holds only part of these; the sums must still describe exactly the
// truncated Ψ the animation shows, including its ψ_100 part under x and p,
// which the superposition of the top states makes large.
TEST(ObservablesOf, EqualIntegralsOverTheDensitiesOfATruncatedState) {
    struct Case {
        std::string Name;
        double Mass, SpringConstant;
        Expansion Coefficients;
    };
    std::vector<Case> cases;
    for (const Drawn& drawn : TruncatedPackets) {
        auto state = MakeDesignState(drawn.Mass, drawn.Spring);
        // The program's own coefficients serve here: both sides are computed from the same state,
        // so it need not be an exact expansion of the Gaussian.
        Release(*state, drawn.X, drawn.Y);
        cases.push_back({Describe(drawn, 0), state->Mass, state->SpringConstant, ToExpansion(state->Coefficients)});
    }
    Expansion top{};
    // The squares are 0.36, 0.09 and 0.41, so the share is 0.86. Adjacent levels are filled
    // because x and p connect a level with its neighbours, and complex values give both means a
    // chance to differ from 0.
    top[97] = 0.6;
    top[98] = {0.0, 0.3};
    top[99] = {0.5, -0.4};
    cases.push_back({"top states", MassAtPosition(3), SpringConstantAtPosition(7), top});

    for (const Case& c : cases) {
        const OscillatorScales scales = ScalesOf(c.Mass, c.SpringConstant);
        for (double t : {0.0, 0.3 * scales.Period}) {
            const std::string where = c.Name + ", t = " + std::to_string(t);
            const Expansion a = Evolve(c.Coefficients, c.Mass, c.SpringConstant, t);
            const StateObservables values = ObservablesOf(a, c.Mass, c.SpringConstant);
            // A share near 1 would hide a missing division by it, so the case must really be
            // incomplete before the rest means anything.
            ASSERT_LT(values.BasisShare, 0.99) << where;
            const double share = values.BasisShare;
            auto position = [&](double x) { return PositionDensity(a, c.Mass, c.SpringConstant, x); };
            auto momentum = [&](double p) { return MomentumDensity(a, c.Mass, c.SpringConstant, p); };
            // The top state turns back at √199 ≈ 14.1 lengths, in momentum units likewise. At 30
            // the densities have died out, as the uniform sum in Moment requires.
            const double xReach = 30 * scales.Length, pReach = 30 * scales.MomentumUnit;
            constexpr int Points = 3001;
            // The densities belong to the truncated state as it is, so they integrate to the share
            // and not to 1.
            EXPECT_NEAR(Moment(position, -xReach, xReach, Points, 0), share, 1e-9) << where;
            EXPECT_NEAR(Moment(momentum, -pReach, pReach, Points, 0), share, 1e-9) << where;

            // The observables describe the state normalised to 1, so the raw moments of the
            // densities are divided by the share first.
            const double xMean = Moment(position, -xReach, xReach, Points, 1) / share;
            const double x2 = Moment(position, -xReach, xReach, Points, 2) / share;
            const double pMean = Moment(momentum, -pReach, pReach, Points, 1) / share;
            const double p2 = Moment(momentum, -pReach, pReach, Points, 2) / share;
            EXPECT_NEAR(values.XMean, xMean, 1e-9 * values.XSd) << where;
            EXPECT_NEAR(values.XSd, std::sqrt(x2 - xMean * xMean), 1e-9 * values.XSd) << where;
            EXPECT_NEAR(values.PMean, pMean, 1e-9 * values.PSd) << where;
            EXPECT_NEAR(values.PSd, std::sqrt(p2 - pMean * pMean), 1e-9 * values.PSd) << where;
            // Kinetic plus potential energy from the two mean squares. This ties the energy to
            // both densities at once, and a wrong scale in either one would show.
            const double energy = p2 / (2 * c.Mass) + c.SpringConstant * x2 / 2;
            EXPECT_NEAR(values.Energy, energy, 1e-9 * energy) << where;
        }
    }
}

// A packet released right of the centre starts to fall back: its momentum
// turns negative. Conjugating either the ladder sums or the momentum
// eigenfunctions' phases (−i)ⁿ would flip the sign.
TEST(ObservablesOf, AnOffCentrePacketFirstMovesTowardsTheCentre) {
    const Packet packet = PacketOf({1, 1, 300, 300});
    // The packet must start well off the centre, or the fall back would be too slow for the
    // momentum check below.
    ASSERT_GT(packet.Center, 0.5);
    // A twentieth of a period is 18°, so the mean has moved to cos 18° ≈ 0.95 of its start while
    // its momentum is already sin 18° ≈ 0.31 of the largest.
    const double t = 0.05 * 2 * std::numbers::pi / Omega(packet);
    const Expansion a = Evolve(packet.Coefficients, packet.Mass, packet.SpringConstant, t);
    const StateObservables values = ObservablesOf(a, packet.Mass, packet.SpringConstant);
    EXPECT_LT(values.XMean, packet.Center);
    // Being below 0 is not enough: the mean must be at least half a spread away, so that the
    // density at p and at −p differ clearly. A flipped sign would exchange those two values.
    EXPECT_LT(values.PMean, -0.5 * values.PSd);
    EXPECT_GT(MomentumDensity(a, packet.Mass, packet.SpringConstant, values.PMean),
              2 * MomentumDensity(a, packet.Mass, packet.SpringConstant, -values.PMean));
}

// Ehrenfest's theorem is exact for the oscillator, truncated or not: the means
// move as the classical particle that starts with them.
TEST(ClassicalAt, FollowsTheMeansOfEveryPacket) {
    std::vector<Drawn> packets(std::begin(HeldPackets), std::end(HeldPackets));
    packets.insert(packets.end(), std::begin(TruncatedPackets), std::end(TruncatedPackets));
    for (const Drawn& drawn : packets) {
        const Packet packet = PacketOf(drawn);
        const double period = 2 * std::numbers::pi / Omega(packet);
        // Starting a sixth of a period after release gives a moving packet with complex amplitudes.
        const Expansion start = Evolve(packet.Coefficients, packet.Mass, packet.SpringConstant, period / 6);
        // The particle starts from the means of the moving packet, so both its position and its
        // momentum at t = 0 come into play.
        const StateObservables initial = ObservablesOf(start, packet.Mass, packet.SpringConstant);
        for (double t : {0.0, 0.2 * period, 0.7 * period, 1000.25}) {
            const std::string where = Describe(drawn, t);
            const StateObservables now = ObservablesOf(Evolve(start, packet.Mass, packet.SpringConstant, t),
                                                       packet.Mass, packet.SpringConstant);
            const ClassicalParticle particle =
                ClassicalAt(initial.XMean, initial.PMean, packet.Mass, packet.SpringConstant, t);
            const double massOmega = packet.Mass * Omega(packet);
            // The first two terms bound the swing of the mean, and the spread keeps the scale
            // positive for a packet that rests in the centre.
            const double xScale = std::fabs(initial.XMean) + std::fabs(initial.PMean) / massOmega + initial.XSd;
            EXPECT_NEAR(particle.Position, now.XMean, 1e-9 * xScale) << where;
            EXPECT_NEAR(particle.Momentum, now.PMean, 1e-9 * massOmega * xScale) << where;
            // The means swing exactly as far as the particle: on its orbit at every instant.
            EXPECT_NEAR(std::hypot(now.XMean, now.PMean / massOmega), particle.Amplitude, 1e-9 * xScale) << where;
            // The packet's spread adds energy the particle does not carry: √(2⟨E⟩/k) lies farther out.
            EXPECT_LT(particle.Amplitude, std::sqrt(2 * now.Energy / packet.SpringConstant)) << where;
        }
    }
}

TEST(ClassicalAt, SwingsBetweenItsTurningPoints) {
    // With mω = 2e-34 a start at 0 with momentum mω swings 1 m. The start at 0.6 m with 0.8 mω
    // also has the amplitude √(0.36 + 0.64) = 1 m.
    const double mass = 1e-34, spring = 4e-34, period = std::numbers::pi, massOmega = 2e-34; // ω = 2 rad/s
    const struct {
        double X0, P0, T, Position, Momentum, Amplitude;
    } cases[] = {
        {1.5, 0.0, 0.0, 1.5, 0.0, 1.5},
        {1.5, 0.0, period / 4, 0.0, -1.5 * massOmega, 1.5},
        {1.5, 0.0, period / 2, -1.5, 0.0, 1.5},
        {0.0, massOmega, period / 4, 1.0, 0.0, 1.0},
        {0.0, massOmega, 1e6 * period + period / 4, 1.0, 0.0, 1.0},
        {0.6, 0.8 * massOmega, 0.0, 0.6, 0.8 * massOmega, 1.0},
        {0.0, 0.0, period / 3, 0.0, 0.0, 0.0}, // at rest in the middle: it stays there
    };
    for (const auto& c : cases) {
        const ClassicalParticle particle = ClassicalAt(c.X0, c.P0, mass, spring, c.T);
        EXPECT_NEAR(particle.Position, c.Position, 1e-9) << c.T;
        // Momenta here are of the order of 1e-34, so a plain 1e-9 would accept any of them. Scaled
        // by mω, the tolerance means the same as the one for the position.
        EXPECT_NEAR(particle.Momentum, c.Momentum, 1e-9 * massOmega) << c.T;
        EXPECT_NEAR(particle.Amplitude, c.Amplitude, 1e-12) << c.T;
    }
}

// At release the momentum density of a real Gaussian is the Gaussian of
// spread ħ√α about 0, wherever it was drawn.
TEST(MomentumDensity, IsTheDrawnGaussiansAtRelease) {
    for (const Drawn& drawn : {Drawn{1, 1, 204, 247}, Drawn{1, 1, 300, 300}, Drawn{25, 50, 230, 100}}) {
        const Packet packet = PacketOf(drawn);
        // Momenta are chosen in units of this spread, so the same five points reach from the
        // middle to four spreads out for each packet.
        const double sd = HBarValue * std::sqrt(packet.Alpha);
        std::vector<double> momenta, densities;
        for (double z : {0.0, 0.5, -1.0, 2.5, -4.0})
            momenta.push_back(z * sd);
        // The whole list is filled in one call and then compared with single calls below. These
        // must agree to the last bit, so the chart and a single reading cannot differ.
        FillMomentumDensity(packet.Coefficients, packet.Mass, packet.SpringConstant, momenta, densities);
        ASSERT_EQ(densities.size(), momenta.size());
        for (std::size_t i = 0; i < momenta.size(); ++i) {
            const double z = momenta[i] / sd;
            const double expected = std::exp(-z * z / 2) / (std::sqrt(2 * std::numbers::pi) * sd);
            EXPECT_NEAR(densities[i], expected, 1e-9 * expected) << Describe(drawn, 0) << ", p = " << z << " sd";
            EXPECT_EQ(densities[i], MomentumDensity(packet.Coefficients, packet.Mass, packet.SpringConstant,
                                                    momenta[i]));
        }
    }
}

// The Hermite-function recurrence against the program's own eigenfunctions,
// for a moving truncated packet, out to where the top states fade.
TEST(PositionDensity, AgreesWithTheEigenfunctions) {
    auto state = MakeDesignState(1, 50);
    const Packet packet = PacketOf({1, 50, 400, 345});
    // EigenFunction reads the oscillator from the state, so it must be the very one the
    // coefficients were made for.
    state->Mass = packet.Mass;
    state->SpringConstant = packet.SpringConstant;
    const Expansion a = Evolve(packet.Coefficients, packet.Mass, packet.SpringConstant, 0.37);
    const double length = ScalesOf(packet.Mass, packet.SpringConstant).Length;
    std::vector<double> positions;
    // The points are in oscillator lengths and reach past the top state's turning point near 14.1,
    // into the region where the functions decay.
    for (double xi : {0.0, 0.3, -1.7, 4.2, -9.9, 13.5, 15.0, -18.0})
        positions.push_back(xi * length);
    std::vector<double> densities;
    FillPositionDensity(a, packet.Mass, packet.SpringConstant, positions, densities);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        std::complex<double> psi = 0;
        double magnitudes = 0;
        for (int n = 0; n < DefaultStateCount; ++n) {
            const double eigen = EigenFunction(*state, n, positions[i]);
            psi += a[n] * eigen;
            // The terms may cancel almost completely, and the rounding error then follows their
            // sizes and not the small sum. The square of the summed magnitudes is therefore the
            // scale of the tolerance.
            magnitudes += std::abs(a[n] * eigen);
        }
        EXPECT_NEAR(densities[i], std::norm(psi), 1e-12 * magnitudes * magnitudes) << positions[i] / length;
        EXPECT_EQ(densities[i], PositionDensity(a, packet.Mass, packet.SpringConstant, positions[i]));
    }
    // Far out every state is negligible; the densities are exactly 0 rather than NaN.
    EXPECT_EQ(PositionDensity(a, packet.Mass, packet.SpringConstant, 40 * length), 0.0);
    EXPECT_EQ(MomentumDensity(a, packet.Mass, packet.SpringConstant, -1e3 * packet.Mass), 0.0);
}

// The chart's range holds the momentum density at every instant without
// wasting the chart on a narrow packet, and stops where the basis ends.
TEST(MomentumChartRange, HoldsTheDensityThroughoutAPeriod) {
    for (const Drawn& drawn : {Drawn{1, 1, 300, 300}, Drawn{25, 50, 204, 30}, Drawn{1, 1, 204, 345}}) {
        const Packet packet = PacketOf(drawn);
        const OscillatorScales scales = ScalesOf(packet.Mass, packet.SpringConstant);
        const MomentumRange range = MomentumChartRange(packet.Coefficients, packet.Mass, packet.SpringConstant);
        // The momentum swings to both sides within a period, so the range is symmetric even when
        // the packet starts at rest.
        EXPECT_EQ(range.Low, -range.High);
        // The highest level turns back at √199 ≈ 14.1 momentum units, so a range beyond about 16.1
        // would show nothing.
        EXPECT_LE(range.High, (std::sqrt(2.0 * DefaultStateCount - 1) + 2) * scales.MomentumUnit * (1 + 1e-12));
        double largestMean = 0;
        // Steps 6 and 18 of the 24 are a quarter and three quarters of the period. A packet
        // released at rest has its largest momentum there, so the sampled maximum is the true one.
        for (int step = 0; step < 24; ++step) {
            const double t = scales.Period * step / 24;
            const Expansion a = Evolve(packet.Coefficients, packet.Mass, packet.SpringConstant, t);
            const StateObservables values = ObservablesOf(a, packet.Mass, packet.SpringConstant);
            largestMean = std::max(largestMean, std::fabs(values.PMean));
            const double peak = MomentumDensity(a, packet.Mass, packet.SpringConstant, values.PMean);
            // A Gaussian four spreads from its mean has fallen to e^{−8} ≈ 3.4e-4 of its peak,
            // which leaves room below the limit of 1e-3.
            for (double end : {range.Low, range.High})
                EXPECT_LT(MomentumDensity(a, packet.Mass, packet.SpringConstant, end), 1e-3 * peak)
                    << Describe(drawn, t);
        }
        const StateObservables start = ObservablesOf(packet.Coefficients, packet.Mass, packet.SpringConstant);
        // For a packet released at rest the momentum spread swings between PSd and mω times XSd,
        // so the larger of the two is the widest it gets.
        const double widest = std::max(start.PSd, packet.Mass * scales.AngularFrequency * start.XSd);
        EXPECT_LE(range.High, largestMean + 4 * widest * (1 + 1e-6)) << Describe(drawn, 0);
    }
}

TEST(ObservablesOf, DescribeNoStateForAnEmptyExpansionOrPacket) {
    const Expansion empty{};
    // Mass and spring constant are valid here, so unlike in the ScalesOf test nothing is refused.
    // The share of 0 must be caught before the division by it, or the values would be NaN.
    const StateObservables values = ObservablesOf(empty, 1e-34, 4e-34);
    EXPECT_EQ(values.BasisShare, 0.0);
    EXPECT_EQ(values.Energy, 0.0);
    EXPECT_EQ(values.XSd, 0.0);
    EXPECT_EQ(values.UncertaintyRatio, 0.0);
    EXPECT_EQ(MomentumDensity(empty, 1e-34, 4e-34, 0.0), 0.0);
    const MomentumRange range = MomentumChartRange(empty, 1e-34, 4e-34);
    // The range keeps a positive width without a state, so a chart scaled by it does not divide by
    // 0.
    EXPECT_GT(range.High, 0.0);
    // An α of 0 stands for no packet: 1/(2√α) would be infinite. The centre is passed through, and
    // the spread and energy are 0.
    const GaussianValues flat = DrawnGaussianValues(1.25, 0.0, 1e-34, 4e-34);
    EXPECT_EQ(flat.Center, 1.25);
    EXPECT_EQ(flat.XSd, 0.0);
    EXPECT_EQ(flat.Energy, 0.0);
}
