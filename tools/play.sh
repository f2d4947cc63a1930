#!/usr/bin/env bash
# Installs what the game needs, builds the release configuration and starts the game in
# a window. Extra arguments go to the game (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release
cmake --build --preset release -j "$jobs" --target stickduo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found, so the game cannot open a window here. Run it headless instead:"
  echo "  build/release/stickduo --headless --frames 600"
  echo "  build/release/stickduo --headless --script my-script.txt   (see docs/automation.md)"
  exit 0
fi
exec build/release/stickduo "$@"
