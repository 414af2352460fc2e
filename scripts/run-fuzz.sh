#!/usr/bin/env bash
# Runs every fuzz target of a libFuzzer build for a while, one after the other.
#   scripts/run-fuzz.sh BUILD_DIR SECONDS [TARGET...]
# Each target starts from its seed corpus (fuzz/corpus/<target>) and the inputs that once failed
# (fuzz/malformed/<target>); what it learns is kept in BUILD_DIR/fuzz-work/<target>, so that a
# later run goes on from there. A failing input is saved in BUILD_DIR/fuzz-findings/; once the
# fault is mended, copy it into fuzz/malformed/<target>/ so that every build replays it.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?build directory}
seconds=${2:?seconds per target}
shift 2
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(rastun_fuzz laymerge_fuzz ljprint_images_fuzz display_calls_fuzz)

failed=()
for target in "${targets[@]}"; do
  binary="$build/bin/$target"
  if [ ! -x "$binary" ]; then
    echo "fuzz: $binary is missing (make fuzz builds it)" >&2
    failed+=("$target")
    continue
  fi
  work="$build/fuzz-work/$target"
  findings="$build/fuzz-findings"
  mkdir -p "$work" "$findings"
  log="$build/fuzz-work/$target.log"
  echo "fuzz: $target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$binary" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$work" "fuzz/corpus/$target" "fuzz/malformed/$target" >"$log" 2>&1
  status=$?
  runs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
  corpus=$(ls "$work" | wc -l)
  if [ $status -ne 0 ]; then
    echo "fuzz: $target FAILED after ${runs:-?} runs; see $log and $findings" >&2
    grep -m5 -E 'ERROR|SUMMARY|Test unit written' "$log" >&2
    failed+=("$target")
  else
    echo "fuzz: $target: ${runs:-?} runs, no finding ($corpus inputs learnt in $work)"
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: findings in: ${failed[*]}" >&2; exit 1; }
