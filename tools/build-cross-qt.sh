#!/usr/bin/env bash
# Builds Qt for 64-bit Windows once, from Debian's source package of qtbase, with Debian's MinGW-w64
# GCC, and GoogleTest from Debian's source copy beside it. Both go into a cache folder outside the
# repository (VELLAMON_CROSS, by default ~/.cache/vellamon-cross):
#   $VELLAMON_CROSS/qt          the cross Qt (qtbase: Core, Gui, Widgets, PrintSupport; the windows,
#                               offscreen and minimal platform plugins)
#   $VELLAMON_CROSS/googletest  GoogleTest and GoogleMock for the test programs
#   $VELLAMON_CROSS/src, build  the unpacked source and the build trees (deleted with --clean)
# The host tools (moc, rcc, uic) are Debian's own, found through Qt6HostInfo.
# Does nothing when both are built already. About ten minutes on 15 cores, forty on 4.
#
# Needs a deb-src entry for apt: when there is none, it adds /etc/apt/sources.list.d/vellamon-src.sources
# with the URIs, suites and key of the existing Debian entry, and says so.
#
#   tools/build-cross-qt.sh [--clean]       JOBS=<n> sets the parallel jobs (at most 8 by default)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cross=${VELLAMON_CROSS:-$HOME/.cache/vellamon-cross}
jobs=${JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
qt_version=6.4.2
toolchain=$here/cmake/MinGW64.cmake

bash "$here/tools/install-deps.sh" --windows

if [ "${1:-}" = --clean ]; then
  rm -rf "$cross/src" "$cross/build"
  exit 0
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo

# A deb-src line or stanza for Debian's main archive, so that `apt-get source` finds qtbase.
add_source_entry() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local list=/etc/apt/sources.list.d/vellamon-src.sources
  echo "Adding a source-package entry for apt: $list (Types: deb-src, the URIs of the Debian entry)"
  local base=/etc/apt/sources.list.d/debian.sources
  if [ -f "$base" ]; then
    sed 's/^Types:.*/Types: deb-src/' "$base" | $sudo tee "$list" >/dev/null
  else
    . /etc/os-release
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
      "$VERSION_CODENAME" /usr/share/keyrings/debian-archive-keyring.gpg | $sudo tee "$list" >/dev/null
  fi
  $sudo apt-get update -qq
}

build_qt() {
  [ -f "$cross/qt/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] && return
  add_source_entry
  mkdir -p "$cross/src"
  local source
  source=$(find "$cross/src" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)
  if [ -z "$source" ]; then
    echo "Fetching Debian's source package of qtbase $qt_version into $cross/src"
    (cd "$cross/src" && apt-get source -qq qt6-base 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
    source=$(find "$cross/src" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)
    [ -n "$source" ] || { echo "apt-get source qt6-base gave no source tree" >&2; exit 1; }
  fi
  echo "Configuring the cross Qt in $cross/build/qt"
  rm -rf "$cross/build/qt"
  mkdir -p "$cross/build/qt"
  # The tablet support needs wintab.h, which Debian's source does not carry; the program has no use
  # for tablets. Everything the program does not use stays out.
  (cd "$cross/build/qt" && "$source/configure" -prefix "$cross/qt" -release -shared \
    -xplatform win32-g++ -qt-host-path /usr -nomake examples -nomake tests \
    -no-opengl -no-dbus -no-icu -no-zstd -no-feature-tabletevent -no-feature-sql \
    -no-feature-network -no-feature-testlib -no-feature-vulkan -no-feature-concurrent \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$cross/build/qt-configure.log" 2>&1 || {
    tail -n 40 "$cross/build/qt-configure.log" >&2
    exit 1
  }
  echo "Building the cross Qt with $jobs jobs (log: $cross/build/qt-build.log)"
  cmake --build "$cross/build/qt" --parallel "$jobs" >"$cross/build/qt-build.log" 2>&1 || {
    tail -n 40 "$cross/build/qt-build.log" >&2
    exit 1
  }
  cmake --install "$cross/build/qt" >/dev/null
}

build_googletest() {
  [ -f "$cross/googletest/lib/cmake/GTest/GTestConfig.cmake" ] && return
  echo "Building GoogleTest from /usr/src/googletest into $cross/googletest"
  rm -rf "$cross/build/googletest"
  cmake -S /usr/src/googletest -B "$cross/build/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$cross/googletest" \
    -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$cross/build/googletest" --parallel "$jobs" >/dev/null
  cmake --install "$cross/build/googletest" >/dev/null
}

start=$(date +%s)
build_qt
build_googletest
echo "The cross Qt is in $cross/qt, GoogleTest in $cross/googletest ($(($(date +%s) - start)) s)"
