#!/usr/bin/env bash
# The real-mode check: fails when a DOS binary holds an instruction that needs protected mode or
# flat real mode (SMSW, LMSW, LGDT, LIDT, SGDT, SIDT, MOV to or from a control register). Such a
# program works in the emulator, which never runs programs in virtual-8086 mode, and fails under a
# memory manager or in a Windows DOS box. Each linked image (the ELF before objcopy) is
# disassembled as 16-bit code. The check first proves on a probe object that it sees each of those
# instructions, so that a change in the disassembler's spelling cannot let them through.
#   scripts/check-real-mode.sh [DOS_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dos_build=${1:-build-dos}

PATTERN='[[:space:]](smsw|lmsw|lgdt[lw]?|lidt[lw]?|sgdt[lw]?|sidt[lw]?)[[:space:]]|%cr[0-9]'
disassemble() { objdump -d -m i8086 "$1" | grep -E "$PATTERN" || true; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
probe_lines=(
  "smsw %ax" "lmsw %ax" "lgdtl (%bx)" "lidtl (%bx)" "movl %cr0, %eax" "movl %eax, %cr0" "movl %cr3, %eax"
)
for line in "${probe_lines[@]}"; do
  printf '.code16\n%s\n' "$line" >"$work/probe.S"
  as --32 -o "$work/probe.o" "$work/probe.S"
  if [ -z "$(disassemble "$work/probe.o")" ]; then
    echo "check-real-mode: the disassembly of \"$line\" is not recognised; fix the pattern in $0" >&2
    exit 2
  fi
done

shopt -s nullglob
images=("$dos_build"/*.elf)
[ ${#images[@]} -gt 0 ] || { echo "check-real-mode: no DOS images in $dos_build: run make dos first" >&2; exit 2; }
failed=0
for image in "${images[@]}"; do
  found=$(disassemble "$image")
  if [ -n "$found" ]; then
    echo "check-real-mode: $(basename "$image" .elf) needs protected or flat real mode, which fails" \
      "under a memory manager (EMM386, a Windows DOS box):" >&2
    echo "$found" | sed 's/^/    /' >&2
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "check-real-mode: ${#images[@]} DOS images use real-mode instructions only"
exit $failed
