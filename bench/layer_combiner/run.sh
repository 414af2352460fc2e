#!/usr/bin/env bash
# LAYMERGE's conversion speed: merges four monochrome 10,000 x 10,000 pixel BMPs (100 MB of output)
# and, paired with each run, does the plain I/O of the same job: `cat` reads the four inputs and
# `dd` writes an output of the same size. Prints the medians of RUNS paired runs (user and wall
# time) and LAYMERGE's ratio to the plain I/O, and its peak memory. With a second LAYMERGE (an
# earlier build) it is run in the same pairs and the ratio between the two is printed as well.
#   bench/layer_combiner/run.sh [LAYMERGE [EARLIER_LAYMERGE]]     RUNS=9 by default
set -euo pipefail
cd "$(dirname "$0")/../.."

laymerge=$(realpath "${1:-build/bin/LAYMERGE}")
earlier=${2:+$(realpath "$2")}
runs=${RUNS:-9}
[ -x "$laymerge" ] || { echo "No LAYMERGE at $laymerge: build it first (cmake --build build)" >&2; exit 1; }
[ -z "$earlier" ] || [ -x "$earlier" ] || { echo "No LAYMERGE at $earlier" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "Needs /usr/bin/time (Debian package 'time'): run scripts/install-deps.sh" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "Making four 10000 x 10000 monochrome BMPs..."
python3 - <<'PY'
import os, struct
side = 10000
row_bytes = (side + 31) // 32 * 4
pixel_bytes = row_bytes * side
for name in ("sol", "cmp", "sil", "dri"):
    with open(name + ".bmp", "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", 62 + pixel_bytes, 0, 0, 62)
                + struct.pack("<IiiHHIIiiII", 40, side, side, 1, 1, 0, pixel_bytes, 2835, 2835, 2, 2)
                + bytes([0, 0, 0, 0, 255, 255, 255, 0]) + os.urandom(pixel_bytes))
PY
pixel_bytes=$(( $(stat -c %s sol.bmp) - 62 ))
out_size=$(( 54 + 1024 + 8 * pixel_bytes ))

# timed NAME COMMAND...: appends "NAME user wall" to times.txt
timed() {
  local name=$1
  shift
  /usr/bin/time -f "$name %U %e" -a -o times.txt "$@"
}
merge() { timed "$1" "$2" sol.bmp cmp.bmp sil.bmp dri.bmp </dev/null >/dev/null; }
plain_io() {
  timed cat sh -c 'cat sol.bmp cmp.bmp sil.bmp dri.bmp >/dev/null'
  timed dd dd if=/dev/zero of=copy.bmp bs=32K iflag=count_bytes count="$out_size" status=none
}

for ((i = 0; i < runs; i++)); do
  merge laymerge "$laymerge"
  [ "$(stat -c %s 3c_mon.bmp)" -eq "$out_size" ] || { echo "LAYMERGE wrote a wrong size" >&2; exit 1; }
  [ -z "$earlier" ] || merge earlier "$earlier"
  plain_io
done

peak_kb=$(/usr/bin/time -f %M "$laymerge" sol.bmp cmp.bmp sil.bmp dri.bmp </dev/null 2>&1 >/dev/null | tail -1)

python3 - "$runs" "$peak_kb" <<'PY'
import statistics, sys
runs, peak = int(sys.argv[1]), sys.argv[2]
times = {}
for line in open("times.txt"):
    name, user, wall = line.split()
    times.setdefault(name, []).append((float(user), float(wall)))
def median(name, i): return statistics.median(t[i] for t in times[name])
io_user = median("cat", 0) + median("dd", 0)
io_wall = median("cat", 1) + median("dd", 1)
print(f"medians of {runs} paired runs (seconds)   user    wall")
for name in ("laymerge", "earlier"):
    if name in times:
        print(f"  {name:<36} {median(name, 0):6.2f}  {median(name, 1):6.2f}")
print(f"  {'cat the inputs + dd the output':<36} {io_user:6.2f}  {io_wall:6.2f}")
print(f"LAYMERGE / (cat + dd), wall time: {median('laymerge', 1) / max(io_wall, 0.001):.2f}x")
if "earlier" in times:
    print(f"LAYMERGE / earlier: user {median('laymerge', 0) / max(median('earlier', 0), 0.001):.2f}x, "
          f"wall {median('laymerge', 1) / max(median('earlier', 1), 0.001):.2f}x")
print(f"LAYMERGE peak memory: {peak} KB")
PY
