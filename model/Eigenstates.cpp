/*
 * Evaluates the oscillator's eigenfunctions by a normalised three-term recurrence and keeps them
 * in a per-column table. EigenBatch is the core: it takes many ξ and writes the states of each,
 * and both EigenFunction, for one point, and FillEigenTable, for the drawing area, go through it.
 * FillEigenTable computes one of each mirrored pair of columns in parallel, fills the other by
 * parity, then hands the finished table to the state. EigenTableIsCurrent tells whether that table
 * still matches the state's settings. Hermite stands apart from this path.
 */
#include "Eigenstates.h"
#include "Extended.h"

#include "EigenfunctionKernel.h"
#include "FaultSeam.h"
#include "ParallelFor.h"
#include "ScreenMapping.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace kernel {

// Built once, on first use. Initialising a function-local static is thread-safe, which matters
// because the workers of FillEigenTable reach it through EigenBatch.
const RecurrenceFactor* RecurrenceFactors() {
    static const std::array<RecurrenceFactor, MaxStateCount> factors = [] {
        std::array<RecurrenceFactor, MaxStateCount> f;
        for (int n = 0; n < MaxStateCount; ++n)
            f[n] = {std::sqrt(2.0_x / (n + 1)), std::sqrt(static_cast<Extended>(n) / (n + 1))};
        return f;
    }();
    return factors.data();
}

// states must not exceed MaxStateCount, the length of the factor table, and stride must be at
// least states, or neighbouring points overwrite each other.
void EigenBatch(Extended peak, const double* xi, int count, int states, double* psi, int stride) {
    constexpr int Block = 64;
    const RecurrenceFactor* factors = RecurrenceFactors();
    const double negligible = NegligibleXi(states);
    for (int first = 0; first < count; first += Block) {
        const int size = std::min(Block, count - first);
        Extended x[Block], current[Block], previous[Block];
        for (int i = 0; i < size; ++i) {
            const double at = xi[first + i];
            // The negated <= makes a NaN count as far too. Zeroing x as well keeps an infinite ξ
            // from turning 0 · ∞ into NaN in the recurrence.
            const bool far = !(std::fabs(at) <= negligible);
            x[i] = far ? 0.0_x : static_cast<Extended>(at);
            current[i] = far ? 0.0_x : peak * std::exp(-x[i] * x[i] / 2.0_x);
            previous[i] = 0.0_x;
        }
        double* out = psi + static_cast<std::ptrdiff_t>(first) * stride;
        for (int n = 0; n < states; ++n) {
            const Extended rising = factors[n].Rising, falling = factors[n].Falling;
            for (int i = 0; i < size; ++i) {
                // Stored before the step, while current still holds ψ_n. At n = 0 both previous
                // and the falling factor are 0, so the step gives ψ_1 = √2 ξ ψ_0.
                out[static_cast<std::ptrdiff_t>(i) * stride + n] = static_cast<double>(current[i]);
                const Extended next = rising * x[i] * current[i] - falling * previous[i];
                previous[i] = current[i];
                current[i] = next;
            }
        }
    }
}

} // namespace kernel

double Hermite(int n, double xi) {
    if (n == 0)
        return 1.0;
    double b = 1.0;
    double a = static_cast<double>(2.0_x * xi);
    // With the multipliers running downwards the values in between are not lower Hermite
    // polynomials, but the last one is H_n all the same. For n = 3: first 4ξ² − 4, then 2ξ(4ξ² −
    // 4) − 2 · 2ξ = 8ξ³ − 12ξ. For n = 1 the loop is skipped and 2ξ stands.
    for (int j = n; j > 1; --j) {
        const double r = static_cast<double>(2.0_x * xi * a - 2.0_x * (j - 1) * static_cast<Extended>(b));
        b = a;
        a = r;
    }
    return a;
}

double EigenFunction(const SimulationState& state, int n, double x) {
    const kernel::OscillatorScale scale = kernel::ScaleOf(state);
    const double xi = kernel::XiAt(scale, x);
    std::vector<double> psi(static_cast<std::size_t>(n) + 1);
    kernel::EigenBatch(kernel::GroundPeak(scale), &xi, 1, n + 1, psi.data(), n + 1);
    return psi[n];
}

void FillEigenTable(SimulationState& state) {
    // Built aside and moved in at the end, so an exception on the way leaves the state's previous
    // table untouched.
    EigenTabulation table;
    table.Columns = std::max(0, state.AreaWidth - 1);
    table.States = state.States;
    table.Mass = state.Mass;
    table.SpringConstant = state.SpringConstant;
    table.PixelsPerUnit = state.PixelsPerUnit;
    const int states = table.States;
    table.Values.assign(static_cast<std::size_t>(table.Columns) * states, 0.0);

    const kernel::OscillatorScale scale = kernel::ScaleOf(state);
    const Extended peak = kernel::GroundPeak(scale);

    // Column c and its mirror 2·OriginX − c lie at exactly opposite x, and the
    // recurrence, the Gaussian and their rounding are all symmetric in ξ, so
    // ψ_n there is exactly (−1)^n times ψ_n here: evaluate one of each pair.
    std::vector<int32_t> evaluated;
    std::vector<int32_t> mirrored;
    for (int32_t column = 1; column <= table.Columns; ++column) {
        const int32_t mirror = 2 * state.OriginX - column;
        // With OriginX = 4 and 6 columns, 2 and 3 are copied from 6 and 5; 1 is evaluated because
        // its mirror 7 lies outside, and 4 because it is its own mirror.
        if (column < state.OriginX && mirror <= table.Columns)
            mirrored.push_back(column);
        else
            evaluated.push_back(column);
    }

    // One pass of the recurrence per column gives all its states: O(N) a
    // column. A block's columns go through together so their independent
    // recurrences overlap in the pipeline.
    constexpr int Block = 64;
    const int evaluatedCount = static_cast<int>(evaluated.size());
    const int blocks = (evaluatedCount + Block - 1) / Block;
    ParallelFor(blocks, [&](int firstBlock, int lastBlock) {
        std::array<double, Block> xi;
        // Scratch space belongs to one worker call and each block writes only its own columns, so
        // the workers need no lock.
        std::vector<double> psi(static_cast<std::size_t>(Block) * states);
        for (int block = firstBlock; block < lastBlock; ++block) {
            const int32_t* columns = evaluated.data() + block * Block;
            const int count = std::min(Block, evaluatedCount - block * Block);
            bool consecutive = true;
            for (int i = 0; i < count; ++i) {
                xi[i] = kernel::XiAt(scale, ColumnToX(state, columns[i]));
                // Mirrored columns leave a gap that can fall inside a block, as in 1, 4, 5, 6;
                // writing such a block straight through would put values in the wrong columns.
                consecutive = consecutive && columns[i] == columns[0] + i;
            }
            // Consecutive columns are written straight into the table.
            double* out = consecutive ? table.Values.data() + static_cast<std::size_t>(columns[0] - 1) * states
                                      : psi.data();
            kernel::EigenBatch(peak, xi.data(), count, states, out, states);
            if (!consecutive)
                for (int i = 0; i < count; ++i)
                    std::copy_n(psi.data() + static_cast<std::size_t>(i) * states, states,
                                table.Values.data() + static_cast<std::size_t>(columns[i] - 1) * states);
        }
    }, 2);
    // Has to follow the parallel pass, which fills the columns read here.
    for (int32_t column : mirrored) {
        const std::size_t mirror = static_cast<std::size_t>(2 * state.OriginX - column - 1) * states;
        const std::size_t here = static_cast<std::size_t>(column - 1) * states;
        for (int n = 0; n < states; ++n)
            table.Values[here + n] = n % 2 == 0 ? table.Values[mirror + n] : -table.Values[mirror + n];
    }
    RaiseIfArmed(FaultSite::FillEigenTable);
    state.EigenTable = std::move(table);
}

bool EigenTableIsCurrent(const SimulationState& state) {
    const EigenTabulation& table = state.EigenTable;
    // Exact comparison of doubles works because FillEigenTable copies these settings unchanged.
    return table.Columns == std::max(0, state.AreaWidth - 1) && table.States == state.States &&
           table.Mass == state.Mass && table.SpringConstant == state.SpringConstant &&
           table.PixelsPerUnit == state.PixelsPerUnit &&
           table.Values.size() == static_cast<std::size_t>(table.Columns) * table.States;
}
