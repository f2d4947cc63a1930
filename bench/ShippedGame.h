#pragma once
// The shipped game as the benchmarks run it: the game's systems in the game's frame order
// (local services, input, physics, sound on the dummy driver, tweens, the UI), every
// component registered, and the shipped build list and scenes. The services write their
// files, and the store (when opened) its database, in a folder of this process.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Config.h"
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

namespace BenchGame {

// The numbers of the levels in the shipped build list, in its order: the benchmarks that
// run every shipped level take their arguments from here, so a level joins them by being
// listed.
inline std::vector<int64_t> ShippedLevelNumbers() {
    std::vector<int64_t> out;
    for (const std::string& name : Engine::SceneManager::ReadBuildList(std::string(STICKDUO_ASSET_DIR) + "/build.json"))
        if (const std::optional<int> number = Config::LevelNumberOf(name)) out.push_back(*number);
    return out;
}

struct ShippedGame {
    explicit ShippedGame(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("stickduo-bench-" + name + "-" + std::to_string(::getpid()))) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::filesystem::create_directories(dir);
        loader.layerByName = [](const std::string& layer) { return Engine::LayerMask::NameToLayer(layer); };
        sound.Init();
        world = std::make_unique<Engine::World>();
        Engine::ServiceSettings settings = Engine::ServiceSettings::Load(dir, {}, nullptr);
        settings.adSdkKey = std::string(86, 'k');
        settings.adUnitId = std::string(16, 'a');
        services = std::make_unique<Engine::LocalServices>(settings, 1);
        world->AddSystem(services.get());
        services->Install();
        world->AddSystem(&input);
        physics = std::make_unique<Engine::PhysicsWorld>(*world);
        world->AddSystem(physics.get());
        world->AddSystem(&sound);
        world->AddSystem(&tweens);
        ui = std::make_unique<Engine::UISystem>(*world);
        world->AddSystem(ui.get());
        Engine::SceneManager::Install(
            Engine::SceneManager::ReadBuildList(std::string(STICKDUO_ASSET_DIR) + "/build.json"), &loader);
    }
    ~ShippedGame() {
        world.reset();  // the objects go before the systems they use
        ui.reset();
        Engine::SceneManager::Uninstall();
        services->Uninstall();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0 / 60.0);
    }

    std::filesystem::path dir;
    Engine::SceneLoader loader{Engine::ComponentRegistry::MainTypes(), STICKDUO_ASSET_DIR};
    Engine::InputSystem input{Engine::InputBindings::Defaults()};
    Engine::SoundSystem sound;
    Engine::TweenSystem tweens;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::LocalServices> services;
    std::unique_ptr<Engine::PhysicsWorld> physics;
    std::unique_ptr<Engine::UISystem> ui;
};

}  // namespace BenchGame
