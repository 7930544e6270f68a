// W on the grid the desktop's and the page's Wigner views draw (61 × 61),
// for states of few and of many levels: its cost grows with the square of
// the highest level held.

#include "Wigner.h"

#include "SimulationState.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>

namespace {

// A coherent packet of |α| = `alpha` (its levels reach about |α|² + 6|α|),
// or every level at once for alpha < 0.
Expansion StateOf(double alpha) {
    Expansion a{};
    if (alpha < 0.0) {
        for (int n = 0; n < DefaultStateCount; ++n)
            a[n] = std::polar(0.1, 0.3 * n);
        return a;
    }
    double term = std::exp(-alpha * alpha / 2.0);
    for (int n = 0; n < DefaultStateCount; ++n) {
        if (n > 0)
            term *= alpha / std::sqrt(static_cast<double>(n));
        a[n] = std::polar(term, 0.7 * n);
    }
    return a;
}

void BM_WignerGrid(benchmark::State& bench) {
    const Expansion a = StateOf(static_cast<double>(bench.range(0)) / 10.0);
    const double mass = MassAtPosition(1), spring = SpringConstantAtPosition(1);
    for (auto _ : bench)
        benchmark::DoNotOptimize(WignerOnGrid(a, mass, spring, 61, 61));
}

}  // namespace

// |α| = 1.5, 4 and 6, then all 100 levels.
BENCHMARK(BM_WignerGrid)->Arg(15)->Arg(40)->Arg(60)->Arg(-10)->Unit(benchmark::kMillisecond);
