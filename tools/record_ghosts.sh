#!/usr/bin/env bash
# Records the "show me" path of every level that has a recorded solution: plays each
# solution headless from the level's first frame to its win and writes
# assets/ghosts/<Level N>.json. Run it after a level or its solution changes.
#   tools/record_ghosts.sh [BINARY] [LEVEL NUMBER...]   (default: build/ci/stickduo, every level)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/ci/stickduo}
shift || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  for f in tests/fixtures/solutions/Level\ *.script; do
    n=${f##*Level }; levels+=("${n%.script}")
  done
fi
for n in "${levels[@]}"; do
  solution="tests/fixtures/solutions/Level $n.script"
  [ -f "$solution" ] || { echo "no solution for Level $n" >&2; exit 1; }
  mkdir -p "$work/shots" "$work/data-$n"
  # The solution's screenshots go to the scratch folder; the run ends once the win is logged.
  sed "s|\${SHOTS}|$work/shots|g" "$solution" > "$work/level.script"
  echo "wait-until log \"Firebase LogLevelWin $n\" timeout 6" >> "$work/level.script"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$binary" --headless --data-dir "$work/data-$n" --scene "Level $n" \
    --script "$work/level.script" --record-ghost "assets/ghosts/Level $n.json" > "$work/out.txt" 2>&1 \
    || { cat "$work/out.txt" >&2; echo "Level $n: the solution failed" >&2; exit 1; }
  echo "Level $n: $(grep -c '^    \[' "assets/ghosts/Level $n.json") samples"
done
