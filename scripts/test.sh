#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/web.sh --build   # the browser edition, which the web tests open
scripts/build.sh
cd "${ZERTHANE_BUILD_DIR:-build}"
ctest --output-on-failure -j2 "$@"
