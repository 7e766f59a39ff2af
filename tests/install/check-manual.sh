#!/usr/bin/env bash
# The manual page against the program: the same options (each with the name of its value) under
# OPTIONS as `vellamon --help` lists, the print switches of its description included, the same
# version, and no complaint from groff.
#   check-manual.sh <program> <manual page>
set -euo pipefail
program=$1
manual=$2
fail() { echo "FAILED: $*" >&2; exit 1; }

# From the help: the first column of the lines under "Options:" and of the print switches'
# lines in the description above it ("  /p FILE   print ...").
help=$("$program" --help)
from_help=$(printf '%s\n' "$help" |
  awk '/^Options:/{options=1} /^$/{if (options) exit} (options && /^  -/) || (!options && /^  \//)' |
  sed -E 's/^  //; s/ {2,}.*//; s/, /\n/g; s/[<>]//g' | sort -u)

# From the manual: the tag line of each item of the OPTIONS section, fonts and quotes taken out.
from_manual=$(awk '/^\.SH /{inside=($2=="OPTIONS")} inside && tag {print; tag=0} inside && /^\.TP/{tag=1}' "$manual" |
  sed -E 's/^\.[A-Z]+ //; s/\\-/-/g; s/"//g; s/ +/ /g; s/ ?, ?/\n/g; s/ $//' | sort -u)

[ -n "$from_help" ] || fail "no options found in the help"
if [ "$from_help" != "$from_manual" ]; then
  echo "FAILED: the manual's options differ from the help's (< help, > manual):" >&2
  diff <(printf '%s\n' "$from_help") <(printf '%s\n' "$from_manual") >&2 || true
  exit 1
fi

version=$("$program" --version)
grep -q "^\.TH VELLAMON 1 [^ ]* \"$version\"" "$manual" || fail "the manual is not for $version"

warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$manual" 2>&1)
[ -z "$warnings" ] || fail "groff: $warnings"
echo "manual checks passed: $(printf '%s\n' "$from_help" | wc -l) options"
