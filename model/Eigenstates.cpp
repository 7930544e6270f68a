/*
 * Evaluates the oscillator's eigenfunctions one at a time or as a table over the drawing area's
 * columns. Both paths multiply a normalisation, a Hermite polynomial and a Gaussian through the
 * same kernel functions. The table is built in a local object, with one column of each mirrored
 * pair copied by parity, and moved into the state only when complete. It carries the parameters it
 * was made for, which EigenTableIsCurrent compares with the state's.
 */
#include "Eigenstates.h"
#include "Extended.h"

#include "EigenfunctionKernel.h"
#include "FaultSeam.h"
#include "MyMath.h"
#include "ParallelFor.h"
#include "ScreenMapping.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace kernel {

Extended Normalisation(const OscillatorScale& scale, int n) {
    const Extended root = std::pow(scale.MassOmega / PiHBar, 0.25_x);
    // ldexp gives 2^n exactly; for n = 2 the divisor below is sqrt(2 · 4) = sqrt(8).
    const Extended powerOfTwo = std::ldexp(1.0_x, n);
    return root / std::sqrt(static_cast<Extended>(Factorial(n)) * powerOfTwo);
}

void HermiteBatch(int n, const double* xi, double* hermite, double* previous, int count) {
    for (int i = 0; i < count; ++i) {
        previous[i] = 1.0;
        hermite[i] = n == 0 ? 1.0 : static_cast<double>(2.0_x * xi[i]);
    }
    // With the multiplier running downwards, only the last term is a Hermite polynomial of the
    // usual sequence. For n = 3 and ξ = 1 the terms are 2, 0, −4: the last is H_3(1), but the 0 is
    // not H_2(1) = 2. Terms therefore cannot be reused for another n.
    for (int j = n; j > 1; --j) {
        for (int i = 0; i < count; ++i) {
            const double next = HermiteStep(xi[i], hermite[i], previous[i], j);
            previous[i] = hermite[i];
            hermite[i] = next;
        }
    }
}

} // namespace kernel

double Hermite(int n, double xi) {
    if (n == 0)
        return 1.0;
    double b = 1.0;
    double a = static_cast<double>(2.0_x * xi);
    // Must take the same steps in the same order as HermiteBatch, or single values and table
    // entries would round differently.
    for (int j = n; j > 1; --j) {
        const double r = kernel::HermiteStep(xi, a, b, j);
        b = a;
        a = r;
    }
    return a;
}

double EigenFunction(const SimulationState& state, int n, double x) {
    const kernel::OscillatorScale scale = kernel::ScaleOf(state);
    const double xi = kernel::XiAt(scale, x);
    // Leaving here keeps a huge ξ out of the recurrence, whose terms could overflow a double.
    if (std::fabs(xi) > kernel::NegligibleXi)
        return 0.0;
    return kernel::EigenValue(kernel::Normalisation(scale, n), Hermite(n, xi), kernel::GaussianFactor(xi), xi);
}

void FillEigenTable(SimulationState& state) {
    EigenTabulation table;
    table.Columns = std::max(0, state.AreaWidth - 1);
    table.Mass = state.Mass;
    table.SpringConstant = state.SpringConstant;
    table.PixelsPerUnit = state.PixelsPerUnit;
    table.Values.assign(static_cast<std::size_t>(table.Columns) * StateCount, 0.0);

    const kernel::OscillatorScale scale = kernel::ScaleOf(state);
    std::array<Extended, StateCount> normalisation;
    for (int n = 0; n < StateCount; ++n)
        normalisation[n] = kernel::Normalisation(scale, n);

    // Column c and its mirror 2·OriginX − c lie at exactly opposite x, and the
    // recurrence, the Gaussian and their rounding are all symmetric in ξ, so
    // ψ_n there is exactly (−1)^n times ψ_n here: evaluate one of each pair.
    std::vector<int32_t> evaluated;
    std::vector<int32_t> mirrored;
    for (int32_t column = 1; column <= table.Columns; ++column) {
        const int32_t mirror = 2 * state.OriginX - column;
        // With OriginX = 100 and 149 columns, column 60 is copied from 140, but column 40 would
        // need 160 and is evaluated. The origin's own column has no partner and is evaluated too.
        if (column < state.OriginX && mirror <= table.Columns)
            mirrored.push_back(column);
        else
            evaluated.push_back(column);
    }

    constexpr int Block = 64;
    const int evaluatedCount = static_cast<int>(evaluated.size());
    // Rounded up: 130 columns make 3 blocks, the last holding 2.
    const int blocks = (evaluatedCount + Block - 1) / Block;
    ParallelFor(blocks, [&](int firstBlock, int lastBlock) {
        // Scratch arrays live inside the callback so each call has its own; blocks write to
        // different columns of the table.
        std::array<double, Block> xi, hermite, previous;
        std::array<Extended, Block> gaussian;
        for (int block = firstBlock; block < lastBlock; ++block) {
            const int32_t* columns = evaluated.data() + block * Block;
            const int count = std::min(Block, evaluatedCount - block * Block);
            for (int i = 0; i < count; ++i) {
                xi[i] = kernel::XiAt(scale, ColumnToX(state, columns[i]));
                gaussian[i] = kernel::GaussianFactor(xi[i]);
            }
            for (int n = 0; n < StateCount; ++n) {
                kernel::HermiteBatch(n, xi.data(), hermite.data(), previous.data(), count);
                for (int i = 0; i < count; ++i) {
                    const std::size_t index = static_cast<std::size_t>(columns[i] - 1) * StateCount + n;
                    table.Values[index] = kernel::EigenValue(normalisation[n], hermite[i], gaussian[i], xi[i]);
                }
            }
        }
    }, 2);
    // Has to follow the evaluation, since it reads the finished partner columns.
    for (int32_t column : mirrored) {
        const std::size_t mirror = static_cast<std::size_t>(2 * state.OriginX - column - 1) * StateCount;
        const std::size_t here = static_cast<std::size_t>(column - 1) * StateCount;
        for (int n = 0; n < StateCount; ++n)
            table.Values[here + n] = n % 2 == 0 ? table.Values[mirror + n] : -table.Values[mirror + n];
    }
    // Raised before the move, so a fault here leaves the state's former table untouched.
    RaiseIfArmed(FaultSite::FillEigenTable);
    state.EigenTable = std::move(table);
}

bool EigenTableIsCurrent(const SimulationState& state) {
    const EigenTabulation& table = state.EigenTable;
    // Exact comparison suits these doubles because the table holds plain copies of the state's
    // fields.
    return table.Columns == std::max(0, state.AreaWidth - 1) && table.Mass == state.Mass &&
           table.SpringConstant == state.SpringConstant && table.PixelsPerUnit == state.PixelsPerUnit &&
           table.Values.size() == static_cast<std::size_t>(table.Columns) * StateCount;
}
