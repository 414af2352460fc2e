#!/usr/bin/env bash
# Compiles every source that must also run in 16-bit real mode, as such, without linking.
# Hosted implementations (folders named hosted/ or virtual/) are left out: they are the
# stand-ins for DOS and are replaced by the DOS build.
set -euo pipefail
cd "$(dirname "$0")/.."

flags=(-std=c++20 -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fsyntax-only -Wall -Wextra -I.)
mapfile -t sources < <(find display printer tools -name '*.cpp' \
  -not -path '*/hosted/*' -not -path '*/virtual/*' 2>/dev/null | sort)

failed=0
for src in "${sources[@]}"; do
  if ! g++ "${flags[@]}" "$src"; then
    echo "16-bit compile failed: $src" >&2
    failed=1
  fi
done
echo "16-bit compile check: ${#sources[@]} sources, $([ $failed = 0 ] && echo ok || echo FAILED)"
exit $failed
