#!/usr/bin/env bash
# Sets up, builds and starts Zerthane.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh --target zerthane   # the program only, not the tests and benchmarks
program="${ZERTHANE_BUILD_DIR:-build}/app/zerthane"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Zerthane is a desktop program: run it on a desktop, or in a"
  echo "virtual X server with:  xvfb-run -s '-screen 0 1024x768x24' $program"
  exit 1
fi
exec "$program"
