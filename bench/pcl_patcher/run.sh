#!/usr/bin/env bash
# RASTUN against cp on a 100 MB print file: prints both times, their ratio and RASTUN's peak memory.
#   bench/pcl_patcher/run.sh [path/to/RASTUN] [size in MB]
# The print file is made in a temporary directory, which is removed at the end.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
rastun="$(realpath "${1:-$here/../../build/bin/RASTUN}")"
megabytes="${2:-100}"
runs=5

[ -x "$rastun" ] || { echo "RASTUN not found at $rastun: build it first (make build)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: install the Debian package 'time'" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
python3 "$here/make_print.py" "$work/board.prn" "$megabytes"
cat "$work/board.prn" >/dev/null # both start from the page cache

now() { date +%s%N; }
# Best wall time of $runs runs of a command, in nanoseconds.
best_of() {
  local best=0 start took
  for _ in $(seq "$runs"); do
    rm -f "$work/out/"*
    start=$(now)
    "$@" >/dev/null
    took=$(( $(now) - start ))
    if [ "$best" -eq 0 ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  echo "$best"
}

cd "$work/out"
cp_ns=$(best_of cp "$work/board.prn" "$work/out/copy.prn")
rastun_ns=$(best_of "$rastun" "$work/board.prn")
peak_kb=$(/usr/bin/time -f '%M' "$rastun" "$work/board.prn" 2>&1 >/dev/null | tail -1)

size=$(stat -c %s "$work/board.prn")
out_size=$(stat -c %s "$work/out/board.pcl")
awk -v size="$size" -v out="$out_size" -v cp="$cp_ns" -v r="$rastun_ns" -v peak="$peak_kb" 'BEGIN {
  printf "input          %.1f MB (output %.1f MB)\n", size / 1048576, out / 1048576
  printf "cp             %.3f s\n", cp / 1e9
  printf "RASTUN         %.3f s\n", r / 1e9
  printf "RASTUN / cp    %.2f (goal: at most 2)\n", r / cp
  printf "RASTUN peak    %d KB resident\n", peak
}'
