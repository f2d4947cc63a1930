// Drawing budget: the benchmark scene (300 sprites, 20 lines, 2 particle systems of
// 200 particles, 40 labels) at 1080 x 1920 with the software compositor, after a warm-up
// that fills the particle systems and the resampled-copy cache; and 1,000 live particles
// simulated for one frame.
#include <benchmark/benchmark.h>

#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSamples.h"
#include "platform/render/Renderer.h"

using namespace Engine;

namespace {

void DrawScene(benchmark::State& state, BackendChoice backend) {
    World world;
    BuildBenchmarkSample(world);
    world.Commit();
    auto display = Display::CreateOffscreen(1080, 1920, backend);
    Renderer renderer(*display);
    for (int i = 0; i < 150; ++i) world.Frame(1.0 / 60.0);  // particle systems at their 200
    for (int i = 0; i < 3; ++i) renderer.Render(world);
    int particles = 0;
    for (ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) particles += p->particleCount();
    for (auto _ : state) renderer.Render(world);
    state.counters["drawn"] = renderer.lastFrame().drawn;
    state.counters["particles"] = particles;
}

void BM_RenderBenchmarkScene1080x1920(benchmark::State& state) { DrawScene(state, BackendChoice::Software); }
BENCHMARK(BM_RenderBenchmarkScene1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// SDL's own software renderer on the same scene, for comparison.
void BM_RenderBenchmarkScene1080x1920SdlSoftware(benchmark::State& state) { DrawScene(state, BackendChoice::SdlSoftware); }
BENCHMARK(BM_RenderBenchmarkScene1080x1920SdlSoftware)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_Particles1000Update(benchmark::State& state) {
    World world;
    ParticleSystem* p = world.CreateGameObject("P")->AddComponent<ParticleSystem>();
    p->randomSeed = 3;
    p->rateOverTime = 0.0f;
    p->startLifetime = 1e9f;
    p->gravityModifier = 0.5f;
    p->maxParticles = 1000;
    world.Commit();
    p->Emit(1000);
    for (auto _ : state) p->Step(1.0f / 60.0f);
    state.counters["particles"] = p->particleCount();
}
BENCHMARK(BM_Particles1000Update)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
