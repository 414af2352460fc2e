#!/usr/bin/env bash
# RASTUN.EXE and LAYMERGE.EXE on the emulated PC against the Linux builds: the same inputs in
# the same files, the same output files byte for byte, the same console text (standard output
# redirected; line ends compared without their CR), the same error line in words on standard
# error, and the same exit codes. Cases: a print file
# over 64 KB, a board of two read cycles in both colour maps, the example board, and the
# run-time errors of a missing file (2), a missing directory (3), a read-only input (5) and a
# print file that ends with a lone ESC (100).
#   tests/dos/tools_on_dos.sh [BUILD_DIR] [DOS_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
dos_build=$(realpath "${2:-build-dos}")
run=$(realpath dos/run.sh)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/dos" "$work/linux"
cp "$dos_build"/RUNCODE.EXE "$dos_build"/RASTUN.EXE "$dos_build"/LAYMERGE.EXE "$work/dos/"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Inputs, written once into inputs/ and copied into each case's folder.
mkdir "$work/inputs"
python3 - "$work/inputs" <<'PY'
import os, random, struct, sys
out = sys.argv[1]
random.seed(16)
pcl = bytearray(b"\x1bE\x1b*t300R\x1b*r0A")
for row in range(420):
    n = random.randint(1, 394)
    pcl += b"\x1b*b%03dW" % n + bytes(random.choice((0, 0, 0, random.randint(1, 255))) for _ in range(n))
pcl += b"\x1b*b002W\x00\x00" * 30 + b"\x1b*rB\x0c"
open(os.path.join(out, "BIG.PRN"), "wb").write(pcl)
open(os.path.join(out, "ESC.PRN"), "wb").write(b"\x1b*b001W\x80\x1b")
width, height = 1000, 600  # 128 bytes a row: 76,800 bytes of pixels, two read cycles
row_bytes = (width + 31) // 32 * 4
for name in ("SOL", "CMP", "SIL", "DRI"):
    pixels = bytes(random.randint(0, 255) if random.random() < 0.3 else 0 for _ in range(row_bytes * height))
    header = struct.pack("<2sIHHI", b"BM", 62 + len(pixels), 0, 0, 62)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(pixels), 3780, 3780, 2, 2)
    open(os.path.join(out, name + ".BMP"), "wb").write(header + info + bytes((0, 0, 0, 0, 255, 255, 255, 0)) + pixels)
PY
for layer in sol cmp sil dri; do
  cp "examples/layer_combiner/$layer.bmp" "$work/inputs/EX_${layer^^}.BMP"
done

n=0
# add_case PROGRAM "DOS ARGUMENTS" "LINUX ARGUMENTS" EXPECTED_CODE INPUT_FILES...
add_case() {
  local program=$1 dos_args=$2 linux_args=$3 code=$4
  shift 4
  n=$((n + 1))
  local id
  id=$(printf '%02d' $n)
  mkdir "$work/dos/C$id" "$work/linux/C$id"
  for f in "$@"; do
    cp "$work/inputs/$f" "$work/dos/C$id/"
    cp "$work/inputs/$f" "$work/linux/C$id/"
  done
  [ "$code" = 5 ] && chmod 444 "$work/dos/C$id/$1" "$work/linux/C$id/$1"
  printf 'CD C%s\r\n..\\RUNCODE.EXE /E ..\\E%s.TXT ..\\X%s.TXT ..\\%s.EXE %s < NUL > ..\\O%s.TXT\r\nCD ..\r\n' \
    "$id" "$id" "$id" "$program" "$dos_args" "$id" >>"$work/dos/TOOLS.BAT"
  local linux_code=0
  # shellcheck disable=SC2086
  (cd "$work/linux/C$id" && "$build/bin/$program" $linux_args </dev/null >"../O$id.TXT" 2>"../E$id.TXT") ||
    linux_code=$?
  echo "$id $program $code $linux_code $dos_args" >>"$work/cases"
}

add_case RASTUN "BIG.PRN" "BIG.PRN" 0 BIG.PRN
add_case RASTUN "NOFILE.PRN" "NOFILE.PRN" 2
add_case RASTUN "NODIR\\X.PRN" "NODIR/X.PRN" 3
add_case RASTUN "BIG.PRN" "BIG.PRN" 5 BIG.PRN
add_case RASTUN "ESC.PRN" "ESC.PRN" 100 ESC.PRN
add_case LAYMERGE "SOL.BMP CMP.BMP SIL.BMP DRI.BMP" "SOL.BMP CMP.BMP SIL.BMP DRI.BMP" 0 SOL.BMP CMP.BMP SIL.BMP DRI.BMP
add_case LAYMERGE "SOL.BMP CMP.BMP SIL.BMP DRI.BMP /p" "SOL.BMP CMP.BMP SIL.BMP DRI.BMP /p" 0 \
  SOL.BMP CMP.BMP SIL.BMP DRI.BMP
add_case LAYMERGE "EX_SOL.BMP EX_CMP.BMP EX_SIL.BMP EX_DRI.BMP" "EX_SOL.BMP EX_CMP.BMP EX_SIL.BMP EX_DRI.BMP" 0 \
  EX_SOL.BMP EX_CMP.BMP EX_SIL.BMP EX_DRI.BMP
add_case LAYMERGE "SOL.BMP NOFILE.BMP SIL.BMP DRI.BMP" "SOL.BMP NOFILE.BMP SIL.BMP DRI.BMP" 2 SOL.BMP SIL.BMP DRI.BMP
add_case LAYMERGE "NODIR\\SOL.BMP CMP.BMP SIL.BMP DRI.BMP" "NODIR/SOL.BMP CMP.BMP SIL.BMP DRI.BMP" 3 CMP.BMP SIL.BMP
add_case LAYMERGE "SOL.BMP CMP.BMP SIL.BMP DRI.BMP" "SOL.BMP CMP.BMP SIL.BMP DRI.BMP" 5 SOL.BMP CMP.BMP SIL.BMP DRI.BMP

chmod -R a+rwX "$work/dos"
chmod 444 "$work"/dos/C04/BIG.PRN "$work"/dos/C11/SOL.BMP
"$run" -n -t 180 "$work/dos" TOOLS.BAT || fail "the emulator session did not end"

# Every file a case left in its folder, by upper-case name, with its bytes.
listing() {
  (cd "$1" && for f in *; do [ -f "$f" ] && echo "${f^^} $(md5sum <"$f" | cut -c1-32)"; done | sort)
}

while read -r id program code linux_code dos_args; do
  what="$program $dos_args"
  [ "$linux_code" = "$code" ] || fail "$what: the Linux build ended with $linux_code, not $code"
  dos_code=$(cat "$work/dos/X$id.TXT" 2>/dev/null || echo none)
  [ "$dos_code" = "$code" ] || fail "$what: the DOS build ended with $dos_code, not $code"
  diff <(tr -d '\r' <"$work/linux/O$id.TXT") <(tr -d '\r' <"$work/dos/O$id.TXT") >"$work/diff" ||
    { fail "$what: the console texts differ"; sed 's/^/    /' "$work/diff" >&2; }
  diff <(tr -d '\r' <"$work/linux/E$id.TXT") <(tr -d '\r' <"$work/dos/E$id.TXT" 2>/dev/null) >"$work/diff" ||
    { fail "$what: the error lines differ"; sed 's/^/    /' "$work/diff" >&2; }
  if [ "$code" != 0 ] && [ ! -s "$work/dos/E$id.TXT" ]; then fail "$what: no error line in words on DOS"; fi
  diff <(listing "$work/linux/C$id") <(listing "$work/dos/C$id") >"$work/diff" ||
    { fail "$what: the files differ"; sed 's/^/    /' "$work/diff" >&2; }
done <"$work/cases"

echo "RASTUN and LAYMERGE on DOS: $n cases, $failures failed"
[ $failures -eq 0 ]
