// What the character interactions cost in a frame: the level's two stickmen from the
// shipped prefabs walking on a floor, alone and then with the interactions' prefabs
// around them (two crates, two spikes, two pools, a hidden room) and both magnets on
// with a dozen coins just out of their reach. Without drawing; the difference of the two
// is the interactions' share; the coins alone (magnets off) are measured too, as the
// pickups' own part of it.
#include <benchmark/benchmark.h>

#include <memory>

#include "level/Stickman.h"
#include "level/StickmanMagneticEnabler.h"
#include "level/StickmanMovement.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace Engine;

struct InteractionsStage {
    World world;
    InputSystem input{InputBindings::Defaults()};
    PhysicsWorld physics{world};
    TweenSystem tweens;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    ::Stickman* blue = nullptr;
    int frame = 0;

    // `coinsOnly`: the coins alone, magnets off (the pickups' own share of the frame).
    explicit InteractionsStage(bool interactions, bool coinsOnly = false) {
        world.AddSystem(&input);
        world.AddSystem(&physics);
        world.AddSystem(&tweens);
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        loader = std::make_unique<SceneLoader>(registry, STICKDUO_ASSET_DIR);
        loader->layerByName = [](const std::string& n) { return LayerMask::NameToLayer(n); };
        SceneManager::Install({}, loader.get());
        nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Floor", "layer": "Platforms", "position": [0, -0.5], "components": [{"BoxCollider2D": {"size": [40, 1]}}]},
            {"name": "Left", "layer": "Platforms", "position": [-20.5, 4], "components": [{"BoxCollider2D": {"size": [1, 10]}}]},
            {"name": "Right", "layer": "Platforms", "position": [20.5, 4], "components": [{"BoxCollider2D": {"size": [1, 10]}}]},
            {"name": "Input", "components": [{"InputManager": {}}]},
            {"name": "Swap", "components": [{"StickmanSwapManager": {}}]},
            {"name": "Blue", "prefab": "StickmanBlue", "position": [-2, 1]},
            {"name": "Red", "prefab": "StickmanRed", "position": [2, 1]}
        ]})");
        auto add = [&](const char* prefab, float x, float y) {
            scene["objects"].push_back({{"prefab", prefab}, {"position", {x, y}}});
        };
        if (coinsOnly)
            for (int i = 0; i < 12; ++i) add("Coin", -11.0f + 2.0f * i, 7.5f);
        if (interactions) {
            add("PushBlock", -8.0f, 0.6f);
            add("PushBlock", 8.0f, 0.6f);
            add("Spikes", -14.0f, 0.0f);
            add("Spikes", 14.0f, 0.0f);
            add("Water", -17.0f, 6.0f);  // hanging pools: nobody falls in
            add("Water", 17.0f, 6.0f);
            add("HiddenRoom", 0.0f, 8.0f);
            for (int i = 0; i < 12; ++i) add("Coin", -11.0f + 2.0f * i, 7.5f);
        }
        loader->BuildScene(world, scene, "scenes/Bench.json");
        world.Commit();
        if (GameObject* go = world.Find("Blue")) blue = go->GetComponent<::Stickman>();
        if (interactions)
            for (auto* magnet : world.FindObjectsOfType<StickmanMagneticEnabler>(true)) magnet->enabled(true);
        for (int i = 0; i < 20; ++i) Frame();
    }
    ~InteractionsStage() {
        SceneManager::Uninstall();
        world.RemoveSystem(&tweens);
        world.RemoveSystem(&physics);
        world.RemoveSystem(&input);
    }
    void Frame() {
        if (blue && frame % 60 == 0) {
            auto* walk = blue->FindAbility<StickmanMovement>();
            walk->readInput = false;
            walk->SetHorizontalMove((frame / 60) % 2 == 0 ? 0.6f : -0.6f);
        }
        ++frame;
        world.Frame(0.02);
    }
};

void BM_InteractionsFrameStickmenOnly(benchmark::State& state) {
    InteractionsStage stage(false);
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_InteractionsFrameStickmenOnly)->Unit(benchmark::kMicrosecond);

void BM_InteractionsFrameWithInteractions(benchmark::State& state) {
    InteractionsStage stage(true);
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_InteractionsFrameWithInteractions)->Unit(benchmark::kMicrosecond);

void BM_InteractionsFrameCoinsOnly(benchmark::State& state) {
    InteractionsStage stage(false, true);
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_InteractionsFrameCoinsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
