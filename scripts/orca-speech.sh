#!/usr/bin/env bash
# What Orca says while keys are pressed in the real program: starts Xvfb, a
# session D-Bus, Orca with its debug log and the program, presses the keys
# (xdotool names, 1.5 s apart) and prints Orca's speech from the log.
# Needs Debian's orca (not installed by scripts/setup.sh; not run by CI).
# Usage: [ZERTHANE_ORCA_LOG=file] scripts/orca-speech.sh [program | page] [key]...
#   e.g. scripts/orca-speech.sh build/app/zerthane Tab Tab Tab Right shift+F10 Down Escape
#   A page (a .html file or a URL) opens in Debian's chromium instead:
#        scripts/orca-speech.sh build-web/zerthane.html Tab Left Return
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${ZERTHANE_ORCA_INSIDE:-}" != 1 ]; then
  command -v orca >/dev/null || { echo "orca-speech: orca is not installed (apt-get install orca)" >&2; exit 2; }
  export ZERTHANE_ORCA_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" dbus-run-session -- "$0" "$@"
fi

program=${1:-build/app/zerthane}
shift || true
keys=("$@")
[ ${#keys[@]} -gt 0 ] || keys=(Tab Tab Tab Right shift+F10 Down Escape)
work=$(mktemp -d)
# Speech goes to speech-dispatcher's silent module: with no sound device its
# real voices block Orca after the first phrase, and the log is what we read.
mkdir -p "$work/.config/speech-dispatcher"
printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' >"$work/.config/speech-dispatcher/speechd.conf"
export HOME=$work QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
orca --debug-file="$work/orca.log" --replace >"$work/orca.out" 2>&1 &
orca_pid=$!
case $program in
  *.html|*.html\#*|http://*|https://*|file://*)
    page=$program
    [ -f "$page" ] && page="file://$(realpath "$page")"
    # Its own profile; as root Chromium runs only without its sandbox. It
    # speaks to Orca once it finds the accessibility bus.
    ACCESSIBILITY_ENABLED=1 chromium --no-sandbox --no-first-run --disable-gpu --force-renderer-accessibility \
      --user-data-dir="$work/chromium" --window-size=1000,700 --allow-file-access-from-files "$page" >/dev/null 2>&1 &
    ;;
  *) "$program" >/dev/null 2>&1 & ;;
esac
program_pid=$!
cleanup() {
  kill "$program_pid" "$orca_pid" 2>/dev/null || true
  wait "$program_pid" "$orca_pid" 2>/dev/null || true
  # ZERTHANE_ORCA_LOG=file keeps Orca's whole debug log: why it chose browse or focus mode.
  [ -z "${ZERTHANE_ORCA_LOG:-}" ] || cp "$work/orca.log" "$ZERTHANE_ORCA_LOG"
  rm -rf "$work"
}
trap cleanup EXIT
sleep "${ZERTHANE_ORCA_WAIT:-6}"  # Orca announces itself and finds the program's window
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | tail -1)
xdotool windowfocus --sync "$window"
sleep 2
for key in "${keys[@]}"; do
  xdotool key "$key"
  sleep 1.5
done
grep -o "SPEECH OUTPUT: .*" "$work/orca.log" | sed "s/{'established'.*//"
