#!/usr/bin/env bash
# Sets up, builds (optimised) and runs the benchmark programs; extra arguments
# go to Google Benchmark (e.g. --benchmark_filter=Release).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ZERTHANE_BUILD_DIR="${ZERTHANE_BUILD_DIR:-build-release}" CMAKE_BUILD_TYPE=Release scripts/build.sh
build_dir="${ZERTHANE_BUILD_DIR:-build-release}"
for program in "$build_dir"/bench/*_benchmarks; do
  "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done
