#!/usr/bin/env bash
# RASTUN.EXE, LAYMERGE.EXE and the printer module (through LJHOST.EXE) writing to a full disk on
# the emulated PC: a FAT floppy image as drive A: (a mounted folder never fills up) with all but
# FREE bytes taken by a filler file. Each program must end with a clear error in words and a
# non-zero exit code, and leave behind the output file holding exactly the first FREE bytes of
# what the Linux build writes on a roomy disk.
#   tests/dos/full_disk_on_dos.sh [BUILD_DIR] [DOS_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
dos_build=$(realpath "${2:-build-dos}")
run=$(realpath dos/run.sh)
command -v mkfs.fat >/dev/null && command -v mcopy >/dev/null ||
  { echo "Needs mkfs.fat and mtools (Debian packages dosfstools, mtools): run scripts/install-deps.sh" >&2; exit 1; }

# A floppy with no free byte at all trips a fault of the emulator: the filler leaves FREE bytes.
FREE=20480
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$dos_build"/{RUNCODE.EXE,RASTUN.EXE,LAYMERGE.EXE,LJHOST.EXE,LJLEDGER.DRV} "$work/"
cp examples/printer/board.png "$work/"
python3 - "$work" <<'PY'
import os, random, struct, sys
out = sys.argv[1]
random.seed(16)
pcl = bytearray(b"\x1bE\x1b*t300R\x1b*r0A")
for row in range(600):
    n = random.randint(1, 394)
    pcl += b"\x1b*b%03dW" % n + bytes(random.choice((0, 0, 0, random.randint(1, 255))) for _ in range(n))
open(os.path.join(out, "BIG.PRN"), "wb").write(pcl + b"\x1b*rB\x0c")
width, height = 1000, 600  # an output of 600 KB
row_bytes = (width + 31) // 32 * 4
for name in ("SOL", "CMP", "SIL", "DRI"):
    pixels = bytes(random.randint(0, 255) if random.random() < 0.3 else 0 for _ in range(row_bytes * height))
    header = struct.pack("<2sIHHI", b"BM", 62 + len(pixels), 0, 0, 62)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(pixels), 3780, 3780, 2, 2)
    open(os.path.join(out, name + ".BMP"), "wb").write(header + info + bytes((0, 0, 0, 0, 255, 255, 255, 0)) + pixels)
PY

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The outputs on a roomy disk, from the Linux builds.
mkdir "$work/linux"
(cd "$work/linux" && "$build/bin/RASTUN" ../BIG.PRN </dev/null >/dev/null 2>&1) || fail "RASTUN failed on Linux"
(cd "$work/linux" && "$build/bin/LAYMERGE" ../SOL.BMP ../CMP.BMP ../SIL.BMP ../DRI.BMP </dev/null >/dev/null 2>&1) ||
  fail "LAYMERGE failed on Linux"
(cd "$work/linux" && "$build/bin/ljprint" --emit-rows ../ROWS.BIN -o BOARD.PRN ../board.png >/dev/null) ||
  fail "ljprint failed on Linux"

# case NAME OUTPUT EXPECTED_CODE EXPECTED_TEXT_FILE EXPECTED_TEXT COMMAND...: runs the command with
# A: as the current drive and OUTPUT going to it.
case_on_full_disk() {
  local name=$1 output=$2 code=$3 text_file=$4 text=$5
  shift 5
  local image="$work/$name.img"
  mkfs.fat -C "$image" 1440 >/dev/null
  local free
  free=$(mdir -i "$image" :: | awk '/bytes free/ {gsub(/[^0-9]/, ""); print}')
  head -c $((free - FREE)) /dev/zero >"$work/FILL.BIN"
  mcopy -i "$image" "$work/FILL.BIN" ::FILL.BIN
  printf 'A:\r\nC:\\RUNCODE.EXE /E C:\\%s.ERR C:\\%s.X %s < NUL > C:\\%s.OUT\r\nC:\r\n' \
    "$name" "$name" "$*" "$name" >"$work/$name.BAT"
  "$run" -t 60 -a "$image" "$work" "$name.BAT" || fail "$name: the emulator session did not end"
  local got
  got=$(cat "$work/$name.X" 2>/dev/null || echo none)
  [ "$got" = "$code" ] || fail "$name: ended with $got, not $code"
  grep -qF "$text" "$work/$name.$text_file" 2>/dev/null ||
    { fail "$name: no \"$text\" in its $text_file"; sed 's/^/    /' "$work/$name.$text_file" >&2; }
  mcopy -i "$image" "::$output" "$work/$name.LEFT" 2>/dev/null || { fail "$name: left no $output"; return; }
  [ "$(stat -c %s "$work/$name.LEFT")" -eq "$FREE" ] ||
    fail "$name: left $(stat -c %s "$work/$name.LEFT") bytes of $output, not the $FREE that fitted"
  local full
  full=$(find "$work/linux" -maxdepth 1 -iname "$output" | head -1)
  [ -n "$full" ] || { fail "$name: the Linux build wrote no $output"; return; }
  cmp -s "$work/$name.LEFT" <(head -c "$(stat -c %s "$work/$name.LEFT")" "$full") ||
    fail "$name: what is left of $output is not the start of the Linux build's output"
}

case_on_full_disk RASTUN BIG.PCL 101 ERR "disk write error: the disk is full" C:\\RASTUN.EXE C:\\BIG.PRN
case_on_full_disk LAYMERGE 3C_MON.BMP 101 ERR "disk write error: the disk is full" \
  C:\\LAYMERGE.EXE C:\\SOL.BMP C:\\CMP.BMP C:\\SIL.BMP C:\\DRI.BMP
case_on_full_disk LJHOST BOARD.PRN 1 OUT "failed: the disk is full" \
  C:\\LJHOST.EXE C:\\LJLEDGER.DRV C:\\ROWS.BIN A:\\BOARD.PRN

echo "full disk on DOS: 3 programs, $failures failed"
[ $failures -eq 0 ]
