#!/usr/bin/env bash
# Builds the readers' fuzz targets (fuzz/, clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them side by side for SECONDS (default 60) on a
# seed corpus made from the shipped files, then prints each target's executions.
#   tools/fuzz.sh [SECONDS] [TARGET...]     targets: data_file scene script store (default: all)
# Needs clang and libclang-rt-14-dev (Debian). A crash, a hang (over 10 s for one input)
# or a sanitizer report fails the run and leaves the input in build/fuzz/findings/.
# FUZZ_JOBS sets the parallel builds (default: the processors).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(data_file scene script store)
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build/fuzz

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

# Seeds: the shipped data for the data files, the scenes and prefabs (and the loader's
# fixtures) for the scene target, the recorded solutions and fixture scripts for scripts,
# the shipped keys with typical values (fuzz/store.seed) for the stored values.
seed() {
  local dir=$build/corpus/$1
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/seed-$(cksum <"$f" | cut -d' ' -f1).in"; done
  return 0
}
shopt -s nullglob globstar
seed data_file assets/**/*.json
seed scene assets/scenes/*.json assets/prefabs/*.json tests/fixtures/loader/**/*.json
seed script tests/fixtures/solutions/*.script tests/fixtures/scripts/*.script
seed store fuzz/store.seed

mkdir -p "$build/findings"
# The targets run side by side, one process each.
pids=()
start=$(date +%s)
for t in "${targets[@]}"; do
  ASAN_OPTIONS=detect_leaks=1 "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="${FUZZ_MAX_LEN:-4096}" -artifact_prefix="$build/findings/$t-" -print_final_stats=1 \
    "$build/corpus/$t" >"$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done
failed=0
total=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log=$build/fuzz_$t.log
  if ! wait "${pids[$i]}"; then
    echo "fuzz: $t FAILED (see $log and $build/findings/)" >&2
    tail -n 40 "$log" >&2
    failed=1
    continue
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  total=$((total + runs))
  echo "fuzz: $t: $runs runs, no crash, hang or sanitizer report"
done
echo "fuzz: $total runs in total in $(($(date +%s) - start)) s"
exit $failed
