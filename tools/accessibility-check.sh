#!/usr/bin/env bash
# Walks the running program's accessible tree over AT-SPI, as a screen reader sees it, on a private
# X display (Xvfb with openbox) with a session D-Bus of its own, and does the lab by keyboard
# alone: every value a student needs must be heard (an event on what has the keyboard focus, or an
# announcement) or be readable in the tree.
#
#   tools/accessibility-check.sh [PROGRAM] [LOG FOLDER]        (`make accessibility-check`)
#
# PROGRAM defaults to build/vellamon; LOG FOLDER (default: a temporary folder, removed at the end)
# receives events.log, the accessible events as they came, and tree-*.txt, the tree at each step.
# ORCA=1 also runs the Orca screen reader on the private desktop, keeps what it would have spoken
# in LOG FOLDER/speech.log and checks two things it says: the oscilloscope cursor's reading with
# its command to read the status bar, and a Check My Results field with its unit. The program runs with a settings and parameters folder of its
# own, so the user's recent files and options are never touched. Not part of `make test`.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-build/vellamon}")
[ -x "$program" ] || { echo "accessibility-check: no program at $program (run make build first)" >&2; exit 1; }
bash "$here/install-deps.sh" --accessibility ${ORCA:+--screen-reader}

work=$(mktemp -d)
logs=${2:-$work/logs}
mkdir -p "$logs"
logs=$(realpath "$logs")
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The X server and the window manager on a free display.
. "$here/private-display.sh"
start_private_display accessibility-check 1280x800 80

# A session bus of our own, and the accessibility bus with its registry on it.
mkdir -p "$work/home" "$work/config" "$work/runtime" "$work/temp"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
read -r address pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
pids+=("$pid")
export DBUS_SESSION_BUS_ADDRESS=$address
export NO_AT_BRIDGE=0 GTK_MODULES=gail:atk-bridge
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus-launcher.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done
dbus-send --session --type=method_call --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true

if [ -n "${ORCA:-}" ]; then
  # Orca with its default settings, no speech synthesiser needed: its debug output holds every
  # line it would speak.
  orca --replace --disable=braille --disable=main-window --debug-file="$work/orca.log" \
    >"$work/orca.out" 2>&1 &
  pids+=($!)
  sleep 3
fi

# Parameters file: Computer ID 1 and speed 5 (408 bytes, little-endian).
{ printf '\0\0\0\0\1\0\0\0\5\0\0\0'; head -c 396 /dev/zero; } >"$work/temp/VellamonW.Par"
status=0
TEMP=$work/temp QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  /usr/bin/python3 "$here/accessibility/lab_by_keyboard.py" --program "$program" --logs "$logs" \
  || status=$?

if [ -n "${ORCA:-}" ] && [ -e "$work/orca.log" ]; then
  grep -a "SPEECH OUTPUT" "$work/orca.log" >"$logs/speech.log" || true
  cp "$work/orca.log" "$logs/orca-debug.log"
  # What Orca itself said: the keyboard cursor's reading with its command to read the status bar,
  # and a Check My Results field with its unit.
  orca_said() {
    if grep -aqE "SPEECH OUTPUT: '$1" "$logs/speech.log"; then
      echo "ok      $2"
    else
      echo "FAILED  $2"
      status=1
    fi
  }
  orca_said "Mouse Point : -?[0-9.]+ ms, -?[0-9.]+ mV status ?bar" "Orca reads the status bar's message"
  orca_said "Input resistance, Ro, in [^ :']+ text" "Orca names Check My Results' fields with their units"
fi
[ -n "${2:-}" ] && echo "logs in $logs"
exit "$status"
