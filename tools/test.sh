#!/usr/bin/env bash
# Installs what the build needs, builds the debug configuration with AddressSanitizer,
# UndefinedBehaviorSanitizer and warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
