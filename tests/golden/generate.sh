#!/usr/bin/env bash
# Writes the expected pictures, data and printed lines of every case in
# cases.txt by running the batch program given (default: the build's).
# Usage: tests/golden/generate.sh [path/to/zerthane]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:-$here/../../build/app/zerthane}"
mkdir -p "$here/expected"
while read -r name arguments; do
  case "$name" in ''|'#'*) continue ;; esac
  # shellcheck disable=SC2086  # the arguments are split as a shell would
  QT_QPA_PLATFORM=offscreen "$program" $arguments \
    --png "$here/expected/$name.png" --csv "$here/expected/$name.csv" >"$here/expected/$name.out"
done <"$here/cases.txt"
