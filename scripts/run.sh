#!/usr/bin/env bash
# Sets up, builds and starts Zerthane.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Zerthane is a desktop program: run it on a desktop, or in a"
  echo "virtual X server with:  xvfb-run -s '-screen 0 1024x768x24' build/app/zerthane"
  exit 1
fi
exec build/app/zerthane
