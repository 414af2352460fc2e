#!/usr/bin/env bash
# The printer module on the emulated PC against the Linux module: ljprint prints
# examples/printer/board.png and records every call and row (--emit-rows); LJHOST.EXE replays
# them through LJLEDGER.DRV in the emulator. The two print files must be identical byte for
# byte; the module must show its banner and keep its memory block (the resize succeeds).
#   tests/dos/printer_on_dos.sh [BUILD_DIR] [DOS_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
dos_build=$(realpath "${2:-build-dos}")
run=$(realpath dos/run.sh)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$dos_build"/RUNCODE.EXE "$dos_build"/LJHOST.EXE "$dos_build"/LJLEDGER.DRV "$work/"
cp examples/printer/board.png "$work/"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

(cd "$work" && "$build/bin/ljprint" --emit-rows ROWS.BIN -o LINUX.PRN board.png >/dev/null) ||
  fail "ljprint could not print the board"
code=0
"$run" -t 120 "$work" LJHOST.EXE LJLEDGER.DRV ROWS.BIN DOS.PRN '>' OUT.TXT || code=$?
[ $code -eq 0 ] || { fail "LJHOST.EXE ended with $code"; sed 's/^/    /' "$work/OUT.TXT" >&2; }
cmp -s "$work/LINUX.PRN" "$work/DOS.PRN" || fail "the print files differ"
grep -q "Printer Driver  V4.20" "$work/OUT.TXT" || fail "the module did not show its banner"
grep -q "could not shrink" "$work/OUT.TXT" && fail "the module could not resize its memory block"
grep -q $'[^\r]$' "$work/OUT.TXT" && fail "LJHOST ended a line without CR"

echo "printer on DOS: $(stat -c %s "$work/LINUX.PRN") bytes of PCL, $failures failed"
[ $failures -eq 0 ]
