#!/usr/bin/env bash
# Puts beside the Windows programs in a folder what they need to start: the Qt libraries and
# platform plugins of the cross Qt, and the MinGW-w64 runtime. (The fonts are there from the build.)
#   deploy.sh FOLDER            VELLAMON_CROSS: the cross Qt's cache (default ~/.cache/vellamon-cross)
set -euo pipefail
dest=$1
qt=${VELLAMON_CROSS:-$HOME/.cache/vellamon-cross}/qt
triplet=x86_64-w64-mingw32

mkdir -p "$dest/platforms" "$dest/styles"
copy() { cp -u "$@"; }
for lib in Core Gui Widgets PrintSupport; do
  copy "$qt/bin/Qt6$lib.dll" "$dest/"
done
# windows: the desktop; offscreen and minimal: printing and tests without a window.
for plugin in qwindows qoffscreen qminimal; do
  copy "$qt/plugins/platforms/$plugin.dll" "$dest/platforms/"
done
[ -f "$qt/plugins/styles/qwindowsvistastyle.dll" ] && copy "$qt/plugins/styles/qwindowsvistastyle.dll" "$dest/styles/"
# The C++ runtime of the posix-threads compiler, its stack protector (the hardening flags) and its
# threads library.
runtime=$(dirname "$($triplet-g++-posix -print-libgcc-file-name)")
copy "$runtime/libstdc++-6.dll" "$runtime/libgcc_s_seh-1.dll" "$runtime/libssp-0.dll" "$dest/"
copy "/usr/$triplet/lib/libwinpthread-1.dll" "$dest/"
