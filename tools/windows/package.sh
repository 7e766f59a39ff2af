#!/usr/bin/env bash
# The Windows package of a `make windows` build: a zip of the program with everything it needs
# (Qt libraries and plugins, the MinGW-w64 runtime, the Liberation Sans faces with their licence,
# the user guide) and an installer made with NSIS (tools/windows/vellamon.nsi).
#   package.sh BUILD_FOLDER   writes BUILD_FOLDER/vellamon-<version>-windows-x64.zip and
#                             BUILD_FOLDER/vellamon-<version>-setup.exe
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
version=$(sed -n 's/^project(Vellamon VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
work=$build/package
stage=$work/Vellamon
rm -rf "$work"
mkdir -p "$stage/doc"

bash "$here/tools/windows/deploy.sh" "$stage"
cp "$build/vellamon.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage/vellamon.exe"
cp -r "$build/fonts" "$stage/fonts"
cp "$build/icons/vellamon.ico" "$stage/"
cp "$here/docs/user-guide.md" "$stage/doc/"
cp -r "$here/docs/images" "$stage/doc/images"

zip=$build/vellamon-$version-windows-x64.zip
rm -f "$zip"
(cd "$work" && zip -qr9 "$zip" Vellamon)
echo "Wrote $zip"

# The installer's lists: every file with its folder, and their removal in reverse order.
(
  cd "$stage"
  find . -type d | sort | while read -r dir; do
    rel=${dir#.}
    rel=${rel#/}
    echo "SetOutPath \"\$INSTDIR${rel:+\\${rel//\//\\}}\""
    find "$dir" -maxdepth 1 -type f | sort | while read -r file; do
      echo "File \"$stage/${file#./}\""
    done
  done
) >"$work/files.nsh"
(
  cd "$stage"
  find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|'
  find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|'
) >"$work/remove.nsh"

setup=$build/vellamon-$version-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" "$here/tools/windows/vellamon.nsi"
echo "Wrote $setup"
