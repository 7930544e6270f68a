// One update of every readout of a moving packet: the observables, the
// classical particle, and the momentum and position densities charted at a
// given number of points, beside the plain way of integrating the densities
// tabulated state by state.

#include "LiteralModel.h"
#include "SideBySide.h"

#include "Observables.h"
#include "ScreenMapping.h"
#include "StateDensities.h"
#include "WavePacket.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

namespace {

// Grid of `count` points spread evenly over [low, high].
void FillGrid(double low, double high, std::vector<double>& grid, std::size_t count) {
    // Both ends are included, so 408 points make 407 steps; count must be at least 2, or the
    // divisor is zero.
    grid.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        grid[i] = low + (high - low) * static_cast<double>(i) / static_cast<double>(count - 1);
}

// The size of Positions carries the number of points into both readout functions, so the caller
// sets it before the first run; the other vectors are sized from it.
struct Readouts {
    StateObservables Values;
    ClassicalParticle Particle;
    std::vector<double> Momenta, MomentumDensities, Positions, PositionDensities;
};

// The plain way: each density summed from eigenfunctions evaluated afresh at
// every point, the moments integrated over those tables.
void PlainReadouts(const SimulationState& state, const Expansion& start, const Expansion& now, double t,
                   Readouts& out) {
    const double mass = state.Mass, spring = state.SpringConstant;
    const OscillatorScales scales = ScalesOf(mass, spring);
    const double length = scales.Length, momentumUnit = scales.MomentumUnit;
    auto moments = [](const std::vector<double>& at, const std::vector<double>& density, double& mean, double& sd) {
        // Plain sums stand in for the integrals. The grid step cancels in the mean and the spread,
        // so only the returned total is multiplied by it.
        double zeroth = 0, first = 0, second = 0;
        for (std::size_t i = 0; i < at.size(); ++i) {
            zeroth += density[i];
            first += density[i] * at[i];
            second += density[i] * at[i] * at[i];
        }
        mean = first / zeroth;
        // Rounding can push the variance of a very narrow density just below zero, which would
        // make the root NaN.
        sd = std::sqrt(std::max(0.0, second / zeroth - mean * mean));
        return zeroth * (at[1] - at[0]);
    };
    auto tabulate = [&](const Expansion& a, std::vector<double>& at, std::vector<double>& density, bool momentum) {
        density.resize(at.size());
        for (std::size_t i = 0; i < at.size(); ++i) {
            std::complex<double> sum = 0;
            for (int n = 0; n < DefaultStateCount; ++n) {
                if (momentum) {
                    // In momentum space an eigenfunction keeps its shape: p is rescaled to a
                    // length, the state gains a factor (−i)ⁿ, and √(length / momentumUnit) keeps
                    // the integral over p equal to the one over x. The phase matters because the
                    // states are summed before the modulus is taken.
                    const std::complex<double> phase = std::pow(std::complex<double>(0, -1), n);
                    sum += a[n] * phase * std::sqrt(length / momentumUnit) *
                           literal::EigenFunction(state, n, at[i] / momentumUnit * length);
                } else {
                    sum += a[n] * literal::EigenFunction(state, n, at[i]);
                }
            }
            density[i] = std::norm(sum);
        }
    };
    const std::size_t count = out.Positions.size();
    // Fixed grids of 60 units, whatever the packet: 408 points lie 60/407 ≈ 0.147 lengths apart.
    FillGrid(-30 * length, 30 * length, out.Positions, count);
    FillGrid(-30 * momentumUnit, 30 * momentumUnit, out.Momenta, count);
    double x0, xSd0, p0, pSd0;
    tabulate(start, out.Positions, out.PositionDensities, false);
    tabulate(start, out.Momenta, out.MomentumDensities, true);
    // The starting moments must be taken here, because the tables are overwritten below with the
    // present state's densities, which are the ones left in the result.
    moments(out.Positions, out.PositionDensities, x0, xSd0);
    moments(out.Momenta, out.MomentumDensities, p0, pSd0);
    tabulate(now, out.Positions, out.PositionDensities, false);
    tabulate(now, out.Momenta, out.MomentumDensities, true);
    Readouts& r = out;
    // The integral of the position density is the share of the packet the basis holds; the means
    // and spreads are already divided by it.
    r.Values.BasisShare = moments(out.Positions, out.PositionDensities, r.Values.XMean, r.Values.XSd);
    moments(out.Momenta, out.MomentumDensities, r.Values.PMean, r.Values.PSd);
    // The mean square is spread² + mean², so the energy is ⟨p²⟩/2m + k⟨x²⟩/2 without another
    // integral.
    r.Values.Energy = (r.Values.PSd * r.Values.PSd + r.Values.PMean * r.Values.PMean) / (2 * mass) +
                      spring * (r.Values.XSd * r.Values.XSd + r.Values.XMean * r.Values.XMean) / 2;
    const double omega = scales.AngularFrequency;
    // The classical motion starts from the packet's mean position and momentum: at t = 0 it gives
    // x0 and p0, a quarter period later p0/(mω) and −mω·x0.
    r.Particle.Position = x0 * std::cos(omega * t) + p0 / (mass * omega) * std::sin(omega * t);
    r.Particle.Momentum = p0 * std::cos(omega * t) - mass * omega * x0 * std::sin(omega * t);
    r.Particle.Amplitude = std::hypot(x0, p0 / (mass * omega));
}

// What one frame asks for: every readout, and both densities at `count` points.
void RealReadouts(const SimulationState& state, const Expansion& start, const Expansion& now, double t,
                  Readouts& out) {
    const double mass = state.Mass, spring = state.SpringConstant;
    // The starting state serves only to launch the classical particle; every other readout comes
    // from the present one.
    const StateObservables initial = ObservablesOf(start, mass, spring);
    out.Values = ObservablesOf(now, mass, spring);
    out.Particle = ClassicalAt(initial.XMean, initial.PMean, mass, spring, t);
    const std::size_t count = out.Positions.size();
    // The momentum grid follows the present state, so it is laid out anew on each call, before the
    // densities that are evaluated on it. Positions span the drawing area instead.
    const MomentumRange range = MomentumChartRange(now, mass, spring);
    FillGrid(range.Low, range.High, out.Momenta, count);
    FillMomentumDensity(now, mass, spring, out.Momenta, out.MomentumDensities);
    FillGrid(-0.5 * AreaSpanMetres, 0.5 * AreaSpanMetres, out.Positions, count);
    FillPositionDensity(now, mass, spring, out.Positions, out.PositionDensities);
}

Expansion Evolve(const Expansion& c, double mass, double spring, double t) {
    const long double omega = std::sqrt(static_cast<long double>(spring) / mass);
    Expansion a;
    for (int n = 0; n < DefaultStateCount; ++n) {
        // Each coefficient turns by exp(−iω(n + ½)t) and keeps its modulus. After one full period
        // ωt = 2π, so every factor is −1 and the densities are back where they began.
        const long double phase = omega * (n + 0.5L) * t;
        a[n] = c[n] * std::complex<double>(static_cast<double>(std::cos(phase)), static_cast<double>(-std::sin(phase)));
    }
    return a;
}

// args: points per chart, release x, release y (408 × 348 area, default mass and spring).
void BM_ObservablesUpdate(benchmark::State& bench) {
    auto state = std::make_unique<SimulationState>();
    InitialiseState(*state);
    UpdateGeometry(*state, 408, 348);
    SetPacketFromPoint(*state, static_cast<int>(bench.range(1)), static_cast<int>(bench.range(2)));
    // The coefficients land in the state, from which the loop below copies them, so this has to
    // come first. All of this setup stays outside the timed work.
    ComputeCoefficients(*state);
    Expansion start;
    for (int n = 0; n < DefaultStateCount; ++n)
        start[n] = std::complex<double>(state->Coefficients[n]);
    const double t = 1.234;
    const Expansion now = Evolve(start, state->Mass, state->SpringConstant, t);
    const std::size_t count = static_cast<std::size_t>(bench.range(0));
    Readouts real, plain;
    // Each side gets its own buffers, sized alike so that both chart the same number of points;
    // later runs reuse the storage of the grids.
    real.Positions.resize(count);
    plain.Positions.resize(count);
    sidebyside::Compare(
        bench,
        [&] {
            RealReadouts(*state, start, now, t, real);
            // The whole struct is handed over, so the compiler cannot drop readouts that nothing
            // else reads.
            benchmark::DoNotOptimize(real);
        },
        [&] {
            PlainReadouts(*state, start, now, t, plain);
            benchmark::DoNotOptimize(plain);
        });
}
BENCHMARK(BM_ObservablesUpdate)
    ->ArgNames({"points", "x", "y"})
    ->Args({408, 300, 300})->Args({2000, 300, 300})->Args({408, 204, 345})->Args({2000, 204, 345})
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
