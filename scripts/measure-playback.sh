#!/usr/bin/env bash
# Measures what playback costs: starts the real program in a private virtual X
# server (Xvfb), releases a packet, and over 5 s samples the program's CPU time
# from /proc/PID/stat; the program reports the frames it drew when it closes.
# Scenarios: playing at the design size, playing at a 1441 x 1000 drawing
# area, playing with the Analysis window open (F2) at the 780 x 700 it has
# beside the main window on a 1366 x 768 screen, hidden (unmapped, as a
# window manager does when it minimises), and in the lesson layout (Ctrl+L,
# here remembered from a run before) filling a 1366 x 768 screen of its own.
# A measurement, not a test: it prints figures and checks nothing.
# Usage: scripts/measure-playback.sh [path/to/zerthane]   (default: build/app/zerthane)
set -euo pipefail
cd "$(dirname "$0")/.."

program="${1:-${ZERTHANE_BUILD_DIR:-build}/app/zerthane}"
if [ "${ZERTHANE_MEASURE_INSIDE:-}" != 1 ]; then
  [ -x "$program" ] || scripts/build.sh --target zerthane
  for tool in xvfb-run xdotool python3; do
    command -v "$tool" >/dev/null || { echo "measure-playback.sh needs $tool (see scripts/setup.sh)" >&2; exit 1; }
  done
  ZERTHANE_MEASURE_INSIDE=1 xvfb-run -a -s "-screen 0 2048x1536x24 -nolisten tcp" "$0" "$program"
  ZERTHANE_MEASURE_INSIDE=1 ZERTHANE_MEASURE_LESSON=1 \
    exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" "$0" "$program"
fi

unset QT_QPA_PLATFORM
# Settings (the lesson layout, the Analysis window's place) go to a scratch
# folder: each run starts from the defaults and the user's settings stay untouched.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
ticks_per_second=$(getconf CLK_TCK)
seconds=5

# The window manager's polite close (WM_DELETE_WINDOW), so the program ends
# through its close event and reports its frame count.
ask_to_close() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]
display = x.XOpenDisplay(None)
event = Event()
event.client.type = 33  # ClientMessage
event.client.window = int(sys.argv[1])
event.client.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.client.format = 32
event.client.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XSendEvent(display, int(sys.argv[1]), 0, 0, ctypes.byref(event))
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XFlush(display)
x.XCloseDisplay(display)
PY
}

cpu_ticks() {  # user + system time of a process, in clock ticks
  awk '{print $14 + $15}' "/proc/$1/stat"
}

measure() {  # scenario name, client width, client height, hide (0/1), Analysis window (0/1), lesson layout (0/1)
  local name=$1 width=$2 height=$3 hide=$4 analysis=${5:-0} lesson=${6:-0}
  local log window pid start_ticks end_ticks released closed frames analysis_window
  log=$(mktemp)
  # The lesson layout as a start after one that ended in it: the window opens
  # in it, filling the screen.
  rm -rf "$XDG_CONFIG_HOME/Zerthane"
  if [ "$lesson" = 1 ]; then
    mkdir -p "$XDG_CONFIG_HOME/Zerthane"
    printf '[Lesson]\non=true\n' >"$XDG_CONFIG_HOME/Zerthane/Zerthane.conf"
  fi
  ZERTHANE_PRINT_FRAME_COUNT=1 "$program" 2>"$log" &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Zerthane$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the window did not appear:" >&2; cat "$log" >&2; kill "$pid" 2>/dev/null; exit 1; }
  [ "$lesson" = 1 ] ||
    xdotool windowsize --sync "$window" "$width" "$height" 2>/dev/null || xdotool windowsize "$window" "$width" "$height"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window")"   # sets X, Y, WIDTH, HEIGHT
  # A packet left of the centre, a little above the ground state's height.
  local packet_x=$((X + (WIDTH - 159) / 2 - 80)) packet_y=$((Y + HEIGHT - 100))
  if [ "$lesson" = 1 ]; then
    # The drawing area, at least 408 x 348, stands at the window's top left.
    packet_x=$((X + 124)) packet_y=$((Y + 248))
  fi
  xdotool mousemove "$packet_x" "$packet_y" mousedown 1
  xdotool mousemove $((packet_x - 2)) $((packet_y - 2)) mouseup 1
  released=$(date +%s.%N)
  if [ "$analysis" = 1 ]; then
    xdotool key F2   # to the window under the pointer, as no window manager moves the focus
    analysis_window=""
    for _ in $(seq 100); do
      analysis_window=$(xdotool search --onlyvisible --name '^Analysis$' 2>/dev/null | head -n1 || true)
      [ -n "$analysis_window" ] && break
      sleep 0.1
    done
    [ -n "$analysis_window" ] || { echo "the Analysis window did not open" >&2; kill "$pid" 2>/dev/null; exit 1; }
    xdotool windowsize "$analysis_window" 780 700
  fi
  xdotool mousemove 0 0
  [ "$hide" = 1 ] && xdotool windowunmap "$window"
  sleep 0.5
  start_ticks=$(cpu_ticks "$pid")
  sleep "$seconds"
  end_ticks=$(cpu_ticks "$pid")
  [ "$hide" = 1 ] && xdotool windowmap "$window" && sleep 0.2
  ask_to_close "$window"
  closed=$(date +%s.%N)
  wait "$pid" || true
  frames=$(sed -n 's/^frames_drawn=//p' "$log" | tail -n1)
  rm -f "$log"
  awk -v name="$name" -v a="$start_ticks" -v b="$end_ticks" -v hz="$ticks_per_second" -v s="$seconds" \
      -v f="${frames:-0}" -v t0="$released" -v t1="$closed" -v hide="$hide" 'BEGIN {
        cpu = 100 * (b - a) / hz / s
        if (hide == 1)
          printf "%-32s CPU %5.1f %% of a core\n", name, cpu
        else
          printf "%-32s CPU %5.1f %% of a core, %7.1f frames/s\n", name, cpu, f / (t1 - t0)
      }'
}

if [ "${ZERTHANE_MEASURE_LESSON:-}" = 1 ]; then
  measure "playing, lesson layout 1366 x 768" 1366 768 0 0 1
  exit 0
fi
echo "program: $program"
echo "screen refresh rate as Qt reports it under Xvfb: 60 Hz where unknown"
measure "playing, 408 x 348 area" 567 348 0
measure "playing, 1441 x 1000 area" 1600 1000 0
measure "playing, Analysis window open" 567 348 0 1
measure "hidden (minimised)" 567 348 1
