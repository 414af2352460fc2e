#!/usr/bin/env bash
# Size of the PCL that ljprint writes, next to the size it would have if no row were trimmed
# (every row sent whole: a 7-byte header and 394 bytes).
# usage: bench/printer/pcl_size.sh [BUILD_DIR] [IMAGE...]   (no image: the embedded test page)
set -euo pipefail
build=${1:-build}
shift || true
ljprint="$build/bin/ljprint"
[ -x "$ljprint" ] || { echo "no $ljprint; build first (cmake --build $build)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

measure() {  # name, then ljprint's image arguments
  local name=$1; shift
  local log pages trimmed untrimmed
  log=$("$ljprint" -o "$scratch/out.prn" "$@")
  pages=$(grep -Eo '^[0-9]+ pages?' <<<"$log" | grep -Eo '^[0-9]+')
  trimmed=$(stat -c %s "$scratch/out.prn")
  # begin 12 bytes, a break of 17 between pages, end 5; 4800 rows per page
  untrimmed=$(( 12 + pages * 4800 * (7 + 394) + (pages - 1) * 17 + 5 ))
  printf '%-24s pages %3d  trimmed %10d bytes  untrimmed %10d bytes  (%5.1f%%)\n' \
    "$name" "$pages" "$trimmed" "$untrimmed" "$(awk "BEGIN{print 100*$trimmed/$untrimmed}")"
}

if [ $# -eq 0 ]; then
  measure "test page"
else
  for image in "$@"; do measure "$(basename "$image")" "$image"; done
fi
