/*
 * Times single Range(0, 28) draws from one generator seeded with 1.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/RandomSource.h"

static void BM_RandomIntRange(benchmark::State& state) {
    Engine::RandomSource r(1);
    for (auto _ : state) benchmark::DoNotOptimize(r.Range(0, 28));
}
BENCHMARK(BM_RandomIntRange);
