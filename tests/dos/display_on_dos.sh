#!/usr/bin/env bash
# The display modules on the emulated PC against the virtual PC. Every example script and every
# drawing script in tests/dos/scripts/ runs at 640x480, 800x600, 1024x768 and 1280x1024 twice:
# in vesahost on the dosbox-s3 card (which also writes the call list) and, through VDHOST.EXE, on
# the emulator. The screen dumps must be identical byte for byte, the printed results identical
# once the host's own segments are masked, and both exit codes 0. The 1600x1200 module finds no
# mode on this card, on both sides alike; the emulator's VBE 1.2 setting is compared with the
# dosbox-vbe12 card, and a machine without VBE with the no-vbe card.
# In tests/dos/scripts/, {MAX_X} and {MAX_Y} stand for the screen's last column and row.
#   tests/dos/display_on_dos.sh [BUILD_DIR] [DOS_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
dos_build=${2:-build-dos}
vesahost=$(realpath "$build/bin/vesahost")
run=$(realpath dos/run.sh)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/linux"
cp "$dos_build"/RUNCODE.EXE "$dos_build"/VDHOST.EXE "$dos_build"/VESA*.DRV "$work/"

modes=(640x480 800x600 1024x768 1280x1024)
scripts=(examples/display/*.txt tests/dos/scripts/every_slot.txt tests/dos/scripts/reopen.txt)
open_fails=tests/dos/scripts/open_fails.txt
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The host's segments differ between the two PCs; the runner's own counters exist only here; DOS
# ends its lines with CR LF.
normalize() {
  sed -E -e 's/\r$//' -e 's/(buffer_segment_out=)[1-9][0-9]*/\1SEG/' -e 's/(get_host_buffer=)[0-9A-F]{4}:0000/\1SEG:0000/' \
    -e '/^window_sets_int10=/d' -e '/^card=/d' "$1"
}

# prepare ID CARD MODE SCRIPT: the Linux side of one case, and its line in the batch file.
prepare() {
  local id=$1 card=$2 mode=$3 script=$4
  local width=${mode%x*} height=${mode#*x}
  sed -e "s/{MAX_X}/$((width - 1))/g" -e "s/{MAX_Y}/$((height - 1))/g" "$script" >"$work/linux/S$id.TXT"
  (cd "$work/linux" && "$vesahost" --card "$card" --mode "$mode" --emit-calls "$work/C$id.BIN" \
    --dump "$work/linux/D$id.RAW" "S$id.TXT" >"$work/linux/O$id.TXT") ||
    { fail "vesahost $card $mode $script"; return; }
  printf 'RUNCODE.EXE X%s.TXT VDHOST.EXE VESA%s.DRV C%s.BIN D%s.RAW S%s.TXT > O%s.TXT\r\n' \
    "$id" "$width" "$id" "$id" "$id" "$id" >>"$work/$5"
  echo "$id $card $mode $script" >>"$work/cases"
}

# compare ID CARD MODE SCRIPT: the DOS side against the Linux side.
compare() {
  local id=$1 what="$2 $3 $4"
  [ -f "$work/X$id.TXT" ] || { fail "$what: VDHOST did not run"; return; }
  local code
  code=$(cat "$work/X$id.TXT")
  [ "$code" = 0 ] || { fail "$what: VDHOST exit code $code"; sed 's/^/    /' "$work/O$id.TXT" >&2; return; }
  cmp -s "$work/D$id.RAW" "$work/linux/D$id.RAW" || fail "$what: the screens differ"
  diff <(normalize "$work/linux/O$id.TXT") <(normalize "$work/O$id.TXT") >"$work/diff" ||
    { fail "$what: the printed results differ"; sed 's/^/    /' "$work/diff" >&2; }
  ! grep -q $'[^\r]$' "$work/O$id.TXT" || fail "$what: VDHOST ended a line without CR"
}

n=0
for script in "${scripts[@]}"; do
  for mode in "${modes[@]}"; do
    n=$((n + 1))
    prepare "$(printf '%03d' $n)" dosbox-s3 "$mode" "$script" S3.BAT
  done
done
n=$((n + 1)); prepare "$(printf '%03d' $n)" dosbox-s3 1600x1200 "$open_fails" S3.BAT
n=$((n + 1)); prepare "$(printf '%03d' $n)" dosbox-vbe12 640x480 tests/dos/scripts/every_slot.txt OLDVBE.BAT
n=$((n + 1)); prepare "$(printf '%03d' $n)" no-vbe 800x600 "$open_fails" NOVBE.BAT

# About 10 seconds a case at most (1280x1024 takes longest), with room for a loaded machine.
"$run" -t $((60 + 20 * $(grep -c RUNCODE "$work/S3.BAT"))) "$work" S3.BAT ||
  fail "the emulator session on svga_s3 did not end"
"$run" -m vesa_oldvbe -t 60 "$work" OLDVBE.BAT || fail "the emulator session on vesa_oldvbe did not end"
"$run" -m svga_et4000 -t 60 "$work" NOVBE.BAT || fail "the emulator session on svga_et4000 did not end"

while read -r id card mode script; do
  compare "$id" "$card" "$mode" "$script"
done <"$work/cases"

# The outcomes that are messages rather than pictures, on the emulator's side.
expect_message() {
  grep -q "$2" "$work/O$(printf '%03d' "$1").TXT" 2>/dev/null || fail "case $1 did not print \"$2\""
}
expect_message $((n - 2)) "Required video mode not available!"
expect_message $((n - 2)) "status_out=255"
expect_message $n "No VBE detected!"
[ "$(grep -c "" "$work/cases")" -eq $n ] || fail "not every case was prepared"

# The module's own stack (its uninitialised data, from the MZ header): the deepest any case went
# must leave a quarter free for the BIOS and interrupt handlers that run on it.
stack_bytes=$(($(od -An -tu2 -j10 -N2 "$dos_build/VESA640.DRV") * 16))
deepest=$(for f in "$work"/S*.TXT; do [ -f "$f" ] && cat "$f" && echo; done | sort -n | tail -1)
[ "${deepest:-0}" -gt 0 ] && [ "$deepest" -le $((stack_bytes * 3 / 4)) ] ||
  fail "the module's stack: ${deepest:-nothing} of $stack_bytes bytes used"

image_bytes=$(($(stat -c %s "$dos_build/VESA640.DRV") - 32))
echo "display on DOS: $(grep -c "" "$work/cases") cases, $failures failed; module $image_bytes bytes and" \
  "$stack_bytes of stack in its 65536-byte segment; deepest stack $deepest bytes"
[ $failures -eq 0 ]
