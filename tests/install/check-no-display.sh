#!/usr/bin/env bash
# Started with no display, the program ends at once with one line on standard error and a
# non-zero status (not Qt's abort with its plugin list).
#   check-no-display.sh <program>
set -uo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$1" >/dev/null 2>"$err"
status=$?
[ "$status" -ne 0 ] || { echo "FAILED: exit status 0 without a display"; exit 1; }
[ "$status" -lt 128 ] || { echo "FAILED: ended by a signal ($status)"; cat "$err"; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "FAILED: expected one line on standard error:"; cat "$err"; exit 1; }
grep -q '^vellamon: cannot start: no display' "$err" || { echo "FAILED: unexpected message:"; cat "$err"; exit 1; }
echo "ok: $(cat "$err")"
