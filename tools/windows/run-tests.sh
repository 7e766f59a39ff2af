#!/usr/bin/env bash
# Runs the Windows test programs under wine with the offscreen platform, each once, and sums them
# up: for each program the tests passed, failed and skipped, the reason of every skipped test, and
# at the end one line "N passed, N failed, N skipped". Exits non-zero when any test fails.
#   run-tests.sh BUILD_FOLDER     (WINEPREFIX: a scratch wine folder, by default BUILD_FOLDER/wine)
set -euo pipefail
build=$(cd "$1" && pwd)
export WINEPREFIX=${WINEPREFIX:-$build/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
wine=$(command -v wine64 || command -v wine)
results=$build/test-results
rm -rf "$results"
mkdir -p "$results"

# A wine folder of its own; made once (a minute), then reused.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the wine folder $WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
fi

# The tests read printed PDFs with Debian's pdftotext and pdftoppm. Under wine each is a Winelib
# program of that name (tools/windows/host-tool.c: a builtin module found through WINEDLLPATH,
# announced on the Windows path by a stub) that runs the host's program with Windows file names
# turned into the host's and waits for it, passing its output on.
here=$(cd "$(dirname "$0")" && pwd)
bridge=$build/wine-tools
mkdir -p "$bridge"
if [ ! -f "$bridge/host-tool.exe.so" ] || [ "$here/host-tool.c" -nt "$bridge/host-tool.exe.so" ]; then
  winegcc -m64 -O2 -o "$bridge/host-tool.exe" "$here/host-tool.c" -lshell32
fi
for tool in pdftotext pdftoppm; do
  cp "$bridge/host-tool.exe.so" "$bridge/$tool.exe.so"
  winebuild --fake-module -m64 --exe -E /dev/null -F "$tool.exe" -o "$bridge/$tool.exe"
done
export WINEDLLPATH=$bridge${WINEDLLPATH:+:$WINEDLLPATH}
export WINEPATH
WINEPATH=$(winepath -w "$bridge" 2>/dev/null)

# name | program | extra arguments | extra environment
runs=(
  "model|test_model.exe||"
  "platform|test_platform.exe||"
  "drawing|test_drawing.exe||"
  "dataentry|test_dataentry.exe||"
  "ui|test_ui.exe||"
  "ui_at_200_percent|test_ui.exe|--gtest_filter=*DisplayScaling*:ViewSurfaceTest.*:AccessibilityTest.*:ShellTest.*-ShellTest.MainMenuDrawsTitleOnPaleCyan|QT_SCALE_FACTOR=2"
)

total_passed=0 total_failed=0 total_skipped=0 status=0
for run in "${runs[@]}"; do
  IFS='|' read -r name program arguments environment <<<"$run"
  xml=$results/$name.xml
  log=$results/$name.log
  # shellcheck disable=SC2086
  (cd "$build" && env $environment "$wine" "./$program" $arguments "--gtest_output=xml:$(winepath -w "$xml" 2>/dev/null)") \
    >"$log" 2>&1 || true
  if [ ! -s "$xml" ]; then
    echo "$name: $program did not finish (log: $log)"
    tail -n 20 "$log"
    status=1
    total_failed=$((total_failed + 1))
    continue
  fi
  tests=$(xmllint --xpath 'count(//testcase)' "$xml")
  failed=$(xmllint --xpath 'count(//testcase[failure])' "$xml")
  skipped=$(xmllint --xpath 'count(//testcase[skipped])' "$xml")
  passed=$((tests - failed - skipped))
  echo "$name: $passed passed, $failed failed, $skipped skipped"
  # Each skipped test with its reason, each failed one with its log lines.
  { xmllint --xpath '//testcase[skipped]' "$xml" 2>/dev/null || true; } |
    sed -n 's/.*name="\([^"]*\)".*classname="\([^"]*\)".*/  \2.\1/p; s/.*<skipped message="[^"]*&#10;\([^"]*\)".*/      skipped: \1/p' |
    sed 's/&#10;/ /g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g'
  if [ "$failed" -gt 0 ]; then
    grep -E '^\[  FAILED  \]' "$log" | sort -u | sed 's/^/  /'
    status=1
  fi
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
  total_skipped=$((total_skipped + skipped))
done
wineserver -k 2>/dev/null || true
echo "windows-test: $total_passed passed, $total_failed failed, $total_skipped skipped"
exit $status
