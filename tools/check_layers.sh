#!/usr/bin/env bash
# Fails when a file of the platform layer includes a header of the game above it.
set -eu
src=${1:-src}
bad=$(grep -rnE '#include +"(core|level|objects|home|retention|services|tutorial|ui|audio|app)/' "$src/platform" || true)
if [ -n "$bad" ]; then
  echo "The platform layer must not include game headers:"
  echo "$bad"
  exit 1
fi
echo "platform layer is clean"
