#!/usr/bin/env bash
# The 16-bit check: compiles every source that must also run in 16-bit real mode into a real
# 16-bit object (the display sources once per build), with every warning an error, then fails when
# an object needs a symbol from outside the project: no operator new, no C library, no libstdc++.
#
# DOS-bound sources are the .cpp and .S files under the roots below. Folders named hosted/ hold
# the Linux stand-ins and are left out; dos/ folders hold the DOS layers and are in.
# A symbol is the project's own when some checked object or linker script defines it, or when it
# lies in one of the project's namespaces (a platform function whose only implementation so far is
# a hosted one).
#
#   scripts/check-m16.sh        JOBS=N runs N compilers at once (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."

ROOTS=(display printer tools common dos host/dos)
WIDTH_DEPENDENT=display/  # sources under here are compiled once per build
WIDTHS=(640 800 1024 1280 1600)
# Helpers that gcc calls on its own and that the DOS build provides itself (dos/lib).
ALLOWED=(memcpy memset memmove memcmp __udivdi3 __divdi3 __umoddi3 __moddi3 __udivmoddi4 __divmoddi4
         __popcountsi2)
FOREIGN_NAMESPACES=(std __gnu_cxx __cxxabiv1 __gnu_debug)
FLAGS=(-std=c++20 -m16 -march=i386 -ffreestanding -fno-pic -fno-exceptions -fno-rtti
       -fno-asynchronous-unwind-tables -fno-stack-protector -fcf-protection=none -fno-threadsafe-statics
       -Os -Wall -Wextra -Wconversion -Wsign-conversion -Werror -I. -Idisplay/platform/dos)
export JOBS=${JOBS:-2}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

roots=()
for root in "${ROOTS[@]}"; do [ -d "$root" ] && roots+=("$root"); done
mapfile -t sources < <(find "${roots[@]}" \( -name '*.cpp' -o -name '*.S' \) \
  -not -path '*/hosted/*' | sort)

# One job a line: the build width (or "-" where the width does not matter) and the source.
for src in "${sources[@]}"; do
  if [[ $src == "$WIDTH_DEPENDENT"* ]]; then
    for width in "${WIDTHS[@]}"; do printf '%s %s\n' "$width" "$src"; done
  else
    printf -- '- %s\n' "$src"
  fi
done >"$work/jobs"

compile_one() {  # width source: the object goes to $work/obj/<width>/<source>.o
  local width=$1 src=$2 obj="$work/obj/$1/$2.o" define=()
  mkdir -p "$(dirname "$obj")"
  [ "$width" != - ] && define=(-DVESADISP_WIDTH="$width")
  if [[ $src == *.S ]]; then
    g++ -m16 -march=i386 -I. -c "$src" -o "$obj" 2>"$obj.log" && return
  else
    g++ "${FLAGS[@]}" "${define[@]}" -c "$src" -o "$obj" 2>"$obj.log" && return
  fi
  cat "$obj.log" >&2
  echo "check-m16: $src does not compile as 16-bit code$([ "$width" != - ] && echo " (build $width)")" >&2
  touch "$work/compile-failed"
}
export -f compile_one
export work
FLAGS_TEXT="${FLAGS[*]}"
export FLAGS_TEXT
xargs -P "$JOBS" -L 1 bash -c 'FLAGS=($FLAGS_TEXT); compile_one "$@"' _ <"$work/jobs"

mapfile -t objects < <(find "$work/obj" -name '*.o' | sort)
# Defined by a checked object, or by an assignment in one of the project's linker scripts.
{
  nm --defined-only -g "${objects[@]}" 2>/dev/null | awk 'NF == 3 { print $3 }'
  find "${roots[@]}" -name '*.ld' -exec grep -hoE '^[[:space:]]*(PROVIDE[[:space:]]*\([[:space:]]*)?[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=' {} + |
    sed -E 's/PROVIDE[[:space:]]*\(//; s/[[:space:]=]//g'
} | sort -u >"$work/defined"
printf '%s\n' "${ALLOWED[@]}" | sort -u >"$work/allowed"
# The project's namespaces: every name a checked source opens with `namespace NAME`.
grep -hoE '^namespace [A-Za-z_][A-Za-z0-9_]*' "${sources[@]}" $(find "${roots[@]}" -name '*.h') 2>/dev/null |
  awk '{ print $2 }' | sort -u | grep -vxF -f <(printf '%s\n' "${FOREIGN_NAMESPACES[@]}") >"$work/namespaces" || true

# Each source's foreign symbols, once for all builds.
for obj in "${objects[@]}"; do
  src=${obj#"$work/obj/"}
  src=${src#*/}
  src=${src%.o}
  while read -r symbol; do
    grep -qxF "$symbol" "$work/defined" "$work/allowed" && continue
    readable=$(c++filt "$symbol")
    owner=$(printf '%s\n' "$readable" | sed 's/(.*//' | grep -oE '[A-Za-z_][A-Za-z0-9_]*::' | head -n 1 || true)
    [ -n "$owner" ] && grep -qxF "${owner%::}" "$work/namespaces" && continue
    printf 'check-m16: %s needs %s [%s], which nothing in the project provides\n' "$src" "$readable" "$symbol"
  done < <(nm -u "$obj" | awk '{ print $NF }')
done | sort -u >"$work/foreign"
foreign=0
if [ -s "$work/foreign" ]; then
  foreign=1
  cat "$work/foreign" >&2
fi

if [ -e "$work/compile-failed" ] || [ $foreign = 1 ]; then
  [ $foreign = 1 ] && echo "check-m16: code that also runs on DOS may use no heap (new, containers," \
    "std::string), no C library and no C++ library beyond the header-only parts (see design.md)" >&2
  echo "16-bit check: ${#sources[@]} sources, ${#objects[@]} objects: FAILED"
  exit 1
fi
echo "16-bit check: ${#sources[@]} sources, ${#objects[@]} objects (builds ${WIDTHS[*]}): ok"
