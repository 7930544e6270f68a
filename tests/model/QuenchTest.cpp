// Keeping the state through a sudden change of the spring or the mass,
// against the breathing Gaussian's closed form.

#include "Quench.h"

#include "Observables.h"
#include "OscillatorScales.h"
#include "SimulationState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

Expansion Ground() {
    Expansion a{};
    a[0] = 1.0;
    return a;
}

double Share(const Expansion& a) {
    double sum = 0.0;
    for (const auto& c : a)
        sum += std::norm(c);
    return sum;
}

}  // namespace

// The ground state of ω₁ quenched to ω₂ keeps its Gaussian shape and breathes:
// σ²(τ) = σ₁² [cos²(ω₂τ) + (ω₁/ω₂)² sin²(ω₂τ)], σ₁² = ħ/(2mω₁); a change of mass
// too makes the ratio m₁ω₁/(m₂ω₂).
TEST(Quench, GroundStateBreathesAsTheClosedFormSays) {
    const struct {
        int MassBefore, SpringBefore, MassAfter, SpringAfter;
    } cases[] = {{1, 1, 1, 9}, {1, 16, 1, 1}, {3, 5, 3, 50}, {4, 10, 1, 10}, {1, 10, 25, 10}};
    for (const auto& c : cases) {
        const double m1 = MassAtPosition(c.MassBefore), k1 = SpringConstantAtPosition(c.SpringBefore);
        const double m2 = MassAtPosition(c.MassAfter), k2 = SpringConstantAtPosition(c.SpringAfter);
        const Expansion after = ReexpandOnOscillator(Ground(), m1, k1, m2, k2);
        EXPECT_NEAR(Share(after), 1.0, 1e-10) << c.SpringBefore << " to " << c.SpringAfter;
        // Only even levels: the state stays symmetric.
        for (int n = 1; n < DefaultStateCount; n += 2)
            EXPECT_LT(std::abs(after[n]), 1e-12) << "n = " << n;
        const double w1 = ScalesOf(m1, k1).AngularFrequency, w2 = ScalesOf(m2, k2).AngularFrequency;
        const double sigma1Squared = static_cast<double>(HBar) / (2.0 * m1 * w1);  // m²: the old ground state's
        std::vector<double> times;
        for (int i = 0; i <= 12; ++i)
            times.push_back(i * 0.1 / w2 * 3.0);
        const std::vector<StateObservables> history = ObservablesOverTime(after, m2, k2, times);
        for (std::size_t i = 0; i < times.size(); ++i) {
            const double phase = w2 * times[i];
            const double ratio = (m1 * w1) / (m2 * w2);  // ω₁/ω₂ when the mass stays
            const double exact = sigma1Squared * (std::cos(phase) * std::cos(phase) +
                                                  ratio * ratio * std::sin(phase) * std::sin(phase));
            EXPECT_NEAR(history[i].XSd * history[i].XSd / exact, 1.0, 1e-9)
                << "spring " << c.SpringBefore << " to " << c.SpringAfter << ", mass " << c.MassBefore << " to "
                << c.MassAfter << ", τ = " << times[i];
            EXPECT_NEAR(history[i].XMean, 0.0, 1e-9 * std::sqrt(sigma1Squared));
        }
    }
}

// No change keeps every amplitude; a moving state keeps ⟨x⟩ and ⟨p⟩ at the
// instant, as a sudden change must.
TEST(Quench, KeepsTheStateAtTheInstant) {
    const double m = MassAtPosition(2), k1 = SpringConstantAtPosition(6), k2 = SpringConstantAtPosition(20);
    Expansion a{};
    a[0] = std::polar(0.6, 0.3);
    a[1] = std::polar(0.5, -1.2);
    a[3] = std::polar(0.62449979983983983, 2.0);
    const Expansion same = ReexpandOnOscillator(a, m, k1, m, k1);
    for (int n = 0; n < DefaultStateCount; ++n)
        EXPECT_LT(std::abs(same[n] - a[n]), 1e-12) << "n = " << n;
    const StateObservables before = ObservablesOf(a, m, k1);
    const StateObservables after = ObservablesOf(ReexpandOnOscillator(a, m, k1, m, k2), m, k2);
    EXPECT_NEAR(after.XMean, before.XMean, 1e-10 * before.XSd);
    EXPECT_NEAR(after.PMean, before.PMean, 1e-10 * before.PSd);
    EXPECT_NEAR(after.XSd, before.XSd, 1e-10 * before.XSd);
    EXPECT_NEAR(after.PSd, before.PSd, 1e-10 * before.PSd);
}

// A state the new basis cannot hold (a highly excited level quenched to a far
// softer spring needs levels past 99) says so through its share.
TEST(Quench, ShareTellsWhatTheNewBasisCannotHold) {
    Expansion a{};
    a[90] = 1.0;
    const double m = MassAtPosition(1);
    const double share = Share(ReexpandOnOscillator(a, m, SpringConstantAtPosition(50), m, SpringConstantAtPosition(1)));
    EXPECT_LT(share, 0.9);
    EXPECT_GT(share, 0.0);
}
