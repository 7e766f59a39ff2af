#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs from it: the program,
# a valid desktop entry with its print action, a file type that maps *.vlm to our type, and the
# icon in every size of the hicolor theme. Exits 77 (skipped) when the checking tools are missing.
#   check-install.sh <build dir> <source dir>
set -euo pipefail
build=$1
source=$2
for tool in desktop-file-validate xmllint update-mime-database; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/vellamon" ] || fail "the program is not installed in bin/"

entry=$prefix/share/applications/vellamon.desktop
desktop-file-validate "$entry" || fail "desktop entry does not validate"
grep -qx 'Exec=vellamon %f' "$entry" || fail "desktop entry does not open a file"
grep -qx 'Exec=vellamon /p %f' "$entry" || fail "desktop entry has no print action"
grep -qx 'Icon=vellamon' "$entry" || fail "desktop entry names no icon"

mime=$prefix/share/mime/packages/vellamon-mime.xml
xmllint --noout "$mime" || fail "MIME type XML is not well-formed"
update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database rejects the type"
grep -q 'application/x-vellamonw-document:\*\.vlm' "$prefix/share/mime/globs2" \
  || fail "*.vlm is not mapped to application/x-vellamonw-document"
grep -q 'application/x-vellamonw-document' "$entry" || fail "desktop entry does not claim the type"

icons=$prefix/share/icons/hicolor
[ -f "$icons/scalable/apps/vellamon.svg" ] || fail "no scalable icon"
xmllint --noout "$icons/scalable/apps/vellamon.svg" || fail "the SVG icon is not well-formed"
for size in 16 22 24 32 48 64 128 256; do
  png=$icons/${size}x${size}/apps/vellamon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is ${w}x${h}, not ${size}x${size}"
  [ -f "$icons/${size}x${size}/mimetypes/application-x-vellamonw-document.png" ] || fail "no ${size}x${size} file icon"
done

cmp -s "$source/resources/desktop/vellamon.desktop" "$entry" || fail "installed desktop entry differs from the source"
echo "install checks passed"
