#!/usr/bin/env bash
# Installs what the build needs, builds the debug configuration with AddressSanitizer,
# UndefinedBehaviorSanitizer and warnings as errors, runs every test, and fuzzes the data
# readers for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
# A short run of the readers' fuzz targets (tools/fuzz.sh runs them longer).
FUZZ_JOBS=$jobs tools/fuzz.sh "${STICKDUO_FUZZ_SECONDS:-10}"
