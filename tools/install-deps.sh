#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent and quiet: it does nothing when every package is already present.
# With --screenshots it also installs what tools/screenshots.sh drives the program with; with
# --accessibility what tools/accessibility-check.sh needs (the AT-SPI buses and their Python
# bindings), and with --screen-reader also Orca; with --windows what the Windows cross-build, its
# tests under wine and its installer need.
set -euo pipefail

# qt6-base-private-dev lets the screen-reader tests switch the toolkit's accessibility on. file and
# dpkg-dev (dpkg-shlibdeps) let `make package` work out the package's library
# dependencies; locales holds the definitions a test builds a decimal-comma locale from; groff-base
# checks the manual page.
packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-private-dev libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-liberation2 fontconfig xvfb xauth poppler-utils desktop-file-utils
  libxml2-utils shared-mime-info libx11-dev file dpkg-dev locales groff-base)
for option in "$@"; do
  case $option in
    --screenshots) packages+=(openbox xdotool imagemagick x11-utils) ;;
    --accessibility) packages+=(openbox xdotool x11-utils dbus-daemon at-spi2-core python3-pyatspi) ;;
    --screen-reader) packages+=(orca) ;;
    --windows) packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev ninja-build qt6-base-dev-tools
      googletest wine wine64 wine64-tools nsis zip unzip) ;;
  esac
done

missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run this again." >&2
    exit 1
  fi
  sudo=sudo
fi
echo "Installing missing packages: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
