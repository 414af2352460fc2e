#!/usr/bin/env bash
# Puts together what a DOS user copies to the PC, with figures taken from the build: the five
# display modules, the printer module, RASTUN.EXE, LAYMERGE.EXE, DEMO.BAT with the stand-in host
# and the demo screen's call list per resolution, and README.TXT (CR LF, 8.3 names).
#   scripts/make-dist.sh [BUILD_DIR] [DOS_BUILD_DIR]   -> DOS_BUILD_DIR/dist/TARVO/ and TARVO.ZIP
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
dos_build=$(realpath "${2:-build-dos}")
widths=(640 800 1024 1280 1600)
modes=(640x480 800x600 1024x768 1280x1024 1600x1200)

out="$dos_build/dist/TARVO"
rm -rf "$dos_build/dist" "$dos_build/TARVO.ZIP"
mkdir -p "$out"
for w in "${widths[@]}"; do cp "$dos_build/VESA$w.DRV" "$out/"; done
cp "$dos_build"/{LJLEDGER.DRV,RASTUN.EXE,LAYMERGE.EXE,VDHOST.EXE} "$out/"
for i in "${!widths[@]}"; do
  "$build/bin/vesahost" --magic 0xA55A --mode "${modes[$i]}" --emit-calls "$out/DEMO${widths[$i]}.CAL" \
    >/dev/null
done
sed 's/$/\r/' dos/dist/DEMO.BAT >"$out/DEMO.BAT"

# Figures of the build.
size_text() { python3 -c "import sys; n=int(sys.argv[1]); print(f'{n:,} bytes')" "$(stat -c %s "$1")"; }
# The room a display module leaves in its 64 KB segment, stack included (from its link map).
room() { printf '%d' $((0x10000 - $(awk '/module_stack_top = \./ {print $1}' "$dos_build/VESA$1.map"))); }
# The extended memory a display build asks of the XMS driver, from its own constants.
xms_kb() {
  printf '#include "display/core/ext_memory.h"\n#include <cstdio>\nint main() { std::printf("%%u", vesadisp::FRAME_BLOCK_KB); }\n' |
    g++ -std=c++20 -I. -DVESADISP_WIDTH="$1" -x c++ - -o "$dos_build/dist/xms_kb" && "$dos_build/dist/xms_kb"
}

# LAYMERGE's conventional memory: the program with its stack, and four 64 KB read buffers.
laymerge_kb=$(( ($(awk '/program_stack_top = \./ {print $1}' "$dos_build/LAYMERGE.map") + 4 * 0x10000 + 1023) / 1024 ))
rooms=()
for w in "${widths[@]}"; do rooms+=("$(room "$w")"); done
room_text=$(printf '%s\n' "${rooms[@]}" | sort -n | uniq | python3 -c "import sys; print(' to '.join(f'{int(n):,}' for n in sys.stdin.read().split()))")
xms_table=""
for i in "${!widths[@]}"; do
  kb=$(xms_kb "${widths[$i]}")
  xms_table+=$(python3 -c "import sys; m, kb = sys.argv[1], int(sys.argv[2]); print(f'    {m:<10} {kb:>5,} KB ({kb * 1024 / 1e6:.1f} MB)')" "${modes[$i]}" "$kb")$'\n'
done
rm -f "$dos_build/dist/xms_kb"

python3 - "$out/README.TXT" "$xms_table" "$room_text" "$laymerge_kb" \
  "$(for w in "${widths[@]}"; do size_text "$out/VESA$w.DRV"; done)" \
  "$(size_text "$out/LJLEDGER.DRV")" "$(size_text "$out/RASTUN.EXE")" "$(size_text "$out/LAYMERGE.EXE")" <<'PY'
import sys
path, xms_table, room, laymerge_kb, display_sizes, printer, rastun, laymerge = sys.argv[1:]
text = open("dos/dist/README.TXT.in").read()
for width, size in zip((640, 800, 1024, 1280, 1600), display_sizes.splitlines()):
    text = text.replace(f"@SIZE_VESA{width}@", size)
text = (text.replace("@SIZE_LJLEDGER@", printer).replace("@SIZE_RASTUN@", rastun)
        .replace("@SIZE_LAYMERGE@", laymerge).replace("@XMS_TABLE@\n", xms_table).replace("@ROOM@", room).replace("@LAYMERGE_KB@", laymerge_kb))
assert "@" not in text, "a figure of README.TXT was not filled in"
open(path, "wb").write(text.replace("\n", "\r\n").encode("ascii"))
PY

# Every name 8.3, upper case.
for f in "$out"/*; do
  [[ $(basename "$f") =~ ^[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$ ]] || { echo "make-dist: $(basename "$f") is not an 8.3 name" >&2; exit 1; }
done
(cd "$dos_build/dist" && zip -q -X -r "$dos_build/TARVO.ZIP" TARVO)
echo "make-dist: $out ($(ls "$out" | wc -l) files) and $dos_build/TARVO.ZIP"
