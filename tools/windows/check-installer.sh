#!/usr/bin/env bash
# Tries the Windows installer under wine in a scratch wine folder: a silent install for the current
# user, the installed program's --version and a report PDF of an experiment file, the Start-menu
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
appdata=$(winepath -u "$("$wine" cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
programs=$(winepath -u "$("$wine" cmd /c echo %APPDATA% | tr -d '\r')")/Microsoft/Windows/Start\ Menu/Programs
folder=$appdata/Programs/Vellamon

"$wine" "$setup" /S /CurrentUser
wineserver -w
check "installed in $folder" '[ -x "$folder/vellamon.exe" ] && [ -f "$folder/fonts/LiberationSans-Regular.ttf" ]'
check "Start-menu entry" '[ -f "$programs/Vellamon.lnk" ]'
check ".vlm file type" '"$wine" reg query "HKCU\\Software\\Classes\\.vlm" 2>/dev/null | grep -q Vellamon.Experiment'
check "the file type's icon" '"$wine" reg query "HKCU\\Software\\Classes\\Vellamon.Experiment\\DefaultIcon" 2>/dev/null | grep -q "vellamon.exe\",1"'
version=$("$wine" "$folder/vellamon.exe" --version | tr -d '\r')
echo "installed program: $version"
check "--version" '[ "$version" = "vellamon 1.0" ]'
cp "$experiment" "$scratch/experiment.vlm"
(cd "$scratch" && QT_QPA_PLATFORM= "$wine" "$folder/vellamon.exe" --pdf report.pdf experiment.vlm)
check "--pdf wrote a report" '[ -s "$scratch/report.pdf" ]'
pdftotext "$scratch/report.pdf" "$scratch/report.txt"
check "the report's text" 'grep -q "Report from Vellamon for Windows" "$scratch/report.txt"'
check "the report's font is the carried Liberation Sans" 'pdffonts "$scratch/report.pdf" | grep -q LiberationSans'
cp "$scratch/report.pdf" "${REPORT_COPY:-/dev/null}" 2>/dev/null || true

"$wine" "$folder/uninstall.exe" /S /CurrentUser
wineserver -w
sleep 2 # the uninstaller runs from a copy of itself, which ends after it returns
wineserver -w
check "uninstalled: the folder is gone" '[ ! -e "$folder" ]'
check "uninstalled: the Start-menu entry is gone" '[ ! -e "$programs/Vellamon.lnk" ]'
check "uninstalled: the file type is gone" '! "$wine" reg query "HKCU\\Software\\Classes\\.vlm" >/dev/null 2>&1'
check "uninstalled: the uninstall entry is gone" '! "$wine" reg query "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellamon" >/dev/null 2>&1'
echo "installer check: $failures failed"
[ "$failures" -eq 0 ]
