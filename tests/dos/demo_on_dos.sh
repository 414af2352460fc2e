#!/usr/bin/env bash
# DEMO.BAT of the DOS package in the emulator's window, under Xvfb: the screen the emulator shows
# (its own screenshot, Ctrl+F5, sent by xdotool) must equal vesahost's picture of the same calls
# pixel for pixel (both in the 16 VGA colours). Screenshots are taken once a second until the
# picture is complete or the time runs out; then a key ends the demo as it would for a user.
#   tests/dos/demo_on_dos.sh [BUILD_DIR] [DOS_BUILD_DIR] [WIDTH]   (after scripts/make-dist.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
dos_build=$(realpath "${2:-build-dos}")
width=${3:-640}
declare -A modes=([640]=640x480 [800]=800x600 [1024]=1024x768 [1280]=1280x1024)
mode=${modes[$width]:?"the emulator shows 640, 800, 1024 or 1280"}
run=$(realpath dos/run.sh)
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "Needs $tool: run scripts/install-deps.sh" >&2; exit 1; }
done
[ -f "$dos_build/dist/TARVO/DEMO.BAT" ] || { echo "No package in $dos_build/dist: run make dist" >&2; exit 1; }

work=$(mktemp -d)
server=""
session=""
cleanup() {
  [ -n "$session" ] && kill "$session" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$dos_build/dist/TARVO" "$work/pc"
cp "$dos_build/RUNCODE.EXE" "$work/pc/"
"$build/bin/vesahost" --magic 0xA55A --mode "$mode" --png "$work/expected.png" >/dev/null

same_picture() {  # screenshot.png: exit 0 when it equals the expected picture
  /usr/bin/python3 - "$1" "$work/expected.png" <<'PY'
import sys
from PIL import Image
shown, expected = (Image.open(path).convert("RGB") for path in sys.argv[1:3])
if shown.size != expected.size:
    print(f"the screen is {shown.size}, the picture {expected.size}")
    sys.exit(1)
differ = sum(a != b for a, b in zip(shown.getdata(), expected.getdata()))
print(f"{differ} pixels differ")
sys.exit(0 if differ == 0 else 1)
PY
}

shopt -s nullglob
shots() { local all=("$work"/pc/CAPTURE/*.png); echo ${#all[@]}; }

# show_demo: a display server, the demo in the emulator's window, screenshots until one equals the
# picture; sets result (0 when one did).
show_demo() {
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1600x1200x24 -nolisten tcp 2>/dev/null &
  server=$!
  read -r -t 10 number <&"$display_fd" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$number"

  "$run" -w -t 120 "$work/pc" DEMO.BAT "$width" 2>"$work/session.txt" &
  session=$!

  result=1
  for _ in $(seq 60); do
    sleep 1
    window=$(xdotool search --name DOSBox 2>/dev/null | head -1) || true
    [ -n "$window" ] || continue
    before=$(shots)
    xdotool key --window "$window" ctrl+F5 2>/dev/null || continue
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      [ "$(shots)" -gt "$before" ] && break
      sleep 0.2
    done
    [ "$(shots)" -gt "$before" ] || continue
    shot=$(ls -t "$work"/pc/CAPTURE/*.png | head -1)
    if same_picture "$shot" >"$work/compare.txt"; then
      result=0
      break
    fi
  done
  [ -n "${window:-}" ] && xdotool key --window "$window" space 2>/dev/null || true
  wait "$session" || true
  session=""
  { kill "$server" && wait "$server"; } 2>/dev/null || true
  server=""
}

show_demo
# Now and then the emulator cannot open its window on the fresh display server ("Can't init SDL");
# one more server is tried then.
if [ $result -ne 0 ] && grep -q "Can't init SDL" "$work/session.txt"; then
  show_demo
fi
if [ $result -ne 0 ]; then
  echo "FAIL: the emulator's screen never equalled vesahost's picture at $mode ($(cat "$work/compare.txt" 2>/dev/null || echo 'no screenshot'))" >&2
  sed 's/^/    /' "$work/session.txt" >&2
  exit 1
fi
echo "DEMO.BAT on DOS at $mode: the emulator's screen equals vesahost's picture"
