// Level budgets: loading a level scene built from the shipped level systems (controller,
// level manager, HUD, touch controls, pause menu and revive panel, camera) with both
// stickmen on flat ground; and one headless frame of it with all systems but drawing,
// with the magnet timer counting and the camera zooming (the controller's busiest frame).
// Then the shipped levels as a player meets them: loading "Level N" and one frame of it
// with the blue stickman walking right (tutorial, exits, pickups, water, crate running).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <memory>

#include <nlohmann/json.hpp>

#include "ShippedGame.h"
#include "level/StickmanManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/LocalServices.h"
#include "platform/sound/SoundSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"

using namespace Engine;

namespace {

const nlohmann::json& LevelScene() {
    static const nlohmann::json scene = nlohmann::json::parse(R"({
      "objects": [
        { "prefab": "LevelSystems",
          "override": { "StickmanLevelManager": { "sceneCharacters": ["/StickmanBlue"] } } },
        { "name": "StickmanBlue", "prefab": "StickmanBlue", "position": [-3, 1] },
        { "name": "StickmanRed", "prefab": "StickmanRed", "position": [-5, 1] },
        { "name": "Ground", "layer": "Platforms", "position": [0, -5],
          "components": [ { "BoxCollider2D": { "size": [24, 10] } } ] }
      ] })");
    return scene;
}

struct Level {
    Level() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        loader.layerByName = [](const std::string& name) { return LayerMask::NameToLayer(name); };
        SceneManager::Install({"Main", "Level 6"}, &loader);
        sound.Init();
        world = std::make_unique<World>();
        world->AddSystem(&input);
        physics = std::make_unique<PhysicsWorld>(*world);
        world->AddSystem(physics.get());
        world->AddSystem(&sound);
        world->AddSystem(&tweens);
        ui = std::make_unique<UISystem>(*world);
        world->AddSystem(ui.get());
    }
    ~Level() {
        world.reset();  // the objects go before the systems they use
        ui.reset();
        SceneManager::Uninstall();
    }
    bool Load() {
        return world->LoadSceneNow("Level 6", 1, [this](World& w, std::string&) {
            loader.BuildScene(w, LevelScene(), "Level 6");
            return true;
        });
    }

    SceneLoader loader{Engine::ComponentRegistry::MainTypes(), STICKDUO_ASSET_DIR};
    InputSystem input{InputBindings::Defaults()};
    SoundSystem sound;
    TweenSystem tweens;
    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<UISystem> ui;
};

void BM_LevelLoad(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        if (!level.Load()) state.SkipWithError("the level did not load");
    }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
    Level level;
    if (!level.Load()) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) level.world->Frame(1.0 / 60.0);
    StickmanManager::Instance()->PickedMagnet(1e6f);
    level.input.Hold("Camera");
    for (auto _ : state) level.world->Frame(1.0 / 60.0);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// The shipped build list and scenes, with the local services the levels' managers use.
struct ShippedLevel : BenchGame::ShippedGame {
    ShippedLevel() : ShippedGame("levels") {}
    bool Load(int number) { return SceneManager::LoadSceneNow("Level " + std::to_string(number)); }
};

void ShippedLevelArgs(benchmark::internal::Benchmark* b) {
    for (const int64_t number : BenchGame::ShippedLevelNumbers()) b->Arg(number);
}

void BM_ShippedLevelLoad(benchmark::State& state) {
    ShippedLevel level;
    for (auto _ : state) {
        if (!level.Load(static_cast<int>(state.range(0)))) state.SkipWithError("the level did not load");
    }
}
BENCHMARK(BM_ShippedLevelLoad)->Apply(ShippedLevelArgs)->Unit(benchmark::kMillisecond);

void BM_ShippedLevelFrame(benchmark::State& state) {
    ShippedLevel level;
    if (!level.Load(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) level.world->Frame(1.0 / 60.0);
    level.input.SetAxis("Horizontal", 1.0f);
    for (int i = 0; i < 20; ++i) level.world->Frame(1.0 / 60.0);
    for (auto _ : state) level.world->Frame(1.0 / 60.0);
}
BENCHMARK(BM_ShippedLevelFrame)->Apply(ShippedLevelArgs)->Unit(benchmark::kMicrosecond);

}  // namespace
