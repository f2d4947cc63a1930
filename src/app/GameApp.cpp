#include "app/GameApp.h"

#include <cstdlib>
#include <iostream>

#include "app/ComponentCatalog.h"
#include "app/DataDirectory.h"
#include "core/Config.h"
#include "platform/automation/AutomationRunner.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/SceneChecker.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/LayerMask.h"
#include "platform/store/PreferenceStore.h"

using Engine::Log;

GameApp::GameApp(CommandLine options) : mOptions(std::move(options)), mRegistry(Engine::ComponentRegistry::Shared()) {}

GameApp::~GameApp() { Shutdown(); }

bool GameApp::Init(std::string& error) {
    if (mOptions.headless) {
        // Headless runs never open a window or an audio device.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    mDataDir = DataDirectory::Resolve(mOptions.dataDir);
    mAssetDir = DataDirectory::ResolveAssets(mOptions.assets);
    std::error_code ec;
    std::filesystem::create_directories(mDataDir, ec);
    if (!mOptions.checkScenes) Log::OpenFile(mDataDir / "stickduo.log");

    if (mOptions.seed) {
        Engine::Random::InitState(*mOptions.seed);
        Config::SeedSharedGenerator(*mOptions.seed);
    }

    static bool registered = false;
    if (!registered) {
        RegisterAllComponents(mRegistry);
        registered = true;
    }
    mLoader = std::make_unique<Engine::SceneLoader>(mRegistry, mAssetDir);
    mLoader->layerByName = [](const std::string& name) { return Engine::LayerMask::NameToLayer(name); };
    std::vector<std::string> buildList;
    try {
        buildList = Engine::SceneManager::ReadBuildList(mAssetDir / "build.json");
    } catch (const Engine::DataError& e) {
        error = std::string("cannot read the build list: ") + e.what();
        return false;
    }
    Engine::SceneManager::Install(buildList, mLoader.get());
    if (mOptions.checkScenes) return true;

    Engine::PreferenceStore::Shared().Open(mDataDir / "prefs.db");
    mWorld = std::make_unique<Engine::World>();
    // Systems in frame order: input first, physics in the fixed steps, then sound
    // (positional volumes follow the frame).
    mInput = std::make_unique<Engine::InputSystem>();
    if (!mOptions.headless) mInput->InitGamepads();  // headless runs take scripted input only
    mWorld->AddSystem(mInput.get());
    mPhysics = std::make_unique<Engine::PhysicsWorld>(*mWorld);
    mWorld->AddSystem(mPhysics.get());
    mSound = std::make_unique<Engine::SoundSystem>();
    mSound->Init();
    mWorld->AddSystem(mSound.get());
    // A level that fails to load never strands the player: they go back to the home
    // scene (or the first scene when that one is the broken one).
    mWorld->sceneLoadFailed.push_back([](const std::string& name, const std::string&) {
        const std::string home = Engine::SceneManager::GetBuildIndex("Main") >= 0 ? "Main" : Engine::SceneManager::BuildList().front();
        if (name != home && Engine::SceneManager::GetActiveSceneName() != home) Engine::SceneManager::LoadScene(home);
    });
    mInitialised = true;
    Log::Debug("data directory: " + mDataDir.string());
    return true;
}

void GameApp::Shutdown() {
    if (!mInitialised) return;
    mInitialised = false;
    if (mWorld) mWorld->SendApplicationQuit();
    Engine::PreferenceStore::Shared().Close();
    if (mWorld) {
        mWorld->RemoveSystem(mInput.get());
        mWorld->RemoveSystem(mSound.get());
        mWorld->RemoveSystem(mPhysics.get());
    }
    // Bodies belong to objects: the world (and its colliders) goes before the physics.
    mWorld.reset();
    mPhysics.reset();
    mSound.reset();
    mInput.reset();
    Engine::SceneManager::Uninstall();
    Log::CloseFile();
}

void GameApp::StepFrame() { mWorld->Frame(kHeadlessFrame); }

void GameApp::ApplicationPause(bool paused) {
    mWorld->SendApplicationPause(paused);
    // A phone may kill a backgrounded game without warning: make the progress durable.
    if (paused) Engine::PreferenceStore::Shared().Flush();
}

bool GameApp::Input(const std::string& verb, const std::vector<std::string>& args, std::string& error) {
    if (verb == "axis") {
        if (args.size() != 2) return error = "expected: axis ACTION VALUE", false;
        float value = 0;
        try {
            value = std::stof(args[1]);
        } catch (...) {
            return error = "'" + args[1] + "' is not a number", false;
        }
        if (value < -1.0f || value > 1.0f) return error = "an axis goes from -1 to 1", false;
        mInput->SetAxis(args[0], value);
        return true;
    }
    if (args.size() != 1) return error = "expected: " + verb + " ACTION", false;
    // "Jump", or "Player2_Jump" for one player's action.
    std::string action = args[0];
    if (auto u = action.find('_'); u != std::string::npos && mInput->bindings().PlayerIndex(action.substr(0, u)) >= 0)
        action = action.substr(u + 1);
    if (mInput->bindings().ActionIndex(action) < 0) return error = "unknown action '" + args[0] + "'", false;
    if (verb == "hold") mInput->Hold(args[0]);
    else if (verb == "release") mInput->Release(args[0]);
    else mInput->Press(args[0]);
    return true;
}

int GameApp::CheckScenes() {
    int failures = 0;
    auto results = Engine::SceneChecker::CheckAll(*mLoader, Engine::SceneManager::BuildList());
    for (const auto& r : results) {
        if (r.ok) {
            std::cout << "ok    " << r.scene << " (" << r.objects << " objects)\n";
        } else {
            std::cout << "FAIL  " << r.scene << ": " << r.error << "\n";
            ++failures;
        }
    }
    std::cout << results.size() - static_cast<size_t>(failures) << " passed, " << failures << " failed\n";
    return failures == 0 ? 0 : 1;
}

int GameApp::RunHeadless() {
    std::string first = mOptions.scene.empty() ? Engine::SceneManager::BuildList().front() : mOptions.scene;
    std::string error;
    if (!Engine::SceneManager::LoadSceneNow(first, &error)) {
        std::cerr << "cannot start in scene \"" << first << "\": " << error << "\n";
        return 1;
    }
    if (!mOptions.script.empty()) {
        auto script = Engine::AutomationScript::Load(mOptions.script, error);
        if (!script) {
            std::cerr << error << "\n";
            return 1;
        }
        Engine::AutomationRunner runner(*this, std::cout);
        std::string failure;
        if (!runner.Run(*script, failure)) {
            std::cerr << "script failed: " << failure << "\n";
            return 1;
        }
        if (mOptions.frames)
            for (int i = 0; i < *mOptions.frames; ++i) StepFrame();
        std::cout << "script passed: " << script->commands().size() << " commands\n";
        return 0;
    }
    int frames = mOptions.frames.value_or(kDefaultHeadlessFrames);
    for (int i = 0; i < frames; ++i) StepFrame();
    std::cout << "ran " << frames << " frames; scene \"" << Engine::SceneManager::GetActiveSceneName() << "\"\n";
    return 0;
}

int GameApp::RunWindowed() {
    std::cerr << "This build has no window yet: run the game headless, for example\n"
                 "  stickduo --headless --frames 600\n";
    return 2;
}

int GameApp::Run() {
    if (!mOptions.error.empty()) {
        std::cerr << mOptions.error << "\n" << CommandLine::Usage();
        return 2;
    }
    if (mOptions.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    std::string error;
    if (!Init(error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (mOptions.checkScenes) return CheckScenes();
    int code = mOptions.headless ? RunHeadless() : RunWindowed();
    Shutdown();
    return code;
}
