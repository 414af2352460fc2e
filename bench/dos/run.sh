#!/usr/bin/env bash
# The DOS benchmark: every workload of bench/dos/make_workloads.py replayed by VDHOST.EXE on the
# emulator at a fixed 10,000 cycles a millisecond, where emulated time is an instruction count
# (about a fast 386), timed inside DOS by the 8253 and the BIOS tick count around the timed calls
# only. The same script on the virtual PC's copy of the emulator's card gives the XMS moves and
# bytes of the timed calls, which the emulator copies for free; they are costed as on a 386
# (50 microseconds a move plus 10 MB/s) so that the last column is the whole cost on a 386.
# Each screen the emulator leaves must equal the virtual PC's byte for byte.
#   bench/dos/run.sh [BUILD_DIR] [DOS_BUILD_DIR] [--smoke]
# --smoke runs one small workload only, to check the timing path. ONLY=REGEX runs only the
# workloads whose name and mode (as in "full-screen fill_block 640x480") match the extended regular
# expression, e.g. ONLY='fill_block 640|lines' bench/dos/run.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
dos_build=${2:-build-dos}
smoke=${3:-}
vesahost=$(realpath "$build/bin/vesahost")
run=$(realpath dos/run.sh)

CYCLES_PER_MS=10000
TIMER_HZ=1193182
XMS_MOVE_US=50
XMS_BYTES_PER_S=10000000

work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] && echo "bench-dos: work in $work" >&2
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
cp "$dos_build"/RUNCODE.EXE "$dos_build"/VDHOST.EXE "$dos_build"/VESA*.DRV "$work/"

if [ "$smoke" = --smoke ]; then
  mkdir "$work/scripts"
  printf 'open_display 2\nscreen_window\nclear_block 0 0 639 479\nset_colour 5\nstopwatch start\nfill_block 0 0 63 63\nstopwatch stop\n' \
    >"$work/scripts/W01.TXT"
  printf 'W01\t640\t480\t1\t4096\ta 64 x 64 fill_block\n' >"$work/scripts/workloads.tsv"
else
  python3 bench/dos/make_workloads.py "$work/scripts" examples/display/cad_screen.txt
fi
if [ -n "${ONLY:-}" ]; then
  while IFS=$'\t' read -r id width height reps pixels name; do
    if printf '%s %sx%s\n' "$name" "$width" "$height" | grep -Eq -- "$ONLY"; then
      printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$id" "$width" "$height" "$reps" "$pixels" "$name"
    fi
  done <"$work/scripts/workloads.tsv" >"$work/scripts/chosen.tsv"
  [ -s "$work/scripts/chosen.tsv" ] || { echo "bench-dos: no workload matches '$ONLY'" >&2; exit 1; }
  mv "$work/scripts/chosen.tsv" "$work/scripts/workloads.tsv"
fi

mkdir "$work/linux"
: >"$work/BENCH.BAT"
while IFS=$'\t' read -r id width height reps pixels name; do
  "$vesahost" --card dosbox-s3 --mode "${width}x$height" --emit-calls "$work/C$id.BIN" --dump "$work/linux/D$id.RAW" \
    "$work/scripts/$id.TXT" >"$work/linux/O$id.TXT" || { echo "bench-dos: vesahost failed on $name" >&2; exit 1; }
  printf 'RUNCODE.EXE X%s.TXT VDHOST.EXE VESA%s.DRV C%s.BIN D%s.RAW > O%s.TXT\r\n' "$id" "$width" "$id" "$id" "$id" \
    >>"$work/BENCH.BAT"
done <"$work/scripts/workloads.tsv"

# Emulated time runs about as fast as real time at this setting; the slowest workloads take
# tens of seconds each before the driver's spans are fast.
"$run" -c "fixed $CYCLES_PER_MS" -t 1800 "$work" BENCH.BAT || { echo "bench-dos: the emulator session did not end" >&2; exit 1; }

failures=0
printf '%-44s %9s %4s %12s %12s %12s %9s\n' workload mode reps "ms each" "XMS386 ms" "total386 ms" "instr/px"
while IFS=$'\t' read -r id width height reps pixels name; do
  code=$(cat "$work/X$id.TXT" 2>/dev/null || echo none)
  clocks=$(sed -n 's/^stopwatch clocks=\([0-9]*\).*/\1/p' "$work/O$id.TXT" 2>/dev/null | head -1)
  if [ "$code" != 0 ] || [ -z "$clocks" ]; then
    echo "bench-dos: $name at ${width}x$height: VDHOST exit code $code" >&2
    sed 's/^/    /' "$work/O$id.TXT" >&2 2>/dev/null || true
    failures=$((failures + 1))
    continue
  fi
  cmp -s "$work/D$id.RAW" "$work/linux/D$id.RAW" || { echo "bench-dos: $name: the screens differ" >&2; failures=$((failures + 1)); }
  read -r moves bytes < <(sed -n 's/^stopwatch .*xms_moves=\([0-9]*\) xms_bytes_moved=\([0-9]*\).*/\1 \2/p' \
    "$work/linux/O$id.TXT" | head -1)
  awk -v name="$name" -v mode="${width}x$height" -v reps="$reps" -v pixels="$pixels" -v clocks="$clocks" \
    -v moves="$moves" -v bytes="$bytes" -v hz=$TIMER_HZ -v cpm=$CYCLES_PER_MS -v move_us=$XMS_MOVE_US \
    -v bps=$XMS_BYTES_PER_S 'BEGIN {
      ms = clocks * 1000 / hz / reps
      xms = (moves * move_us / 1000 + bytes * 1000 / bps) / reps
      per_pixel = pixels > 0 ? sprintf("%9.1f", ms * cpm / pixels) : sprintf("%9s", "")
      printf "%-44s %9s %4d %12.1f %12.1f %12.1f %s\n", name, mode, reps, ms, xms, ms + xms, per_pixel
    }'
done <"$work/scripts/workloads.tsv"
echo "(emulated milliseconds at cycles=fixed $CYCLES_PER_MS, per repetition; XMS386: the virtual PC's XMS moves" \
  "and bytes of the same calls at $XMS_MOVE_US us a move + $((XMS_BYTES_PER_S / 1000000)) MB/s)"
[ $failures -eq 0 ]
