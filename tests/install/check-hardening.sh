#!/usr/bin/env bash
# The program is built with Debian's hardening flags: a position-independent executable,
# relocations read-only and bound at start-up, the stack protector and the checked string and
# memory functions of the C library.
#   check-hardening.sh <program>
set -euo pipefail
program=$1
fail() { echo "FAILED: $*" >&2; exit 1; }
header=$(readelf -h "$program")
dynamic=$(readelf -d "$program")
segments=$(readelf -lW "$program")
symbols=$(readelf --dyn-syms -W "$program")
grep -qE 'Type: +DYN' <<<"$header" || fail "not a position-independent executable"
grep -q 'GNU_RELRO' <<<"$segments" || fail "no read-only relocations (-z relro)"
grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "symbols are not bound at start-up (-z now)"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -qE '__[a-z0-9_]+_chk(@| )' <<<"$symbols" || fail "no checked C library functions (_FORTIFY_SOURCE)"
echo "hardening checks passed"
