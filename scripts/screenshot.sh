#!/usr/bin/env bash
# Makes docs/screenshot.png: the window shortly after a packet was drawn and
# released, taken in a private virtual X server (Xvfb). With "analysis" first,
# makes docs/analysis.png instead: the Analysis window (F2) a moment later.
# With "lesson" first, makes docs/lesson-layout.png: the lesson layout (Ctrl+L)
# on a 1366 x 768 screen while a packet plays.
# Usage: scripts/screenshot.sh [analysis|lesson] [path/to/zerthane]   (default: build/app/zerthane)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=main
if [ "${1:-}" = analysis ] || [ "${1:-}" = lesson ]; then
  mode=$1
  shift
fi
program="${1:-${ZERTHANE_BUILD_DIR:-build}/app/zerthane}"
if [ "${ZERTHANE_SCREENSHOT_INSIDE:-}" != 1 ]; then
  if [ ! -x "$program" ]; then
    scripts/build.sh
  fi
  for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh needs $tool (see scripts/setup.sh)" >&2; exit 1; }
  done
  screen=1024x768x24
  [ "$mode" = analysis ] && screen=1600x1300x24
  [ "$mode" = lesson ] && screen=1366x768x24
  ZERTHANE_SCREENSHOT_INSIDE=1 exec xvfb-run -a -s "-screen 0 $screen -nolisten tcp" "$0" \
    $([ "$mode" != main ] && echo "$mode") "$program"
fi

unset QT_QPA_PLATFORM
# Settings (the Analysis window's size and place) go to a scratch folder:
# the picture shows the defaults and the user's own settings stay untouched.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
if [ "$mode" = lesson ]; then
  # As a start after one that ended in the lesson layout (Ctrl+L): the window
  # opens in it, filling the screen.
  mkdir -p "$XDG_CONFIG_HOME/Zerthane"
  printf '[Lesson]\non=true\n' >"$XDG_CONFIG_HOME/Zerthane/Zerthane.conf"
fi
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Zerthane$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
if [ "$mode" = analysis ]; then
  # At the screen's left, so the Analysis window opens beside it at ease.
  xdotool windowmove --sync "$window" 0 0
fi
eval "$(xdotool getwindowgeometry --shell "$window")"   # sets X, Y, WIDTH, HEIGHT
sleep 0.5

if [ "$mode" = lesson ]; then
  # The drawing area stands at the window's top left: a packet right of its
  # centre, a little above the ground state's height.
  xdotool mousemove $((X + 520)) $((Y + 265)) mousedown 1
  xdotool mousemove $((X + 515)) $((Y + 275))
  xdotool mousemove $((X + 510)) $((Y + 280)) mouseup 1
  xdotool mousemove $((X + WIDTH - 5)) $((Y + HEIGHT - 5))
  # A few periods of the trail.
  sleep 5
  mkdir -p docs
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/lesson-layout.png
  echo "wrote docs/lesson-layout.png (${WIDTH}x${HEIGHT})"
  exit 0
fi

# A packet of the ground state's height right of the centre: it swings
# without spreading. Let it swing for a moment.
xdotool mousemove $((X + 340)) $((Y + 270)) mousedown 1
xdotool mousemove $((X + 335)) $((Y + 280))
xdotool mousemove $((X + 330)) $((Y + 284)) mouseup 1
xdotool mousemove $((X + WIDTH + 50)) $((Y + HEIGHT + 50))
sleep 0.4

mkdir -p docs
if [ "$mode" = analysis ]; then
  xdotool key --window "$window" F2
  analysis=""
  for _ in $(seq 100); do
    analysis=$(xdotool search --onlyvisible --name '^Analysis$' 2>/dev/null | head -n1 || true)
    [ -n "$analysis" ] && break
    sleep 0.1
  done
  [ -n "$analysis" ] || { echo "the Analysis window did not appear" >&2; exit 1; }
  # A few periods of the trail.
  sleep 5
  eval "$(xdotool getwindowgeometry --shell "$analysis")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/analysis.png
  echo "wrote docs/analysis.png (${WIDTH}x${HEIGHT})"
  exit 0
fi
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/screenshot.png
echo "wrote docs/screenshot.png (${WIDTH}x${HEIGHT})"
