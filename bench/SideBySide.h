#pragma once

// Times the real code in the benchmark loop and a plain baseline beside it in
// the same run, and reports both medians and their ratio as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace sidebyside {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <class Work>
double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline runs at least once and at most five times, stopping after about
// three seconds: some baselines take seconds a run.
template <class Fast, class Baseline>
void Compare(benchmark::State& state, Fast&& fast, Baseline&& baseline) {
    std::vector<double> baselineSeconds;
    double spent = 0;
    while (baselineSeconds.empty() || (baselineSeconds.size() < 5 && spent < 3.0)) {
        baselineSeconds.push_back(SecondsOf(baseline));
        spent += baselineSeconds.back();
    }
    std::vector<double> fastSeconds;
    for (auto _ : state)
        fastSeconds.push_back(SecondsOf(fast));
    const double fastMedian = Median(fastSeconds);
    const double baselineMedian = Median(baselineSeconds);
    state.counters["median_ms"] = fastMedian * 1e3;
    state.counters["baseline_ms"] = baselineMedian * 1e3;
    state.counters["speedup"] = baselineMedian / fastMedian;
}

} // namespace sidebyside
