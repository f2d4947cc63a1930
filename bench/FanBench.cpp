// What fans and their levers cost in a frame when nobody is near them: a floor with ten
// fans (prefab Fan) and ten levers (FanLever) and nothing else, stopped or running,
// against the bare floor. Without drawing: a running fan's share is its air's particles
// and its physics trigger; a stopped one's is its lever's box cast. Divide the
// difference to the bare floor by ten for one fan and its lever.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace Engine;

constexpr int kFans = 10;

enum class FanRow { None, Stopped, Running };

struct FanStage {
    World world;
    PhysicsWorld physics{world};
    TweenSystem tweens;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;

    explicit FanStage(FanRow row) {
        world.AddSystem(&physics);
        world.AddSystem(&tweens);
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        loader = std::make_unique<SceneLoader>(registry, STICKDUO_ASSET_DIR);
        loader->layerByName = [](const std::string& n) { return LayerMask::NameToLayer(n); };
        SceneManager::Install({}, loader.get());
        nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Floor", "layer": "Platforms", "position": [0, -0.5], "components": [{"BoxCollider2D": {"size": [80, 1]}}]}
        ]})");
        for (int i = 0; row != FanRow::None && i < kFans; ++i) {
            std::string fan = "Fan" + std::to_string(i);
            float x = -36.0f + 8.0f * static_cast<float>(i);
            scene["objects"].push_back({{"name", fan}, {"prefab", "Fan"}, {"position", {x, 0.0f}},
                                        {"override", {{"ItemFan", {{"defaultOn", row == FanRow::Running}}}}}});
            scene["objects"].push_back({{"prefab", "FanLever"}, {"position", {x - 3.0f, 0.0f}},
                                        {"override", {{"ToggleFanSwitch", {{"fan", "/" + fan}}}}}});
        }
        loader->BuildScene(world, scene, "scenes/Bench.json");
        world.Commit();
        // Past the air's first seconds, so the particles are as many as they stay.
        for (int i = 0; i < 200; ++i) world.Frame(0.02);
    }
    ~FanStage() {
        SceneManager::Uninstall();
        world.RemoveSystem(&tweens);
        world.RemoveSystem(&physics);
    }
};

void BM_FanFrameBareFloor(benchmark::State& state) {
    FanStage stage(FanRow::None);
    for (auto _ : state) stage.world.Frame(0.02);
}
BENCHMARK(BM_FanFrameBareFloor)->Unit(benchmark::kMicrosecond);

void BM_FanFrameTenStopped(benchmark::State& state) {
    FanStage stage(FanRow::Stopped);
    for (auto _ : state) stage.world.Frame(0.02);
}
BENCHMARK(BM_FanFrameTenStopped)->Unit(benchmark::kMicrosecond);

void BM_FanFrameTenRunning(benchmark::State& state) {
    FanStage stage(FanRow::Running);
    for (auto _ : state) stage.world.Frame(0.02);
}
BENCHMARK(BM_FanFrameTenRunning)->Unit(benchmark::kMicrosecond);

}  // namespace
