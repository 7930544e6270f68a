#!/usr/bin/env bash
# Sets up, builds and runs the benchmark programs; extra arguments go to
# Google Benchmark (e.g. --benchmark_filter=Release).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
for program in "${ZERTHANE_BUILD_DIR:-build}"/bench/*_benchmarks; do
  "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done
# The browser edition: release and frame times in headless Chromium.
scripts/web.sh --build
node web/bench.mjs
