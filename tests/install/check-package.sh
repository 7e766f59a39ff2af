#!/usr/bin/env bash
# Builds the Debian package from the build, as `make package` does but into a scratch folder, and
# checks what a lab machine gets from it: Depends naming the Qt 6 libraries (found by
# dpkg-shlibdeps) and the fonts, the programs that open a double-clicked .vlm file recommended, a
# maintainer with a real address, the manual page, copyright file and changelog (compressed with no
# name or time stored) and a changelog whose latest version is the package's. The package step
# also has to refuse to run without dpkg-shlibdeps.
#   check-package.sh <build dir> <source dir> <version>
set -euo pipefail
build=$1
source=$2
version=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; fail "cpack could not build the package"; }
deb=$out/vellamon_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb")"

# The package names of a relation field, one a line, without their versions.
names() { dpkg-deb -f "$deb" "$1" | sed -E 's/ \([^)]*\)//g; s/, /\n/g'; }
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libx11-6 libstdc++6 libc6 \
  fonts-liberation2 qt6-qpa-plugins; do
  names Depends | grep -qxF "$package" || fail "Depends does not name $package: $(names Depends | paste -sd' ')"
done
for package in xdg-utils shared-mime-info; do
  names Recommends | grep -qxF "$package" || fail "Recommends does not name $package"
done
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -qE '^[^<]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$' <<<"$maintainer" || fail "maintainer '$maintainer' is not a name and address"
grep -q '@localhost' <<<"$maintainer" && fail "the maintainer's address is on localhost"
# Debian's description lines are at most 80 characters.
dpkg-deb -f "$deb" Description | awk 'length > 80 {exit 1}' || fail "a description line is over 80 characters"

dpkg-deb -x "$deb" "$out/root"
doc=$out/root/usr/share/doc/vellamon
for gzipped in "$out/root/usr/share/man/man1/vellamon.1.gz" "$doc/changelog.gz"; do
  [ -f "$gzipped" ] || fail "no ${gzipped#"$out/root"}"
  gzip -t "$gzipped" || fail "${gzipped#"$out/root"} is not gzip"
  # Bytes 4 to 7 hold the time stored, byte 3 the flags (8: a file name follows).
  read -r flags t0 t1 t2 t3 < <(od -An -tu1 -j3 -N5 "$gzipped")
  [ "$flags$t0$t1$t2$t3" = 00000 ] || fail "${gzipped#"$out/root"} stores a name or a time"
done
zcat "$out/root/usr/share/man/man1/vellamon.1.gz" | cmp -s - "$source/docs/vellamon.1" || fail "the manual page is not docs/vellamon.1"
zcat "$doc/changelog.gz" | cmp -s - "$source/debian/changelog" || fail "the changelog is not debian/changelog"
[ "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not version $version"
cmp -s "$doc/copyright" "$source/debian/copyright" || fail "the copyright file is not debian/copyright"
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"

# Without dpkg-shlibdeps on the search path the package step stops, naming it.
mkdir "$out/bin"
for tool in cmake file; do ln -s "$(command -v "$tool")" "$out/bin/$tool"; done
if PATH=$out/bin cmake -DCPACK_GENERATOR=DEB -P "$source/cmake/PackageChecks.cmake" >"$out/check.log" 2>&1; then
  fail "the package step runs without dpkg-shlibdeps"
fi
grep -q 'dpkg-shlibdeps is not installed' "$out/check.log" || { cat "$out/check.log" >&2; fail "no clear error without dpkg-shlibdeps"; }
echo "package checks passed: $(basename "$deb")"
