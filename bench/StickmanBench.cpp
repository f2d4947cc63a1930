// The level's two stickmen from the shipped prefabs (controller, abilities, animator and
// skeleton) on a ledge between two walls, without drawing: Blue walks back and forth
// and jumps, Red stands; every 1.5 s control swaps. The stage without the stickmen is
// measured too: the difference is what the two stickmen cost in a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "level/Stickman.h"
#include "level/StickmanMovement.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/character/CharacterJump.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace Engine;

// Sets up the stage through the same loader path as the game and steps it at a fixed rate. The
// constructor registers the systems, installs the loader, builds the scene and runs some untimed
// frames, so the benchmark loops time Frame alone. Frame scripts Blue when he exists and then
// steps the world; with no stickmen it only steps it. The destructor undoes the registration
// before the members go.
struct StickmanStage {
    World world;
    InputSystem input{InputBindings::Defaults()};
    PhysicsWorld physics{world};
    TweenSystem tweens;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    ::Stickman* blue = nullptr;
    // Counts from construction, so it stands at 20 when timing starts; the whole script in Frame
    // hangs on it.
    int frame = 0;

    explicit StickmanStage(bool stickmen) {
        world.AddSystem(&input);
        world.AddSystem(&physics);
        world.AddSystem(&tweens);
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        loader = std::make_unique<SceneLoader>(registry, STICKDUO_ASSET_DIR);
        loader->layerByName = [](const std::string& n) { return LayerMask::NameToLayer(n); };
        SceneManager::Install({}, loader.get());
        nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Ledge", "layer": "Platforms", "position": [0, -0.5], "components": [{"BoxCollider2D": {"size": [12, 1]}}]},
            {"name": "Left", "layer": "Platforms", "position": [-6.5, 4], "components": [{"BoxCollider2D": {"size": [1, 10]}}]},
            {"name": "Right", "layer": "Platforms", "position": [6.5, 4], "components": [{"BoxCollider2D": {"size": [1, 10]}}]},
            {"name": "Input", "components": [{"InputManager": {}}]},
            {"name": "Swap", "components": [{"StickmanSwapManager": {}}]}
        ]})");
        // Added to the parsed scene before BuildScene, so both variants share the same ledge,
        // walls, input and swap objects.
        if (stickmen) {
            scene["objects"].push_back({{"name", "Blue"}, {"prefab", "StickmanBlue"}, {"position", {-2, 1}}});
            scene["objects"].push_back({{"name", "Red"}, {"prefab", "StickmanRed"}, {"position", {2, 1}}});
        }
        loader->BuildScene(world, scene, "scenes/Bench.json");
        world.Commit();
        // In the empty stage nothing is found, blue stays null and Frame skips the script.
        if (GameObject* go = world.Find("Blue")) blue = go->GetComponent<::Stickman>();
        // 20 steps of 0.02 s are 0.4 s of untimed play. Frame 0 already starts the walk, a jump
        // and a swap.
        for (int i = 0; i < 20; ++i) Frame();
    }
    // This body runs while every member is still alive, so the loader is uninstalled and the
    // systems are removed before they are destroyed. Members then go in reverse order, with world
    // last because it is declared first.
    ~StickmanStage() {
        SceneManager::Uninstall();
        world.RemoveSystem(&tweens);
        world.RemoveSystem(&physics);
        world.RemoveSystem(&input);
    }
    void Frame() {
        if (blue) {
            auto* walk = blue->FindAbility<StickmanMovement>();
            walk->readInput = false;
            // The direction is given only at a turn, every 60 frames or 1.2 s: frames 0 to 59 go
            // right, 60 to 119 left, and 120 turns right again.
            if (frame % 60 == 0) walk->SetHorizontalMove((frame / 60) % 2 == 0 ? 1.0f : -1.0f);
            // Every 0.7 s. Jumps and turns fall on the same frame only every 420 frames, so jumps
            // start at varied points of the walk.
            if (frame % 35 == 0) blue->FindAbility<CharacterJump>()->JumpStart();
            if (frame % 75 == 0) input.Press("Swap");
        }
        ++frame;
        // A fixed step, whatever a real frame takes, so the script plays out the same on a slow or
        // a fast machine.
        world.Frame(0.02);
    }
};

void BM_StickmanFrameTwoStickmen(benchmark::State& state) {
    StickmanStage stage(true);
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_StickmanFrameTwoStickmen)->Unit(benchmark::kMicrosecond);

void BM_StickmanFrameNoStickmen(benchmark::State& state) {
    StickmanStage stage(false);
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_StickmanFrameNoStickmen)->Unit(benchmark::kMicrosecond);

}  // namespace
