// Drawing budget: the benchmark scene (300 sprites, 20 lines, 2 particle systems of
// 200 particles, 40 labels) at 1080 x 1920 with the software compositor, after a warm-up
// that fills the particle systems and the resampled-copy cache; the same scene with a
// fifth of its sprites turning every frame; and 1,000 live particles simulated for one
// frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/ParticleSystem.h"
#include "samples/RenderSamples.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

namespace {

// `turning`: every fifth sprite turns a little each frame, as spinning hazards do;
// a rotation that changes is resampled on the fly rather than drawn from a kept copy.
void DrawScene(benchmark::State& state, BackendChoice backend, bool turning = false) {
    World world;
    BuildBenchmarkSample(world);
    world.Commit();
    auto display = Display::CreateOffscreen(1080, 1920, backend);
    Renderer renderer(*display);
    for (int i = 0; i < 150; ++i) world.Frame(1.0 / 60.0);  // particle systems at their 200
    std::vector<SpriteRenderer*> turners;
    if (turning) {
        int k = 0;
        for (SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>())
            if (s->spriteName != "sample/sky" && k++ % 5 == 0) turners.push_back(s);
    }
    float angle = 0.0f;
    auto turn = [&] {
        angle += 3.0f;
        for (size_t i = 0; i < turners.size(); ++i) turners[i]->transform().localRotation(angle + static_cast<float>(i));
    };
    for (int i = 0; i < 3; ++i) {
        turn();
        renderer.Render(world);
    }
    int particles = 0;
    for (ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) particles += p->particleCount();
    for (auto _ : state) {
        turn();
        renderer.Render(world);
    }
    state.counters["drawn"] = renderer.lastFrame().drawn;
    state.counters["particles"] = particles;
    state.counters["turning"] = static_cast<double>(turners.size());
}

void BM_RenderBenchmarkScene1080x1920(benchmark::State& state) { DrawScene(state, BackendChoice::Software); }
BENCHMARK(BM_RenderBenchmarkScene1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RenderBenchmarkSceneTurning1080x1920(benchmark::State& state) { DrawScene(state, BackendChoice::Software, true); }
BENCHMARK(BM_RenderBenchmarkSceneTurning1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
