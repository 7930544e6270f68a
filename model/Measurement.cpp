#include "Measurement.h"
#include "Extended.h"

#include "EigenfunctionKernel.h"
#include "FloatingPointFault.h"
#include "ParallelFor.h"
#include "PhysicalConstants.h"

#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void RaiseInvalid() { throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation); }

// Sums |c_n|² in extended precision; throws for a share that is 0 or not finite.
Extended RequireShare(const Expansion& coefficients) {
    Extended share = 0.0_x;
    for (const std::complex<double>& c : coefficients)
        share += static_cast<Extended>(std::norm(c));
    if (!std::isfinite(share) || !(share > 0.0_x))
        RaiseInvalid();
    return share;
}

} // namespace

double BasisShare(const Expansion& coefficients) {
    Extended share = 0.0_x;
    for (const std::complex<double>& c : coefficients)
        share += static_cast<Extended>(std::norm(c));
    return static_cast<double>(share);
}

double EnergyOfLevel(int n, double mass, double springConstant) {
    const Extended omega = std::sqrt(static_cast<Extended>(springConstant) / mass);
    return static_cast<double>((n + 0.5_x) * HBar * omega);
}

EnergyDistribution::EnergyDistribution(const Expansion& coefficients) {
    const Extended share = RequireShare(coefficients);
    Extended running = 0.0_x;
    probability_.assign(coefficients.size(), 0.0);
    cumulative_.assign(coefficients.size(), 0.0);
    for (int n = 0; n < coefficients.States(); ++n) {
        const Extended weight = std::norm(coefficients[n]) / share;
        probability_[n] = static_cast<double>(weight);
        running += weight;
        cumulative_[n] = static_cast<double>(running);
    }
}

int EnergyDistribution::Draw(MeasurementGenerator& generator) const {
    const int top = static_cast<int>(cumulative_.size()) - 1;
    const double u = generator.NextUniform() * cumulative_[top];
    // The first level whose cumulative probability passes u; a level of
    // probability 0 has the cumulative of the one before it and is never found.
    const auto found = std::upper_bound(cumulative_.begin(), cumulative_.end(), u);
    int n = found == cumulative_.end() ? top : static_cast<int>(found - cumulative_.begin());
    while (probability_[n] == 0.0 && n > 0)
        --n;
    return n;
}

int DrawEnergyLevel(const Expansion& coefficients, MeasurementGenerator& generator) {
    return EnergyDistribution(coefficients).Draw(generator);
}

PositionDistribution::PositionDistribution(const Expansion& amplitudes, double mass, double springConstant) {
    RequireShare(amplitudes);
    if (!std::isfinite(mass) || !std::isfinite(springConstant) || !(mass > 0.0) || !(springConstant > 0.0))
        RaiseInvalid();
    // |ξ| = |x|/ℓ up to the turning point of the top state, sqrt(2(N − 1) + 1),
    // and eight oscillator lengths of tail, where every ψ_n has fallen below
    // 1e-38 of its peak.
    const int states = amplitudes.States();
    const Extended reach = static_cast<Extended>(TopTurningPointXi(states)) + 8.0_x;
    const Extended massOmega = std::sqrt(static_cast<Extended>(springConstant) * mass); // kg/s
    const kernel::OscillatorScale scale{massOmega, std::sqrt(massOmega / HBar)};
    const Extended length = 1.0_x / scale.InverseLength;
    intervals_ = GridIntervalsFor(states);
    low_ = static_cast<double>(-reach * length);
    step_ = static_cast<double>(2.0_x * reach * length / intervals_);

    // States above the last one present add nothing: the recurrence stops there.
    int used = states;
    while (used > 0 && amplitudes[used - 1] == 0.0)
        --used;

    // Ψ at every grid point, by blocks of points sharing one pass of the
    // recurrence, as the eigenfunction table is filled.
    constexpr int Block = 64;
    const int points = intervals_ + 1;
    const Extended peak = kernel::GroundPeak(scale);
    density_.assign(points, 0.0);
    ParallelFor((points + Block - 1) / Block, [&](int firstBlock, int lastBlock) {
        double xi[Block];
        std::vector<double> psi(static_cast<std::size_t>(Block) * used);
        for (int block = firstBlock; block < lastBlock; ++block) {
            const int first = block * Block;
            const int count = std::min(Block, points - first);
            for (int i = 0; i < count; ++i)
                xi[i] = kernel::XiAt(scale, low_ + step_ * static_cast<double>(first + i));
            kernel::EigenBatch(peak, xi, count, used, psi.data(), used);
            for (int i = 0; i < count; ++i) {
                std::complex<Extended> sum = 0.0_x;
                for (int n = 0; n < used; ++n)
                    if (amplitudes[n] != 0.0)
                        sum += static_cast<std::complex<Extended>>(amplitudes[n]) *
                               static_cast<Extended>(psi[static_cast<std::size_t>(i) * used + n]);
                density_[first + i] = static_cast<double>(std::norm(sum));
            }
        }
    }, 4);

    cumulative_.assign(points, 0.0);
    Extended running = 0.0_x;
    for (int i = 0; i < intervals_; ++i) {
        running += 0.5_x * step_ * (static_cast<Extended>(density_[i]) + density_[i + 1]);
        cumulative_[i + 1] = static_cast<double>(running);
    }
    if (!(running > 0.0_x) || !std::isfinite(running))
        RaiseInvalid();
}

double PositionDistribution::Draw(MeasurementGenerator& generator) const {
    const double total = cumulative_.back();
    const double u = generator.NextUniform() * total;
    const auto found = std::upper_bound(cumulative_.begin(), cumulative_.end(), u);
    const int cell = std::clamp(static_cast<int>(found - cumulative_.begin()) - 1, 0, intervals_ - 1);
    // Within the cell the density is ρ(s) = ρ0 + g s; the mass up to s is
    // ρ0 s + g s²/2 = r, solved in the form that loses nothing when g ≈ 0.
    const Extended r = std::max(0.0_x, static_cast<Extended>(u) - cumulative_[cell]);
    const Extended rho0 = density_[cell];
    const Extended slope = (static_cast<Extended>(density_[cell + 1]) - rho0) / step_;
    const Extended root = std::sqrt(std::max(0.0_x, rho0 * rho0 + 2.0_x * slope * r));
    const Extended denominator = rho0 + root;
    Extended offset = denominator > 0.0_x ? 2.0_x * r / denominator : 0.5_x * step_;
    offset = std::clamp(offset, 0.0_x, static_cast<Extended>(step_));
    return static_cast<double>(low_ + static_cast<Extended>(step_) * cell + offset);
}

double DrawPosition(const Expansion& amplitudes, double mass, double springConstant,
                    MeasurementGenerator& generator) {
    return PositionDistribution(amplitudes, mass, springConstant).Draw(generator);
}
