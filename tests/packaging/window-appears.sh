#!/usr/bin/env bash
# Starts PROGRAM on the current X display, waits for its visible window titled
# "Zerthane", checks that it is still running once the window is up, and ends it.
# Usage: window-appears.sh PROGRAM [SECONDS]
set -uo pipefail
program=$1 wait_seconds=${2:-30}

"$program" &
pid=$!
if ! window=$(timeout "$wait_seconds" xdotool search --sync --onlyvisible --name '^Zerthane$' | head -n 1) ||
   [ -z "$window" ]; then
  echo "FAIL: no window titled Zerthane within ${wait_seconds}s"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit 1
fi
echo "window $window: $(xdotool getwindowname "$window"), $(xdotool getwindowgeometry "$window" | tr -s '\n ' ' ')"

# The first frame is composed right after the window appears; a fault there ends the process.
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "FAIL: the program ended with status $? after showing its window"
  exit 1
fi
kill -TERM "$pid"
wait "$pid" 2>/dev/null
echo "window appeared; program ended"
