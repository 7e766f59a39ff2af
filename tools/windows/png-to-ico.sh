#!/usr/bin/env bash
# Writes a Windows icon file holding PNG images as they are (one entry per size). An icon file that
# already holds those bytes is left as it is, so that the programs holding it are not linked again.
#   png-to-ico.sh OUT.ico IMAGE.png...
set -euo pipefail
out=$1
shift
mkdir -p "$(dirname "$out")"

# Little-endian bytes of a number, as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
# The width or height in a PNG's header (big-endian, at byte 16 or 20).
png_dimension() { od -An -tu1 -j "$2" -N4 "$1" | awk '{ print ($1 * 16777216) + ($2 * 65536) + ($3 * 256) + $4 }'; }

{
  printf "\\x00\\x00$(le16 1)$(le16 $#)"
  offset=$((6 + 16 * $#))
  for png in "$@"; do
    width=$(png_dimension "$png" 16)
    height=$(png_dimension "$png" 20)
    size=$(stat -c %s "$png")
    # 256 pixels is written as 0.
    printf "\\x$(printf %02x $((width & 255)))\\x$(printf %02x $((height & 255)))\\x00\\x00$(le16 1)$(le16 32)$(le32 "$size")$(le32 "$offset")"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.new"
if cmp -s "$out.new" "$out"; then
  rm "$out.new"
else
  mv "$out.new" "$out"
fi
