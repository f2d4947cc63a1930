// Reward effect costs per frame: the coin burst's pull over a full buffer of 1,000 live
// particles (read, move toward the counter, write back), alone and with the frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "home/ParticleGold.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"

using namespace Engine;

namespace {

struct Pull1000 {
    World world;
    ParticleGold* fx = nullptr;

    Pull1000() {
        GameObject* go = world.CreateGameObject("CoinFX");
        auto* particles = go->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->maxParticles = ParticleGold::kBufferSize;
        particles->simulationSpace = SimulationSpace::World;
        particles->rateOverTime = 0.0f;
        GameObject* target = world.CreateGameObject("Counter");
        target->transform().position({1.0e6f, 1.0e6f});  // never reached: every particle moves each frame
        fx = go->AddComponent<ParticleGold>();
        fx->system = particles;
        fx->transformTarget = target;
        world.Commit();
        std::vector<Particle> ps(ParticleGold::kBufferSize);
        for (size_t i = 0; i < ps.size(); ++i) {
            ps[i].position = {static_cast<float>(i % 40) * 0.1f, static_cast<float>(i / 40) * 0.1f, 0.0f};
            ps[i].startLifetime = ps[i].remainingLifetime = 1.0e9f;
        }
        particles->SetParticles(ps, static_cast<int>(ps.size()));
        for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);  // past the spread: pulling
    }
};

}  // namespace

// ParticleGold::Update alone, as the frame calls it.
static void BM_ParticleGoldPull1000(benchmark::State& state) {
    Pull1000 scene;
    for (auto _ : state) scene.fx->Update();
    state.SetItemsProcessed(state.iterations() * ParticleGold::kBufferSize);
}
BENCHMARK(BM_ParticleGoldPull1000)->Unit(benchmark::kMicrosecond);

// A whole frame: the pull, then the particle system's own step.
static void BM_ParticleGoldFrame1000(benchmark::State& state) {
    Pull1000 scene;
    for (auto _ : state) scene.world.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * ParticleGold::kBufferSize);
}
BENCHMARK(BM_ParticleGoldFrame1000)->Unit(benchmark::kMicrosecond);
