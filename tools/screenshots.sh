#!/usr/bin/env bash
# Takes the user guide's screenshots from the running program on a private X display (Xvfb with
# the openbox window manager), driving it with the keyboard through xdotool as a student would.
#
#   tools/screenshots.sh [PROGRAM] [OUTPUT FOLDER]      (`make screenshots`)
#
# PROGRAM defaults to build/vellamon, OUTPUT to docs/images. SCALE=2 takes them at 200 % (as
# QT_SCALE_FACTOR) on a screen twice the size, into OUTPUT/200; SIZE=WxH sets the screen size at
# 100 % (default 1280x800). The program runs with a settings and parameters folder of its own, so
# the user's recent files and options are never touched. Rerun it after any change to a screen.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-build/vellamon}")
out=${2:-docs/images}
scale=${SCALE:-1}
size=${SIZE:-1280x800}
[ -x "$program" ] || { echo "screenshots: no program at $program (run make build first)" >&2; exit 1; }
bash "$here/install-deps.sh" --screenshots

width=$(awk -v s="$scale" -v w="${size%x*}" 'BEGIN { printf "%d", w * s }')
height=$(awk -v s="$scale" -v h="${size#*x}" 'BEGIN { printf "%d", h * s }')
[ "$scale" = 1 ] || out=$out/$(awk -v s="$scale" 'BEGIN { printf "%d", s * 100 }')
mkdir -p "$out"
rm -f "$out"/*.png # a screen or page that is gone leaves no stale picture behind

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The X server and the window manager on a free display.
. "$here/private-display.sh"
start_private_display screenshots "${width}x${height}" 70
sleep 1

mkdir -p "$work/temp" "$work/config" "$work/documents"
# Parameters file: Computer ID 1 and the slowest microelectrode speed, so the electrode is
# stopped inside the preparation in good time (408 bytes, little-endian).
{ printf '\0\0\0\0\1\0\0\0\1\0\0\0'; head -c 396 /dev/zero; } >"$work/temp/VellamonW.Par"
TEMP=$work/temp XDG_CONFIG_HOME=$work/config HOME=$work QT_SCALE_FACTOR=$scale \
  "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

pause() { sleep "${1:-0.6}"; }
key() { for k in "$@"; do xdotool key "$k"; sleep 0.25; done; }
shot() { pause 0.8; import -window root "$out/$1.png"; echo "  $out/$1.png"; }
alive() { kill -0 "$program_pid" 2>/dev/null; }
main_window() { xdotool search --sync --onlyvisible --name ' - Vellamon$' | head -1; }
# Windows of the program besides the main window (dialogs, wizards, message boxes).
other_windows() { xdotool search --onlyvisible --pid "$program_pid" --name '.' 2>/dev/null | grep -vx "$(main_window)" || true; }
# The screen's area (the pale cyan client area of the main window) as VX VY VW VH, found in a
# screenshot: the rows and columns around the middle whose pixel is (192, 255, 255).
view_geometry() {
  import -window root "$work/probe.png"
  read -r VY VH < <(convert "$work/probe.png" -crop "1x${height}+2+0" txt:- \
    | awk -F'[,:]' '/#C0FFFF/ { if (first == "") first = $2; last = $2 } END { print first, last - first + 1 }')
  read -r VX VW < <(convert "$work/probe.png" -crop "${width}x1+0+$((VY + 2))" txt:- \
    | awk -F'[,:]' '/#C0FFFF/ { if (first == "") first = $1; last = $1 } END { print first, last - first + 1 }')
}
# Clicks at a fraction of the screen's width and height (where the screens place their buttons).
click_at() {
  view_geometry
  xdotool mousemove "$(awk -v x="$1" -v a="$VX" -v w="$VW" 'BEGIN { printf "%d", a + x * w }')" \
    "$(awk -v y="$2" -v a="$VY" -v h="$VH" 'BEGIN { printf "%d", a + y * h }')" click 1
  pause 0.3
}
# Gives the keyboard focus to the screen itself (a click on an empty spot at its left edge).
focus_screen() { click_at 0.005 0.5; }
# True when the "Inject a Current" button (0.71 .. 0.99 of the width, 0.31 .. 0.39 of the height)
# shows black text, i.e. is enabled.
inject_enabled() {
  local x y w h dark
  x=$((VX + VW * 72 / 100)); y=$((VY + VH * 32 / 100)); w=$((VW * 26 / 100)); h=$((VH * 6 / 100))
  import -window root -crop "${w}x${h}+${x}+${y}" "$work/button.png"
  dark=$(convert "$work/button.png" -colorspace Gray -threshold 25% -format '%[fx:int((1-mean)*w*h)]' info:)
  [ "$dark" -gt 20 ]
}
# Shoots every page of a wizard or dialog as NAME-1, NAME-2 ..., going on with KEY (default
# Return: Next, then Finish) until it is closed; at most 20 pages.
walk_pages() {
  local name=$1 next=${2:-Return} page=1
  pause 1
  while [ -n "$(other_windows)" ] && [ "$page" -le 20 ]; do
    shot "$name-$page"
    key "$next"
    pause 0.8
    page=$((page + 1))
  done
}
# Goes through a wizard or dialog without shooting it (at most 20 pages).
close_pages() {
  local page=1
  pause 1
  while [ -n "$(other_windows)" ] && [ "$page" -le 20 ]; do
    key Return
    pause 0.8
    page=$((page + 1))
  done
}
# Injects a current (nA) where the electrode stands.
inject() {
  click_at 0.85 0.35 # Inject a Current
  pause 1
  xdotool type --delay 60 "$1"
  key Return
  pause 1
}
# Opens an item of the Mode menu (0 = Main Menu ... 6 = Graph Muscle Fibre Results).
mode() {
  key Escape alt+m
  for _ in $(seq "$1"); do xdotool key Down; sleep 0.1; done
  key Return
}
# Steers the electrode down until it is inside the preparation (at most a minute), then stops it.
electrode_into_preparation() {
  focus_screen
  view_geometry
  key Down
  for _ in $(seq 300); do
    inject_enabled && break
    sleep 0.1
  done
  key End
}

main_window >/dev/null
echo "screenshots at ${scale}x on ${width}x${height}:"
pause 2
shot welcome
key Return
shot main-menu

click_at 0.5 0.24 # Introduction
walk_pages introduction

# Mode menu item, name, seconds of steering right first, current to inject (nA).
for experiment in "1 sphere 0 20" "2 nerve 6 100" "3 muscle 6 50"; do
  set -- $experiment
  mode "$1"
  walk_pages "$2-introduction"
  shot "$2-screen"
  if [ "$3" != 0 ]; then
    focus_screen
    key Right
    sleep "$3"
    key End
  fi
  electrode_into_preparation
  shot "$2-in-contact"
  click_at 0.85 0.35 # Inject a Current
  pause 1
  xdotool type --delay 60 "$4"
  shot "$2-inject-dialog"
  key Return
  pause 1
  shot "$2-response"
  walk_pages "$2-message" # a message box, if the current was refused
done

# The plotting screens; on the fibres' also the data table (filled with a few points), a
# curve-fit trial and the report. The buttons sit at fixed fractions of the screen, each 0.18 W by
# 0.06 H: Enter/Edit Data... at 0.25 W, 0.86 H, Try Curve Fit... at 0.45 W, 0.86 H, Show Report at
# 0.45 W, 0.93 H.
points="0 40 0.5 24 1 14.5 1.5 9 2 5.3 3 2"
for plot in "4 sphere" "5 nerve" "6 muscle"; do
  set -- $plot
  mode "$1"
  shot "$2-graph"
  [ "$2" = sphere ] && continue
  click_at 0.34 0.89 # Enter/Edit Data...
  pause 1
  if [ -n "$(other_windows)" ]; then
    shot "$2-data-entry"
    for value in $points; do
      xdotool type --delay 40 "$value"
      key Tab
    done
    shot "$2-data-entry-filled"
    key ctrl+Return
    walk_pages "$2-data-entry-message" Escape # a point refused
  fi
  shot "$2-points"
  click_at 0.54 0.89 # Try Curve Fit... (its first offer, -0.5, is taken)
  pause 1
  if [ -n "$(other_windows)" ]; then
    shot "$2-curve-fit"
    key Return
    walk_pages "$2-curve-fit-message" Escape
  fi
  shot "$2-fit"
  click_at 0.54 0.96 # Show Report
  shot "$2-report"
done

# Edit > Add Reading to Graph on the nerve fibre: the reading of a new injection where the
# electrode was left, then one further along with another current, and what the plotting screen,
# the data table and the report say of points measured at two currents.
mode 2
close_pages # the introduction
inject 100
key ctrl+g
shot nerve-reading-added
focus_screen
key Up
sleep 2
key End Right
sleep 4
key End
electrode_into_preparation
inject 50
key ctrl+g
mode 5
shot nerve-mixed-currents
click_at 0.34 0.89 # Enter/Edit Data...
pause 1
shot nerve-sources
key Escape
pause 0.5
click_at 0.54 0.96 # Show Report
shot nerve-report-mixed-currents

mode 0
click_at 0.5 0.84 # Completing Nerve & Muscle Experiments
walk_pages completing

key alt+e Up Return # Edit > Preferences...
shot preferences
key Escape
key alt+h Return # Help > About
shot about
key Return

alive || { echo "screenshots: the program ended early:" >&2; cat "$work/program.log" >&2; exit 1; }
echo "done: $(ls "$out" | wc -l) images in $out"
