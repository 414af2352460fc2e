#!/usr/bin/env bash
# The house format (clang-format 14, .clang-format) over every source folder of the suite.
#   scripts/check-format.sh         fails, naming the files, when any source is not formatted
#   scripts/check-format.sh --fix   formats them in place (make format)
set -euo pipefail
cd "$(dirname "$0")/.."

SOURCE_DIRS=(common display dos pc host tests bench tools printer fuzz)
format=$(command -v clang-format-14 || command -v clang-format)

dirs=()
for dir in "${SOURCE_DIRS[@]}"; do [ -d "$dir" ] && dirs+=("$dir"); done
mapfile -t files < <(find "${dirs[@]}" \( -name '*.cpp' -o -name '*.h' \) | sort)

if [ "${1:-}" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 "$format" -i
  exit 0
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 "$format" --dry-run -Werror 2>"${TMPDIR:-/tmp}/check-format.$$"; then
  grep -oE '^[^:]+\.(cpp|h):' "${TMPDIR:-/tmp}/check-format.$$" | sort -u | sed 's/:$//; s/^/not formatted: /' >&2
  rm -f "${TMPDIR:-/tmp}/check-format.$$"
  echo "format check: FAILED; run 'make format' and commit the result" >&2
  exit 1
fi
rm -f "${TMPDIR:-/tmp}/check-format.$$"
echo "format check: ${#files[@]} sources: ok"
