#include "WavePacket.h"
#include "Extended.h"

#include "EigenfunctionKernel.h"
#include "Eigenstates.h"
#include "FaultSeam.h"
#include "FloatingPointFault.h"
#include "NestedSimpson.h"
#include "ParallelFor.h"
#include "ScreenMapping.h"
#include "UsableCores.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

void SetPacketFromPoint(SimulationState& state, int32_t x, int32_t y) {
    RaiseIfArmed(FaultSite::SetPacketFromPoint);
    const double peakDensity = RowToValue(state, y, DensityScale);
    if (peakDensity < 0.0)
        throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation);
    const double amplitude = std::sqrt(peakDensity);
    const double center = ColumnToX(state, x);
    state.Amplitude = amplitude;
    state.Center = center;
    state.Alpha = static_cast<double>(std::pow(static_cast<Extended>(amplitude), 4.0_x) * HalfPi);
}

double InitialWave(const SimulationState& state, double x) {
    const Extended offset = static_cast<Extended>(x) - state.Center;
    return static_cast<double>(state.Amplitude * std::exp(-(offset * offset) * state.Alpha));
}

double InitialDensity(const SimulationState& state, double x) {
    const Extended wave = InitialWave(state, x);
    return static_cast<double>(wave * wave);
}

namespace {

double OverlapValue(double eigenValue, double wave) {
    return static_cast<double>(static_cast<Extended>(eigenValue) * wave);
}

} // namespace

OverlapWindow OverlapWindowOf(const SimulationState& state) {
    constexpr Extended TenDecades = 10.0_x * std::numbers::ln10_v<Extended>;
    // ψ_n of a larger basis reach farther and oscillate faster: the cut moves
    // out with the top state's turning point and the step shrinks with it.
    const Extended negligibleXi = 25.0_x + ReachBeyondDefault(state.States);
    const Extended stepShare = static_cast<Extended>(TopTurningPointXi(DefaultStateCount)) /
                               static_cast<Extended>(TopTurningPointXi(state.States));
    const kernel::OscillatorScale scale = kernel::ScaleOf(state);
    const double halfWidth = static_cast<double>(
        std::sqrt((std::log(static_cast<Extended>(state.Amplitude)) + TenDecades) / state.Alpha));
    const double limit = static_cast<double>(negligibleXi / scale.InverseLength);
    // At a step of 1/(2√α), 0.7 of ψ0's standard deviation, Simpson's rule on
    // the Gaussian alone is exact to far below the tolerance.
    const double stateStep = static_cast<double>(0.1_x * stepShare / scale.InverseLength);
    const double packetStep = static_cast<double>(0.5_x / std::sqrt(static_cast<Extended>(state.Alpha)));
    return {std::max(state.Center - halfWidth, -limit), std::min(state.Center + halfWidth, limit),
            std::min(stateStep, packetStep)};
}

namespace {

// Integrates the overlaps of one lane's states on the grid all of them share:
// each refinement evaluates ψ0 and one pass of the recurrence (all states up
// to the lane's highest still refining) once per new point, and each state
// stops refining as soon as it has converged.
class OverlapLane {
public:
    OverlapLane(const SimulationState& state, const OverlapWindow& window, std::vector<int> states)
        : state_(state), window_(window), scale_(kernel::ScaleOf(state)), states_(std::move(states)) {}

    void Run(std::vector<double>& coefficients) {
        std::vector<Pending> pending;
        for (int n : states_)
            pending.push_back({n, NestedSimpson(window_.Low, window_.High), 0.0});
        const double ends[3] = {window_.Low, window_.High, pending.empty() ? 0.0 : pending[0].Rule.Midpoint()};
        LoadPoints(ends, 3);
        EvaluateStates(pending);
        for (std::size_t p = 0; p < pending.size(); ++p) {
            Pending& item = pending[p];
            item.Rule.Start(Value(p, 0), Value(p, 1), Value(p, 2));
            item.Previous = item.Rule.Estimate();
        }
        while (!pending.empty()) {
            const NestedSimpson& grid = pending[0].Rule;
            std::vector<Extended> sums(pending.size(), 0.0_x);
            for (int64_t first = 0; first < grid.NewPointCount(); first += Chunk) {
                const int count = static_cast<int>(std::min<int64_t>(Chunk, grid.NewPointCount() - first));
                double points[Chunk];
                for (int i = 0; i < count; ++i)
                    points[i] = grid.NewAbscissa(first + i);
                LoadPoints(points, count);
                EvaluateStates(pending);
                for (std::size_t p = 0; p < pending.size(); ++p)
                    for (int i = 0; i < count; ++i)
                        sums[p] += Value(p, i);
            }
            std::vector<Pending> stillPending;
            for (std::size_t p = 0; p < pending.size(); ++p) {
                Pending& item = pending[p];
                const double current = item.Rule.Refine(static_cast<double>(sums[p]));
                if (item.Rule.Converged(item.Previous, current, Tolerance, window_.MaxAcceptedStep)) {
                    coefficients[item.State] = current;
                    if (item.State == state_.States - 1)
                        RaiseIfArmed(FaultSite::ComputeCoefficients);
                } else {
                    item.Previous = current;
                    stillPending.push_back(item);
                }
            }
            pending = std::move(stillPending);
        }
    }

    static constexpr double Tolerance = 1e-12;

private:
    static constexpr int Chunk = 256;

    struct Pending {
        int State;
        NestedSimpson Rule;
        double Previous;
    };

    void LoadPoints(const double* points, int count) {
        count_ = count;
        for (int i = 0; i < count; ++i) {
            xi_[i] = kernel::XiAt(scale_, points[i]);
            wave_[i] = InitialWave(state_, points[i]);
        }
    }

    // ψ_n(x_i) ψ0(x_i) for the loaded points and every pending state, in
    // order of state (pending states keep the ascending order they start in).
    void EvaluateStates(const std::vector<Pending>& pending) {
        if (pending.empty())
            return;
        const int states = pending.back().State + 1;
        psi_.resize(static_cast<std::size_t>(Chunk) * states);
        kernel::EigenBatch(kernel::GroundPeak(scale_), xi_, count_, states, psi_.data(), states);
        values_.resize(pending.size() * Chunk);
        for (std::size_t p = 0; p < pending.size(); ++p)
            for (int i = 0; i < count_; ++i)
                values_[p * Chunk + i] =
                    OverlapValue(psi_[static_cast<std::size_t>(i) * states + pending[p].State], wave_[i]);
    }

    double Value(std::size_t pending, int point) const { return values_[pending * Chunk + point]; }

    const SimulationState& state_;
    OverlapWindow window_;
    kernel::OscillatorScale scale_;
    std::vector<int> states_;
    int count_ = 0;
    double xi_[Chunk];
    double wave_[Chunk];
    std::vector<double> psi_;     // ψ_n(x_i) at psi_[i × states + n]
    std::vector<double> values_;  // ψ_n ψ0 of pending state p at values_[p × Chunk + i]
};

} // namespace

double OverlapIntegrand(const SimulationState& state, int n, double x) {
    return OverlapValue(EigenFunction(state, n, x), InitialWave(state, x));
}

void ComputeCoefficients(SimulationState& state) { ComputeCoefficients(state, std::clamp(UsableCores(), 1, 8)); }

void ComputeCoefficients(SimulationState& state, int lanes) {
    lanes = std::max(1, lanes);
    if (!std::isfinite(state.Amplitude) || !std::isfinite(state.Alpha) || !std::isfinite(state.Center))
        throw FloatingPointFault(FloatingPointFaultKind::InvalidOperation);
    // Filled completely before it replaces the old expansion, so a fault
    // part-way leaves the previous coefficients whole.
    std::vector<double> coefficients(static_cast<std::size_t>(state.States), 0.0);
    // A packet of zero height has no overlap with anything.
    if (state.Amplitude > 0.0 && state.Alpha > 0.0) {
        const OverlapWindow window = OverlapWindowOf(state);
        if (window.Low < window.High) {
            // States are dealt out round-robin: the cost of a state grows with n.
            ParallelFor(lanes, [&](int firstLane, int lastLane) {
                for (int lane = firstLane; lane < lastLane; ++lane) {
                    std::vector<int> states;
                    for (int n = lane; n < state.States; n += lanes)
                        states.push_back(n);
                    OverlapLane(state, window, std::move(states)).Run(coefficients);
                }
            });
        }
    }
    Expansion expansion(state.States);
    for (int n = 0; n < state.States; ++n)
        expansion[n] = coefficients[n];
    state.Coefficients = expansion;
}

namespace {
constexpr Extended TwoPi = 2.0_x * std::numbers::pi_v<Extended>;
} // namespace

FrameSnapshot TakeSnapshot(const SimulationState& state, double simTime) {
    RaiseIfArmed(FaultSite::Frame);
    FrameSnapshot snapshot;
    snapshot.SimTime = simTime;
    const int states = state.Coefficients.States();
    snapshot.Real.assign(static_cast<std::size_t>(states), 0.0);
    snapshot.Imaginary.assign(static_cast<std::size_t>(states), 0.0);
    const Extended omega = std::sqrt(static_cast<Extended>(state.SpringConstant) / state.Mass);
    for (int n = 0; n < states; ++n) {
        // E_n / ħ = ω (n + ½), rad/s, stored as a double like every state constant.
        const double angularFrequency = static_cast<double>(omega * (n + 0.5_x));
        // The phase reaches 1e6 rad after minutes of play; it is formed and
        // reduced to one turn in extended precision so the double sine and
        // cosine that follow lose nothing.
        const Extended phase = static_cast<Extended>(angularFrequency) * simTime;
        const Extended turns = std::nearbyint(phase / TwoPi);
        const double reduced = static_cast<double>(phase - turns * TwoPi);
        const Extended cosine = std::cos(reduced);
        const Extended sine = std::sin(reduced);
        // c e^{−iθ} = (Re c cos θ + Im c sin θ) + i (Im c cos θ − Re c sin θ). For
        // a real c the added terms are exact zeros, so a packet drawn at rest
        // gets the very values it always had, with the imaginary part's sign
        // that makes Ψ evolve forward in time.
        const Extended re = state.Coefficients[n].real();
        const Extended im = state.Coefficients[n].imag();
        snapshot.Real[n] = static_cast<double>(re * cosine + im * sine);
        snapshot.Imaginary[n] = static_cast<double>(im * cosine - re * sine);
    }
    return snapshot;
}

std::complex<double> PsiAt(const SimulationState& state, const FrameSnapshot& snapshot, int32_t column) {
    if (column < 1 || column > state.EigenTable.Columns)
        return 0.0;
    const double* psi = state.EigenTable.Column(column);
    const double* re = snapshot.Real.data();
    const double* im = snapshot.Imaginary.data();
    const int states = std::min(state.EigenTable.States, snapshot.States());
    double real = 0.0;
    double imaginary = 0.0;
#pragma omp simd reduction(+ : real, imaginary)
    for (int n = 0; n < states; ++n) {
        real += re[n] * psi[n];
        imaginary += im[n] * psi[n];
    }
    return {real, imaginary};
}

void PrefetchColumn(const SimulationState& state, int32_t column) {
    if (column < 1 || column > state.EigenTable.Columns)
        return;
    constexpr int CacheLine = 64;  // bytes
    const char* values = reinterpret_cast<const char*>(state.EigenTable.Column(column));
    const std::size_t bytes = static_cast<std::size_t>(state.EigenTable.States) * sizeof(double);
    for (std::size_t offset = 0; offset < bytes; offset += CacheLine)
        __builtin_prefetch(values + offset);
}

double DensityAt(const SimulationState& state, const FrameSnapshot& snapshot, int32_t column) {
    const std::complex<double> psi = PsiAt(state, snapshot, column);
    return psi.real() * psi.real() + psi.imag() * psi.imag();
}

double Potential(const SimulationState& state, double x) {
    return static_cast<double>(static_cast<Extended>(x) * x * (0.5_x * state.SpringConstant));
}
