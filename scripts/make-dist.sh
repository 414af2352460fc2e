#!/usr/bin/env bash
# Puts together what a DOS user copies to the PC: the five display modules, the printer module,
# RASTUN.EXE, LAYMERGE.EXE, DEMO.BAT with the stand-in host and the demo screen's call list per
# resolution, and README.TXT (CR LF, 8.3 names) with the figures of scripts/dos_figures.py.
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

scripts/dos_figures.py readme-txt "$dos_build" "$out/README.TXT"

# Every name 8.3, upper case.
for f in "$out"/*; do
  [[ $(basename "$f") =~ ^[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$ ]] || { echo "make-dist: $(basename "$f") is not an 8.3 name" >&2; exit 1; }
done
(cd "$dos_build/dist" && zip -q -X -r "$dos_build/TARVO.ZIP" TARVO)
echo "make-dist: $out ($(ls "$out" | wc -l) files) and $dos_build/TARVO.ZIP"
