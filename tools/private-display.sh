# Sourced by the scripts that run the program on a private X display (screenshots.sh,
# accessibility-check.sh).
#
#   start_private_display NAME WIDTHxHEIGHT FIRST
#
# starts Xvfb on the first free display number from FIRST at that size and the openbox window
# manager, exports DISPLAY, adds both to the caller's `pids` array and logs to the caller's `$work`.
# NAME prefixes the error message when the X server does not start.
start_private_display() {
  local name=$1 size=$2 n=$3
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || { echo "$name: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
}
