#!/usr/bin/env bash
# Writes the golden fingerprints of the demo CAD screen (tests/host/demo_screens.golden) from the
# current build, after a drawing change that is meant to change the demo. Look at the pictures first
# (make demo). Usage: scripts/update-demo-goldens.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target demo_screens_tests vesadisp_modules
DEMO_GOLDENS_WRITE=1 VESADISP_MODULE_DIR="$build/lib" "$build/bin/demo_screens_tests" >/dev/null
cat tests/host/demo_screens.golden
