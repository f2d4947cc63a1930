#pragma once
// The ground the level controller's tests stand on: the game's systems in the game's
// frame order (local services, input, physics, sound on the dummy driver, tweens, the
// UI), the store open on a private file, the services' managers on a persistent object,
// and the scenes of tests/fixtures/level loaded through the scene manager with the
// shipped prefabs, as the game loads its levels. Process-wide state (Config's constants,
// the time scale, the swap flag, points of entry, the event bus) is put back afterwards.
//
//   LevelTest::Stage stage;
//   stage.Load("Level 6");
//   stage.Seconds(0.5);
//   stage.Manager()->OpenedGate(0);
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "level/StickmanLevelManager.h"
#include "level/StickmanManager.h"
#include "level/StickmanSwapManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/managers/GameManager.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/sound/SoundSystem.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace LevelTest {

namespace fs = std::filesystem;

// A fixture game, tests/fixtures/<fixture> (its build list, scenes and prefabs), over the
// shipped prefabs, animations and data tables, in a folder of this process made once per
// fixture and removed at exit.
inline const fs::path& FixtureAssets(const std::string& fixture) {
    struct Folder {
        fs::path path;
        explicit Folder(const std::string& name) {
            path = fs::temp_directory_path() / ("stickduo-" + name + "-assets-" + std::to_string(::getpid()));
            fs::remove_all(path);
            // Prefabs, animations and data tables are read from the scene loader's folder.
            for (const char* shipped : {"prefabs", "anim", "data"}) {
                fs::create_directories(path / shipped);
                fs::copy(fs::path(STICKDUO_ASSET_DIR) / shipped, path / shipped, fs::copy_options::recursive);
            }
            fs::copy(fs::path(STICKDUO_TEST_FIXTURES) / name, path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static std::map<std::string, std::unique_ptr<Folder>> folders;
    std::unique_ptr<Folder>& folder = folders[fixture];
    if (!folder) folder = std::make_unique<Folder>(fixture);
    return folder->path;
}

// The level tests' game (tests/fixtures/level).
inline const fs::path& Assets() { return FixtureAssets("level"); }

struct Stage {
    static constexpr double kFrame = 1.0 / 60.0;

    // `adjust` changes the local services' settings (ad outcomes, latencies).
    explicit Stage(const std::function<void(Engine::ServiceSettings&)>& adjust = nullptr) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        EXPECT_TRUE(Engine::PreferenceStore::Shared().Open(dir.Path() / "prefs.db"));
        Engine::SoundManager::SetSettingsDirectory(dir.Path());
        Engine::ServiceSettings settings = ServiceTest::QuickSettings(dir.Path());
        if (adjust) adjust(settings);
        services = std::make_unique<Engine::LocalServices>(settings, 11);
        world = std::make_unique<Engine::World>();
        world->AddSystem(services.get());
        services->Install();
        world->AddSystem(&input);
        physics = std::make_unique<Engine::PhysicsWorld>(*world);
        world->AddSystem(physics.get());
        sound.Init();
        world->AddSystem(&sound);
        world->AddSystem(&tweens);
        ui = std::make_unique<Engine::UISystem>(*world);
        world->AddSystem(ui.get());
        UseGame(Assets());
        world->sceneLoaded.push_back([this](Engine::Scene& scene) { loaded.push_back(scene.name()); });
        AdsManager::showToast.Override([this](const std::string& text) { toasts.push_back(text); });
        // The run's service managers, as the splash leaves them.
        Engine::GameObject* go = world->CreateGameObject("Services");
        go->AddComponent<FirebaseManager>();
        go->AddComponent<AdsManager>();
        world->Commit();
    }
    ~Stage() {
        world.reset();  // the objects go before the systems they use
        ui.reset();
        Engine::SceneManager::Uninstall();
        services->Uninstall();
        Engine::PreferenceStore::Shared().Close();
        Engine::SoundManager::SetSettingsDirectory({});
    }
    Stage(const Stage&) = delete;

    // Loads scenes from the game in `assets` (a FixtureAssets folder) from now on.
    void UseGame(const fs::path& assets) {
        Engine::SceneManager::Uninstall();
        loader = std::make_unique<Engine::SceneLoader>(Engine::ComponentRegistry::MainTypes(), assets);
        loader->layerByName = [](const std::string& name) { return Engine::LayerMask::NameToLayer(name); };
        Engine::SceneManager::Install(Engine::SceneManager::ReadBuildList(assets / "build.json"), loader.get());
    }
    Stage& operator=(const Stage&) = delete;

    // Loads a scene of the fixture at once (as the game's first scene loads) and runs the
    // frame that starts it.
    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow(scene, &error)) << error;
        loaded.push_back(scene);
        Frame();
    }

    void Frame() { world->Frame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames of `dt` (a long wait may take bigger ones) that make `seconds`.
    void Seconds(double seconds, double dt = kFrame) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) world->Frame(dt);
    }
    // Frames until `done` holds, at most `limit` seconds of frames; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double limit = 10.0) {
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // The services are up and a video is loaded.
    bool WaitForVideo() {
        return RunUntil([] { return FirebaseManager::Instance() && FirebaseManager::Instance()->firebaseInitialized &&
                                    AdsManager::Instance() && AdsManager::Instance()->IsRewardAd_Loaded(); });
    }

    const std::string& ActiveScene() const { return world->activeScene().name(); }
    StickmanManager* Manager() const { return StickmanManager::Instance(); }
    StickmanLevelManager* LevelManager() const { return StickmanLevelManager::Instance(); }
    Engine::GameManager* Game() const { return Engine::GameManager::Instance(); }
    Engine::GameObject* Find(const std::string& path, bool includeInactive = true) const {
        return world->FindByPath(path, includeInactive);
    }
    template <typename T>
    T* Get(const std::string& path) const {
        Engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    Engine::Character* Character(const std::string& path) const { return Get<Engine::Character>(path); }
    // Clicks a UI element as a finger would; fails the test when it cannot be clicked.
    // A click by path as the script's `click` makes it: a button just shown is given the
    // rest of its tap guard first (frames of real time), as a player reacting would.
    void Click(const std::string& path) {
        for (int i = 0; i < 60 && ui->TapGuardLeft(path) > 0.0; ++i) Frame();
        std::string error;
        EXPECT_TRUE(ui->Click(path, error)) << error;
    }
    // A finger pressing and lifting at a screen point (pixels, y up, on the 1080 x 1920
    // reference screen), then one frame.
    void Tap(Engine::Vector2 screenPoint) {
        ui->PointerDown(Engine::UISystem::kClickPointer, screenPoint);
        ui->PointerUp(Engine::UISystem::kClickPointer, screenPoint);
        Frame();
    }
    // The analytics events sent so far, in order.
    std::vector<std::string> Analytics() const {
        std::vector<std::string> names;
        for (const auto& r : ServiceTest::ReadJsonLines(dir.Path() / Engine::LocalServices::kAnalyticsFile))
            names.push_back(r["event"]);
        return names;
    }

    Engine::LogCapture log;
    StoreTest::TempDir dir;
    std::unique_ptr<Engine::LocalServices> services;  // outlives the world: components unsubscribe
    Engine::InputSystem input{Engine::InputBindings::Defaults()};
    Engine::SoundSystem sound;
    Engine::TweenSystem tweens;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::PhysicsWorld> physics;
    std::unique_ptr<Engine::UISystem> ui;
    std::unique_ptr<Engine::SceneLoader> loader;
    std::vector<std::string> loaded;  // every scene that became active, in order
    std::vector<std::string> toasts;
};

// Paths of the level systems' parts (the same in every fixture level).
inline constexpr const char* kSystems = "/LevelSystems";
inline constexpr const char* kPauseMenu = "/LevelSystems/PauseMenu";
inline constexpr const char* kRevivePanel = "/LevelSystems/RevivePanel";

}  // namespace LevelTest
