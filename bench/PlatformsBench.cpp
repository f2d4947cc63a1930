// The platforms at rest: ten of one shipped platform prefab (crumbling ledge, lift,
// spinning arm, hanging deck, seesaw, spring, slingshot) on a ground with nobody on
// them, one headless frame of physics, tweens and their components. BM_PlatformsBaseline
// is the same world with the ground alone: (frame - baseline) / 10 is what one platform
// costs a frame (each at most 1 us). The spinning arm turns and the deck swings even at
// rest, so their figure includes that motion.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sound/SoundSystem.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace Engine;

const char* const kPlatformPrefabs[] = {"BrokenPlatform", "ItemMovingPlatform", "SpinningPlatform", "HangingPlatform",
                                        "Seesaw",         "LoXo",               "ItemSlingShot"};
constexpr int kCopies = 10;

struct PlatformsWorld {
    explicit PlatformsWorld(const char* prefab) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        loader.layerByName = [](const std::string& name) { return LayerMask::NameToLayer(name); };
        sound.Init();
        world = std::make_unique<World>();
        physics = std::make_unique<PhysicsWorld>(*world);
        world->AddSystem(physics.get());
        world->AddSystem(&sound);
        world->AddSystem(&tweens);
        nlohmann::json objects = nlohmann::json::array();
        objects.push_back(nlohmann::json::parse(R"({ "name": "Ground", "layer": "Platforms", "position": [30, -5],
              "components": [ { "BoxCollider2D": { "size": [80, 10] } } ] })"));
        for (int i = 0; prefab && i < kCopies; ++i)
            objects.push_back({{"name", std::string(prefab) + " " + std::to_string(i)}, {"prefab", prefab},
                               {"position", {8.0f * static_cast<float>(i), 3.0f}}});
        ok = world->LoadSceneNow("Platforms", 1, [&](World& w, std::string&) {
            loader.BuildScene(w, {{"objects", objects}}, "Platforms");
            return true;
        });
        for (int i = 0; i < 120; ++i) world->Frame(1.0 / 60.0);  // settled: empty seesaws on their limits
    }
    ~PlatformsWorld() { world.reset(); }

    SceneLoader loader{ComponentRegistry::MainTypes(), STICKDUO_ASSET_DIR};
    SoundSystem sound;
    TweenSystem tweens;
    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsWorld> physics;
    bool ok = false;
};

void BM_PlatformsAtRest(benchmark::State& state) {
    const char* prefab = kPlatformPrefabs[state.range(0)];
    state.SetLabel(prefab);
    PlatformsWorld stage(prefab);
    if (!stage.ok) {
        state.SkipWithError("the prefab did not load");
        return;
    }
    for (auto _ : state) stage.world->Frame(1.0 / 60.0);
}
BENCHMARK(BM_PlatformsAtRest)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_PlatformsBaseline(benchmark::State& state) {
    PlatformsWorld stage(nullptr);
    for (auto _ : state) stage.world->Frame(1.0 / 60.0);
}
BENCHMARK(BM_PlatformsBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
