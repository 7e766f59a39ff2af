#!/usr/bin/env bash
# Tries the Windows installer under wine in a scratch wine folder, for the current user and then
# for all users: a silent install, the installed program's --version and a report PDF of an experiment file, the Start-menu
# entry and the .vlm file type, then a silent uninstall that must leave nothing of it behind.
#   check-installer.sh SETUP.exe EXPERIMENT.vlm   (WINEPREFIX: by default a new temporary folder)
set -euo pipefail
setup=$(realpath "$1")
experiment=$(realpath "$2")
scratch=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
export WINEPREFIX=${WINEPREFIX:-$scratch/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
wine=$(command -v wine64 || command -v wine)
unset DISPLAY WAYLAND_DISPLAY
failures=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

"$wine" wineboot --init >/dev/null 2>&1 || true
wineserver -w
# A Windows folder of the environment, as the host's path.
windows_folder() { winepath -u "$("$wine" cmd /c echo "%$1%" | tr -d '\r')"; }

# One silent install and uninstall: for the current user (HKCU) or for all users (HKLM).
try_mode() {
  local mode=$1 hive folder programs version
  if [ "$mode" = CurrentUser ]; then
    hive=HKCU
    folder=$(windows_folder LOCALAPPDATA)/Programs/Vellamon
    programs=$(windows_folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs
  else
    hive=HKLM
    folder=$(windows_folder ProgramW6432)/Vellamon
    programs=$(windows_folder ProgramData)/Microsoft/Windows/Start\ Menu/Programs
  fi
  echo "-- /$mode"
  "$wine" "$setup" /S "/$mode"
  wineserver -w
  check "installed in $folder" '[ -x "$folder/vellamon.exe" ] && [ -f "$folder/fonts/LiberationSans-Regular.ttf" ]'
  check "Start-menu entry" '[ -f "$programs/Vellamon.lnk" ]'
  check ".vlm file type" '"$wine" reg query "$hive\\Software\\Classes\\.vlm" 2>/dev/null | grep -q Vellamon.Experiment'
  check "the file type's icon" '"$wine" reg query "$hive\\Software\\Classes\\Vellamon.Experiment\\DefaultIcon" 2>/dev/null | grep -q "vellamon.exe\",1"'
  version=$("$wine" "$folder/vellamon.exe" --version | tr -d '\r')
  echo "installed program: $version"
  check "--version" '[ "$version" = "vellamon 1.0" ]'
  rm -f "$scratch/report.pdf"
  (cd "$scratch" && QT_QPA_PLATFORM= "$wine" "$folder/vellamon.exe" --pdf report.pdf experiment.vlm)
  check "--pdf wrote a report" '[ -s "$scratch/report.pdf" ]'
  pdftotext "$scratch/report.pdf" "$scratch/report.txt"
  check "the report's text" 'grep -q "Report from Vellamon for Windows" "$scratch/report.txt"'
  # The numbers the Linux program prints for the file make windows-installer-test gives (the
  # curve fit of the tests' sphere.vlm), and its two pages.
  check "the report's fit and points" 'grep -q "Best Estimate of Slope = -0.30000 Log10 Units/mm" "$scratch/report.txt" &&
    grep -q "Sy = 1.2784" "$scratch/report.txt" && grep -q "^7.2784$" "$scratch/report.txt"'
  check "the report's two pages" '[ "$(pdfinfo "$scratch/report.pdf" | sed -n "s/^Pages: *//p")" = 2 ]'
  check "the report's font is the carried Liberation Sans" 'pdffonts "$scratch/report.pdf" | grep -q LiberationSans'
  cp "$scratch/report.pdf" "${REPORT_COPY:-/dev/null}" 2>/dev/null || true

  "$wine" "$folder/uninstall.exe" /S "/$mode"
  wineserver -w
  sleep 2 # the uninstaller runs from a copy of itself, which ends after it returns
  wineserver -w
  check "uninstalled: the folder is gone" '[ ! -e "$folder" ]'
  check "uninstalled: the Start-menu entry is gone" '[ ! -e "$programs/Vellamon.lnk" ]'
  check "uninstalled: the file type is gone" '! "$wine" reg query "$hive\\Software\\Classes\\.vlm" >/dev/null 2>&1'
  check "uninstalled: the uninstall entry is gone" '! "$wine" reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellamon" >/dev/null 2>&1'
}

cp "$experiment" "$scratch/experiment.vlm"
try_mode CurrentUser
try_mode AllUsers
echo "installer check: $failures failed"
[ "$failures" -eq 0 ]
