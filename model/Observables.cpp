#include "Observables.h"
#include "Extended.h"

#include "PhysicalConstants.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Complex = std::complex<Extended>;

// With x = ℓ/√2 (a + a†) and p = i (ħ/ℓ)/√2 (a† − a), the moments of the
// renormalised state measured from its mean, through b = a − ⟨a⟩:
// ⟨x⟩ = √2 ℓ Re⟨a⟩, ⟨p⟩ = √2 (ħ/ℓ) Im⟨a⟩,
// Δx² = ℓ²/2 (2⟨b†b⟩ + 1 + 2 Re⟨b²⟩), Δp² = (ħ/ℓ)²/2 (2⟨b†b⟩ + 1 − 2 Re⟨b²⟩).
// a a† = a†a + 1 holds on Ψ itself, whose a†Ψ reaches ψ_100, so both are
// exact for the truncated Ψ rather than for its projection.
struct LadderMoments {
    Extended Share = 0;  // Σ|a_n|²
    Extended Number = 0; // ⟨a†a⟩ = Σ n|a_n|² / share
    Complex Lowering;       // ⟨a⟩ = Σ conj(a_n) √(n+1) a_{n+1} / share
    Extended Spread = 0; // 2⟨b†b⟩ + 1, ≥ 1
    Complex Squeeze;        // ⟨b²⟩ = ⟨a²⟩ − ⟨a⟩²
};

LadderMoments MomentsOf(const Expansion& amplitudes) {
    Extended share = 0, number = 0;
    Complex lowering, loweringTwice;
    const int states = amplitudes.States();
    for (int n = 0; n < states; ++n) {
        const Complex a(amplitudes[n].real(), amplitudes[n].imag());
        const Extended weight = std::norm(a);
        share += weight;
        number += n * weight;
        if (n + 1 < states)
            lowering += std::conj(a) * Complex(amplitudes[n + 1].real(), amplitudes[n + 1].imag()) *
                        std::sqrt(n + 1.0_x);
        if (n + 2 < states)
            loweringTwice += std::conj(a) * Complex(amplitudes[n + 2].real(), amplitudes[n + 2].imag()) *
                             std::sqrt((n + 1.0_x) * (n + 2.0_x));
    }
    LadderMoments moments;
    moments.Share = share;
    if (share == 0)
        return moments;
    moments.Number = number / share;
    moments.Lowering = lowering / share;
    moments.Spread = std::max(1.0_x, 2 * (moments.Number - std::norm(moments.Lowering)) + 1);
    moments.Squeeze = loweringTwice / share - moments.Lowering * moments.Lowering;
    return moments;
}

constexpr Extended Sqrt2 = std::numbers::sqrt2_v<Extended>;
constexpr Extended TwoPi = 2 * std::numbers::pi_v<Extended>;

} // namespace

namespace {

// Values of a state from its moments: shared by the state at one instant and
// its history, whose moments are the same ones turned.
StateObservables ValuesOf(const LadderMoments& moments, const OscillatorScales& scales) {
    StateObservables values;
    if (moments.Share == 0)
        return values;
    const Extended x2 = std::max(0.0_x, moments.Spread + 2 * moments.Squeeze.real()); // Δx² / (ℓ²/2)
    const Extended p2 = std::max(0.0_x, moments.Spread - 2 * moments.Squeeze.real()); // Δp² / ((ħ/ℓ)²/2)
    const Extended length = scales.Length, momentumUnit = scales.MomentumUnit;
    values.BasisShare = static_cast<double>(moments.Share);
    values.EnergyOverHBarOmega = static_cast<double>(moments.Number + 0.5_x);
    values.Energy = static_cast<double>((moments.Number + 0.5_x) * scales.EnergyQuantum);
    values.XMean = static_cast<double>(Sqrt2 * length * moments.Lowering.real());
    values.XSd = static_cast<double>(length * std::sqrt(x2 / 2));
    values.PMean = static_cast<double>(Sqrt2 * momentumUnit * moments.Lowering.imag());
    values.PSd = static_cast<double>(momentumUnit * std::sqrt(p2 / 2));
    values.UncertaintyRatio = static_cast<double>(std::sqrt(x2 * p2));
    return values;
}

// e^(−i·turns·ωt), with ωt reduced to one turn in extended precision first:
// it passes 1e6 rad after minutes of play.
Complex Turned(Extended omega, double t, int turns) {
    const Extended phase = turns * omega * t;
    const Extended reduced = phase - std::nearbyint(phase / TwoPi) * TwoPi;
    return Complex(std::cos(reduced), -std::sin(reduced));
}

} // namespace

StateObservables ObservablesOf(const Expansion& amplitudes, double mass, double springConstant) {
    return ValuesOf(MomentsOf(amplitudes), ScalesOf(mass, springConstant));
}

std::vector<StateObservables> ObservablesOverTime(const Expansion& coefficients, double mass, double springConstant,
                                                  const std::vector<double>& times) {
    const OscillatorScales scales = ScalesOf(mass, springConstant);
    const LadderMoments start = MomentsOf(coefficients);
    const Extended omega = scales.AngularFrequency;
    std::vector<StateObservables> history;
    history.reserve(times.size());
    for (const double t : times) {
        LadderMoments moments = start;
        moments.Lowering *= Turned(omega, t, 1);
        moments.Squeeze *= Turned(omega, t, 2);
        history.push_back(ValuesOf(moments, scales));
    }
    return history;
}

ClassicalParticle ClassicalAt(double x0, double p0, double mass, double springConstant, double t) {
    const OscillatorScales scales = ScalesOf(mass, springConstant);
    // ωt passes 1e6 rad after minutes of play: reduced to one turn in extended
    // precision before the sine and cosine.
    const Extended phase = static_cast<Extended>(scales.AngularFrequency) * t;
    const Extended reduced = phase - std::nearbyint(phase / TwoPi) * TwoPi;
    const Extended cosine = std::cos(reduced), sine = std::sin(reduced);
    const Extended massOmega = std::sqrt(static_cast<Extended>(springConstant) * mass); // kg/s
    ClassicalParticle particle;
    particle.Position = static_cast<double>(x0 * cosine + p0 / massOmega * sine);
    particle.Momentum = static_cast<double>(p0 * cosine - massOmega * x0 * sine);
    // Its own energy, not the packet's ⟨E⟩: the packet's spread adds energy
    // that the particle started at (⟨x⟩, ⟨p⟩) does not carry.
    particle.Amplitude = static_cast<double>(std::hypot(static_cast<Extended>(x0), p0 / massOmega));
    return particle;
}

GaussianValues DrawnGaussianValues(double center, double alpha, double mass, double springConstant,
                                   double velocity) {
    const OscillatorScales scales = ScalesOf(mass, springConstant);
    GaussianValues values;
    values.Center = center;
    if (!(alpha > 0.0))
        return values;
    const Extended a = alpha, x0 = center, p0 = static_cast<Extended>(mass) * velocity;
    const Extended energy = (HBar * HBar * a + p0 * p0) / (2.0_x * mass) + springConstant * (1 / (4 * a) + x0 * x0) / 2;
    values.PMean = static_cast<double>(p0);
    values.XSd = static_cast<double>(1 / (2 * std::sqrt(a)));
    values.PSd = static_cast<double>(HBar * std::sqrt(a));
    values.Energy = static_cast<double>(energy);
    values.EnergyOverHBarOmega = static_cast<double>(energy / scales.EnergyQuantum);
    return values;
}

MomentumRange MomentumChartRange(const Expansion& amplitudes, double mass, double springConstant) {
    const OscillatorScales scales = ScalesOf(mass, springConstant);
    const LadderMoments moments = MomentsOf(amplitudes);
    // In units of ħ/ℓ. Over a period ⟨a⟩ and ⟨b²⟩ only turn (as e^(−iωt) and
    // e^(−2iωt)), so |⟨p⟩| peaks at √2 |⟨a⟩| and Δp² at (Spread + 2|⟨b²⟩|)/2.
    const Extended basisReach = std::sqrt(2.0_x * amplitudes.States() - 1) + 2;
    Extended half = basisReach;
    if (moments.Share > 0) {
        const Extended largestMean = Sqrt2 * std::abs(moments.Lowering);
        const Extended largestSd = std::sqrt((moments.Spread + 2 * std::abs(moments.Squeeze)) / 2);
        half = std::min(basisReach, largestMean + 4 * largestSd);
    }
    const double high = static_cast<double>(half * scales.MomentumUnit);
    return {-high, high};
}
