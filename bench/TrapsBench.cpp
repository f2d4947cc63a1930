// What the traps cost in a frame at rest: ten of one trap from its shipped prefab on a
// floor, running their beats with no stickman near (the spikes and jaws moving, the
// arrows flying and growing back, the boulders swaying, the spiders climbing, the heads
// breathing), against the same floor without them. The counter us_per_trap is the
// difference per trap; each must stay within 1 us a frame. Without drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sound/SoundSystem.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace Engine;

constexpr int kTrapsPerStage = 10;

struct TrapBenchCase {
    const char* prefab;
    float y;  // where the prefab's position goes (the ground line, a ceiling ring, ...)
};
const TrapBenchCase kTrapBenchCases[] = {
    {"SpikeTrap", 0.0f}, {"BearTrap", 0.0f}, {"DropTrap", 6.0f},
    {"Spider", 1.6f},    {"DragonHead", 1.0f}, {"ArrowTrap", 1.0f},
};

struct TrapsStage {
    std::unique_ptr<World> owner = std::make_unique<World>();
    World& world = *owner;
    PhysicsWorld physics{world};
    TweenSystem tweens;
    SoundSystem sound;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;

    // `prefab` empty: the floor alone.
    explicit TrapsStage(const std::string& prefab, float y) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        sound.Init();
        world.AddSystem(&physics);
        world.AddSystem(&sound);
        world.AddSystem(&tweens);
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        loader = std::make_unique<SceneLoader>(registry, STICKDUO_ASSET_DIR);
        loader->layerByName = [](const std::string& n) { return LayerMask::NameToLayer(n); };
        SceneManager::Install({}, loader.get());
        nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Floor", "layer": "Platforms", "position": [60, -0.5], "components": [{"BoxCollider2D": {"size": [140, 1]}}]}
        ]})");
        // 12 apart: an arrow is spent before it reaches the next launcher.
        if (!prefab.empty())
            for (int i = 0; i < kTrapsPerStage; ++i)
                scene["objects"].push_back({{"prefab", prefab}, {"position", {12.0f * static_cast<float>(i), y}}});
        loader->BuildScene(world, scene, "scenes/Bench.json");
        world.Commit();
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~TrapsStage() {
        SceneManager::Uninstall();
        owner.reset();  // the objects go before the systems they use
    }
    void Frame() { world.Frame(1.0 / 60.0); }
    // Mean seconds a frame over `frames` frames.
    double Time(int frames) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) Frame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    }
};

void BM_TrapsAtRest(benchmark::State& state) {
    const TrapBenchCase& c = kTrapBenchCases[state.range(0)];
    state.SetLabel(c.prefab);
    double floor = 0.0;
    {
        TrapsStage empty("", 0.0f);
        floor = empty.Time(3000);
    }
    TrapsStage stage(c.prefab, c.y);
    double total = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        stage.Frame();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    if (frames > 0) state.counters["us_per_trap"] = (total / static_cast<double>(frames) - floor) * 1e6 / kTrapsPerStage;
}
BENCHMARK(BM_TrapsAtRest)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
