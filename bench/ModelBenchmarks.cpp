// Release, tabulation and frame density at the window's design size and at a
// large window, each beside its plain baseline.

#include "LiteralModel.h"
#include "SideBySide.h"

#include "Eigenstates.h"
#include "PhysicalConstants.h"
#include "ScreenMapping.h"
#include "WavePacket.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// InitialiseState comes first so that the chosen mass and spring replace what it sets. No packet
// is placed here: a benchmark that needs one calls SetPacketFromPoint afterwards.
std::unique_ptr<SimulationState> MakeState(int width, int height, int massPosition, int springPosition) {
    auto state = std::make_unique<SimulationState>();
    InitialiseState(*state);
    state->Mass = MassAtPosition(massPosition);
    state->SpringConstant = SpringConstantAtPosition(springPosition);
    UpdateGeometry(*state, width, height);
    return state;
}

// args: release x, release y, mass position, spring position (408 × 348 area).
void BM_Release(benchmark::State& bench) {
    auto state = MakeState(408, 348, static_cast<int>(bench.range(2)), static_cast<int>(bench.range(3)));
    // The packet is placed once, outside the timing; each run then repeats the integration and the
    // table for the same release.
    SetPacketFromPoint(*state, static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)));
    sidebyside::Compare(
        bench,
        [&] {
            ComputeCoefficients(*state);
            FillEigenTable(*state);
        },
        [&] {
            // The plain routines return their results instead of storing them in the state, so
            // DoNotOptimize keeps the compiler from dropping the work.
            benchmark::DoNotOptimize(literal::ComputeCoefficients(*state));
            benchmark::DoNotOptimize(literal::FillEigenTable(*state));
        });
}
BENCHMARK(BM_Release)
    ->ArgNames({"x", "y", "mass", "spring"})
    ->Args({204, 247, 1, 1})->Args({300, 300, 1, 1})->Args({400, 345, 1, 1})
    ->Args({204, 247, 1, 50})->Args({300, 300, 1, 50})->Args({400, 345, 1, 50})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// No packet is needed, since the eigenfunctions depend on the mass, the spring and the column
// positions alone.
void BM_FillEigenTable(benchmark::State& bench) {
    auto state = MakeState(static_cast<int>(bench.range(0)), 348, 1, 1);
    sidebyside::Compare(
        bench, [&] { FillEigenTable(*state); }, [&] { benchmark::DoNotOptimize(literal::FillEigenTable(*state)); });
}
BENCHMARK(BM_FillEigenTable)->ArgName("width")->Arg(408)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// args: basis size, area width. A release (coefficients and table) of a
// packet at the area's 3/4 column on a basis of 100, 200 or 400 states.
void BM_ReleaseAtBasis(benchmark::State& bench) {
    auto state = MakeState(static_cast<int>(bench.range(1)), 348, 1, 1);
    state->States = static_cast<int>(bench.range(0));
    SetPacketFromPoint(*state, state->AreaWidth * 3 / 4, 247);
    for (auto _ : bench) {
        ComputeCoefficients(*state);
        FillEigenTable(*state);
    }
}
BENCHMARK(BM_ReleaseAtBasis)
    ->ArgNames({"states", "width"})
    ->ArgsProduct({{100, 200, 400}, {408, 3840}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The table alone, the part of a release that grows with the area.
void BM_FillEigenTableAtBasis(benchmark::State& bench) {
    auto state = MakeState(static_cast<int>(bench.range(1)), 348, 1, 1);
    state->States = static_cast<int>(bench.range(0));
    for (auto _ : bench)
        FillEigenTable(*state);
}
BENCHMARK(BM_FillEigenTableAtBasis)
    ->ArgNames({"states", "width"})
    ->ArgsProduct({{100, 200, 400}, {408, 3840}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// args: basis size, area width, column step. One frame's densities: the
// snapshot and the sum over the states at every plotted column.
void BM_FrameDensityAtBasis(benchmark::State& bench) {
    auto state = MakeState(static_cast<int>(bench.range(1)), 348, 1, 1);
    state->States = static_cast<int>(bench.range(0));
    state->ColumnStep = static_cast<int>(bench.range(2));
    SetPacketFromPoint(*state, state->AreaWidth * 3 / 4, state->AreaHeight / 2);
    ComputeCoefficients(*state);
    FillEigenTable(*state);
    for (auto _ : bench) {
        const FrameSnapshot phases = TakeSnapshot(*state, 123.456);
        for (int column = 1; column < state->AreaWidth; column += state->ColumnStep)
            benchmark::DoNotOptimize(DensityAt(*state, phases, column));
    }
}
BENCHMARK(BM_FrameDensityAtBasis)
    ->ArgNames({"states", "width", "step"})
    ->Args({100, 408, 3})->Args({200, 408, 3})->Args({400, 408, 3})
    ->Args({100, 3840, 1})->Args({200, 3840, 1})->Args({400, 3840, 1})
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

// args: width, height, column step. The density of every plotted column for one frame.
void BM_FrameDensity(benchmark::State& bench) {
    auto state = MakeState(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)), 1, 1);
    state->ColumnStep = static_cast<int>(bench.range(2));
    // The order matters: the coefficients are integrated from the packet, so it must be placed
    // first. A 408 × 348 area puts it at (306, 174).
    SetPacketFromPoint(*state, state->AreaWidth * 3 / 4, state->AreaHeight / 2);
    ComputeCoefficients(*state);
    FillEigenTable(*state);
    // Both tables are filled before timing, so the comparison covers only the phases and the sums.
    // Both sides use the same stored coefficients.
    const std::vector<double> rowMajorTable = literal::FillEigenTable(*state);
    const double simTime = 123.456;
    sidebyside::Compare(
        bench,
        [&] {
            // Taking the snapshot is timed because playback needs a new one for each frame, but it
            // is taken once for all columns. At width 408 and step 3 the loop visits columns 1, 4,
            // … 406, which is 136 densities.
            const FrameSnapshot phases = TakeSnapshot(*state, simTime);
            for (int column = 1; column < state->AreaWidth; column += state->ColumnStep)
                benchmark::DoNotOptimize(DensityAt(*state, phases, column));
        },
        [&] {
            for (int column = 1; column < state->AreaWidth; column += state->ColumnStep)
                benchmark::DoNotOptimize(literal::DensityAt(*state, rowMajorTable, column, simTime));
        });
}
BENCHMARK(BM_FrameDensity)
    ->ArgNames({"width", "height", "step"})
    ->Args({408, 348, 3})->Args({2000, 1200, 1})
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

// Supplies the program's main function, so another file linked into the same executable must not
// define one.
BENCHMARK_MAIN();
