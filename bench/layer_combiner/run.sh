#!/usr/bin/env bash
# Merges four monochrome 10,000 x 10,000 pixel BMPs with LAYMERGE and, in the same run, writes an
# output of the same size (100 MB) with dd from the inputs' data. Prints both times, their ratio
# and LAYMERGE's peak memory. Run by hand: bench/layer_combiner/run.sh [path/to/LAYMERGE]
set -euo pipefail
cd "$(dirname "$0")/../.."

laymerge=$(realpath "${1:-build/bin/LAYMERGE}")
[ -x "$laymerge" ] || { echo "No LAYMERGE at $laymerge: build it first (cmake --build build)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "Needs /usr/bin/time (Debian package 'time'): run scripts/install-deps.sh" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

side=10000
row_bytes=$(( (side + 31) / 32 * 4 ))   # 1252
pixel_bytes=$(( row_bytes * side ))     # 12,520,000 bytes per layer
offset=62

# A monochrome BMP header (file header, information header, black and white palette).
header() {
  python3 - "$side" "$pixel_bytes" "$offset" <<'PY'
import struct, sys
side, pixel_bytes, offset = map(int, sys.argv[1:])
sys.stdout.buffer.write(
    struct.pack('<2sIHHI', b'BM', offset + pixel_bytes, 0, 0, offset)
    + struct.pack('<IiiHHIIiiII', 40, side, side, 1, 1, 0, pixel_bytes, 2835, 2835, 2, 2)
    + bytes([0, 0, 0, 0, 255, 255, 255, 0]))
PY
}

echo "Making four ${side} x ${side} monochrome BMPs ($pixel_bytes bytes of pixel data each)..."
for layer in sol cmp sil dri; do
  { header; head -c "$pixel_bytes" /dev/urandom; } > "$layer.bmp"
done

millis() { # command... ; prints the milliseconds of the fastest of three runs
  local best=0
  for _ in 1 2 3; do
    local start elapsed
    start=$(date +%s%N)
    "$@"
    elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ "$best" -eq 0 ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
  done
  echo "$best"
}

merge() { "$laymerge" sol.bmp cmp.bmp sil.bmp dri.bmp </dev/null >/dev/null; }
# dd reads the inputs' bytes over and over until it has written as much as LAYMERGE does.
copy()  { cat sol.bmp cmp.bmp sil.bmp dri.bmp sol.bmp cmp.bmp sil.bmp dri.bmp sol.bmp \
          | dd of=copy.bmp bs=64K iflag=fullblock,count_bytes count="$out_size" status=none; }

out_size=$(( 54 + 1024 + 8 * pixel_bytes ))

merge_ms=$(millis merge)
copy_ms=$(millis copy)
actual=$(stat -c %s 3c_mon.bmp)
[ "$actual" -eq "$out_size" ] || { echo "LAYMERGE wrote $actual bytes, expected $out_size" >&2; exit 1; }

peak_kb=$(/usr/bin/time -v "$laymerge" sol.bmp cmp.bmp sil.bmp dri.bmp </dev/null 2>&1 >/dev/null \
  | awk -F': ' '/Maximum resident set size/ {print $2}')

echo "output: $out_size bytes (3c_mon.bmp); dd wrote $(stat -c %s copy.bmp) bytes"
echo "LAYMERGE: ${merge_ms} ms   dd: ${copy_ms} ms   (best of 3 each)"
python3 -c "print(f'ratio LAYMERGE/dd: {$merge_ms / max($copy_ms, 1):.2f}x (goal: at most 2x)')"
echo "LAYMERGE peak memory: ${peak_kb} KB"
