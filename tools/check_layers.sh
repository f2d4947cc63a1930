#!/usr/bin/env bash
# Fails when a file of the platform layer, or of the engine samples standing on it,
# includes a header of the game above them.
set -eu
src=${1:-src}
bad=$(grep -rnE '#include +"(core|level|objects|home|retention|services|tutorial|ui|audio|app)/' "$src/platform" "$src/samples" || true)
if [ -n "$bad" ]; then
  echo "The platform layer and the samples must not include game headers:"
  echo "$bad"
  exit 1
fi
# The platform does not depend on its samples either: they are linked into the game binary only.
bad=$(grep -rnE '#include +"samples/' "$src/platform" || true)
if [ -n "$bad" ]; then
  echo "The platform layer must not include the samples:"
  echo "$bad"
  exit 1
fi
echo "platform layer is clean"
