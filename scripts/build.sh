#!/usr/bin/env bash
# Configures and builds into build/ (or $ZERTHANE_BUILD_DIR).
# Usage: build.sh [--target NAME]... [cmake configure options]...
# Without --target everything is built: the program, the tests and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ZERTHANE_BUILD_DIR:-build}"
configure_args=()
build_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --target) build_args+=(--target "$2"); shift 2 ;;
    --target=*) build_args+=(--target "${1#--target=}"); shift ;;
    *) configure_args+=("$1"); shift ;;
  esac
done
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
  ${configure_args[@]+"${configure_args[@]}"} >/dev/null
cmake --build "$build_dir" ${build_args[@]+"${build_args[@]}"}
