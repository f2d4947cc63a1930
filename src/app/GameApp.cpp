#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/DataDirectory.h"
#include "core/Config.h"
#include "core/ControlSettings.h"
#include "level/GhostRecorder.h"
#include "home/MainPanel.h"
#include "home/SkinCatalogue.h"
#include "home/SpinTable.h"
#include "platform/automation/AutomationRunner.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/SceneChecker.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePacer.h"
#include "platform/services/AdVideoScreen.h"
#include "platform/services/ServiceCommands.h"
#include "platform/services/ServiceSettings.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/store/PreferenceStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/WebHost.h"
#endif

using Engine::Log;

namespace {

// Taken when the program's statics are made, before main: the start of the start-up
// timeline the log reports.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
}

std::string Milliseconds(double ms) { return std::to_string(static_cast<int>(ms + 0.5)) + " ms"; }

// The signal that asked the game to end (SIGTERM, SIGINT), 0 while none has.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int signal) { gStopSignal = signal; }

// SIGTERM and SIGINT end the game between frames, so the store is flushed on the way
// out; a second one ends it at once (SA_RESETHAND), for a game that no longer answers.
// The previous handlers come back when the run ends.
class StopSignals {
public:
    StopSignals() {
        gStopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(SIGTERM, &action, &mOldTerm);
        sigaction(SIGINT, &action, &mOldInt);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &mOldTerm, nullptr);
        sigaction(SIGINT, &mOldInt, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction mOldTerm {};
    struct sigaction mOldInt {};
};

}  // namespace

bool GameApp::StopRequested() const { return gStopSignal != 0; }

GameApp::GameApp(CommandLine options, const Engine::SampleTable* samples)
    : mOptions(std::move(options)), mSamples(samples), mRegistry(Engine::ComponentRegistry::Shared()) {}

void GameApp::RegisterSampleTypes() {
    // Once per process: the registry is shared by every GameApp of the process.
    static bool registered = false;
    if (registered || !mSamples || !mSamples->components) return;
    mRegistry.AddCatalogue(*mSamples->components);
    registered = true;
}

std::string GameApp::Usage() const {
    return CommandLine::Usage(mSamples ? mSamples->Names() : std::vector<std::string>{});
}

// Covers the ways out of Run that return before its own Shutdown call.
GameApp::~GameApp() { Shutdown(); }

bool GameApp::Init(std::string& error) {
    if (mOptions.headless) {
        // Headless runs never open a window or an audio device.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // The game answers SIGTERM and SIGINT itself (StopSignals); SDL's own handlers would
    // turn them into a quit event that a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
        mRegistry.AddCatalogue(Engine::ComponentCatalogue::Main());
        registered = true;
    }
    // A game of its own (--assets: the tests' fixture game, tools) may place the samples'
    // types, as its sandbox's input walker does; the shipped game's scenes cannot.
    if (!mOptions.assets.empty()) RegisterSampleTypes();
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
#ifdef __EMSCRIPTEN__
    Engine::PreferenceStore::Shared().SetFileWrittenListener(WebHost::PersistDataFiles);
#endif
    mWorld = std::make_unique<Engine::World>();
    // Systems in frame order: the services' queue and input first, physics in the fixed
    // steps, sound and tweens late (after LateUpdate), drawing last.
    mServices = std::make_unique<Engine::LocalServices>(Engine::ServiceSettings::Load(mDataDir, mOptions.remoteConfig));
    mWorld->AddSystem(mServices.get());
    mServices->Install();
    mInput = std::make_unique<Engine::InputSystem>();
    ControlSettings::ApplyStored(*mInput);  // the player's own keys over the shipped ones
    // Headless runs take scripted input only; a window opens the pads once its first frame
    // is on screen (RunWindowed), as the splash needs none.
    mWorld->AddSystem(mInput.get());
    mPhysics = std::make_unique<Engine::PhysicsWorld>(*mWorld);
    mWorld->AddSystem(mPhysics.get());
    mSound = std::make_unique<Engine::SoundSystem>();
    // A window opens the audio device once its first frame is on screen (RunWindowed):
    // the splash plays nothing, and probing a machine without audio takes a tenth of a
    // second.
    Engine::SoundSettings soundSettings;
    soundSettings.openDevice = mOptions.headless;
    mSound->Init(soundSettings);
    mWorld->AddSystem(mSound.get());
    mTweens = std::make_unique<Engine::TweenSystem>();
    mWorld->AddSystem(mTweens.get());
    if (!mOptions.headless) {
        Engine::DisplaySettings ds;
        ds.title = "Stick Duo";
#ifdef __EMSCRIPTEN__
        // The canvas fills the page (a phone's screen); SDL follows the page's later
        // resizes and rotations itself, since the window is resizable.
        WebHost::PageSize(ds.width, ds.height);
#endif
        ds.backend = mOptions.renderer == "software" ? Engine::BackendChoice::Software
                     : mOptions.renderer == "gpu"    ? Engine::BackendChoice::Gpu
                                                     : Engine::BackendChoice::Auto;
        std::string why;
        mDisplay = Engine::Display::Create(ds, &why);
        if (!mDisplay || mDisplay->isOffscreen()) {
            error = "No display found, so the game cannot open a window here" + (why.empty() ? std::string() : " (" + why + ")") +
                    ". Run it headless instead:\n  stickduo --headless --frames 600\n  stickduo --headless --script FILE";
            return false;
        }
        mWindowMs = MillisecondsSinceStart();
        // Vector sprites are rasterised for this screen (the stage and the canvas are
        // fitted to it from the 1080 x 1920 reference): at about the size they are
        // drawn, so a small window neither rasterises nor shrinks pictures four times
        // its size, which was a third of the time to the first frame.
        Engine::SpriteLibrary::Default().density(
            std::min(static_cast<float>(mDisplay->pixelWidth()) / 1080.0f, static_cast<float>(mDisplay->pixelHeight()) / 1920.0f));
        mRenderer = std::make_unique<Engine::Renderer>(*mDisplay);
        mRenderer->AddOverlay([this](Engine::DrawContext& ctx) { DrawPhysicsDebug(ctx); }, 1000);
        mWorld->AddSystem(mRenderer.get());
        mInput->screenSize(mDisplay->pixelWidth(), mDisplay->pixelHeight());
    }
    // The canvas takes pointers after input has read them and draws over the stage.
    mUi = std::make_unique<Engine::UISystem>(*mWorld, mRenderer.get());
    if (mDisplay) mUi->screenSize(mDisplay->pixelWidth(), mDisplay->pixelHeight());
    mWorld->AddSystem(mUi.get());
    // The ad service's "video" is a screen of its own over everything, as long as the
    // services run.
    Engine::AdVideoScreen::Create(*mWorld);
    // A level that fails to load never strands the player: they go home (the home scene,
    // else the first one), fresh even when they were there already, since the screen
    // that asked for the level may have covered itself. When home is the broken one, the
    // scene that asked stays and uncovers itself (LevelManager::ResumeIfStillHere).
    mWorld->sceneLoadFailed.push_back([](const std::string& name, const std::string&) {
        const std::string home = Engine::SceneManager::GetBuildIndex("Main") >= 0 ? "Main" : Engine::SceneManager::BuildList().front();
        if (name != home) Engine::SceneManager::LoadScene(home);
    });
    mInitialised = true;
    Log::Debug("data directory: " + mDataDir.string());
    return true;
}

// May be called twice, and is: once by Run and again by the destructor. The flag is cleared first,
// so the second call returns at once.
void GameApp::Shutdown() {
    if (!mInitialised) return;
    mInitialised = false;
    // Quit handlers run while the preference store is still open. Objects are destroyed after it
    // closes, so final saving belongs in the quit handlers, not in OnDestroy.
    if (mWorld) mWorld->SendApplicationQuit();
    Engine::PreferenceStore::Shared().Close();
    // The scene's objects go first (their OnDestroy still reaches the systems), then the
    // systems, in reverse order of making.
    mWorld.reset();
    mUi.reset();  // removes its overlay from the renderer
    // The renderer was built on the display, so it has to go before it.
    mRenderer.reset();
    mDisplay.reset();
    mTweens.reset();
    mSound.reset();
    mPhysics.reset();
    mInput.reset();
    if (mServices) mServices->Uninstall();
    mServices.reset();
    Engine::SceneManager::Uninstall();
    Log::CloseFile();
}

void GameApp::Frame(double realSeconds) {
    // Set before the world's frame runs, so sound is heard from where the camera stood at the end
    // of the previous frame. With no main camera the listener stays where it was.
    if (Engine::Camera* cam = Engine::Camera::main()) mSound->listenerPosition(cam->transform().position());
    mWorld->Frame(realSeconds);
}

// Uses a constant step instead of the clock, so game time in a headless run does not depend on the
// speed of the machine.
void GameApp::StepFrame() { Frame(kHeadlessFrame); }

void GameApp::ApplicationPause(bool paused) {
    // A phone reports going away twice (will / did enter the background), a desktop may
    // minimise a hidden window: one change is one call.
    if (paused == mInBackground) return;
    mInBackground = paused;
    if (mSound) mSound->paused(mInBackground || mUnfocused);
    mWorld->SendApplicationPause(paused);
    // A phone may kill a backgrounded game without warning: make the progress durable.
    if (paused) Engine::PreferenceStore::Shared().Flush();
}

void GameApp::ApplicationFocus(bool focused) {
    if (focused == !mUnfocused) return;
    mUnfocused = !focused;
    if (mSound) mSound->paused(mInBackground || mUnfocused);
    mWorld->SendApplicationFocus(focused);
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
    if (verb == "key") {
        // A real key going down and up, as the window reports it: what a keyboard player
        // does, so the on-screen controls and the tutorials react as they would to one.
        if (args.size() != 1) return error = "expected: key NAME (an SDL key name: Space, Right, Tab, F11)", false;
        const SDL_Scancode code = SDL_GetScancodeFromName(args[0].c_str());
        if (code == SDL_SCANCODE_UNKNOWN) return error = "unknown key '" + args[0] + "'", false;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = code;
        mInput->HandleEvent(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        mInput->HandleEvent(e);
        return true;
    }
    if (args.size() != 1) return error = "expected: " + verb + " ACTION", false;
    // "Jump", or "Player2_Jump" for one player's action.
    std::string action = args[0];
    if (auto u = action.find('_'); u != std::string::npos && mInput->activeBindings().PlayerIndex(action.substr(0, u)) >= 0)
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
    // The data files no scene names directly; a scene's own data tables were read with it.
    int checked = static_cast<int>(results.size());
    auto report = [&](const std::string& label, const std::string& fault) {
        ++checked;
        if (fault.empty()) {
            std::cout << "ok    " << label << "\n";
        } else {
            std::cout << "FAIL  " << label << ": " << fault << "\n";
            ++failures;
        }
    };
    std::error_code ec;
    std::vector<std::filesystem::path> tables;
    for (const auto& entry : std::filesystem::directory_iterator(mAssetDir / "data", ec))
        if (entry.path().extension() == ".json") tables.push_back(entry.path());
    std::sort(tables.begin(), tables.end());
    for (const auto& table : tables) {
        const std::string label = "data/" + table.filename().string();
        std::string fault;
        try {
            const std::string text = Engine::DataFile::ReadText(table, label);
            Engine::DataFile::Parse(text, label);
            if (table.filename() == "skins.json") SkinCatalogue::Read(text, MainPanel::kSkinCount, fault);
            if (table.filename() == "spin_items.json") SpinTable::ParseItems(text, label, fault);
            if (table.filename() == "spin_milestones.json") SpinTable::ParseMileStones(text, label, fault);
        } catch (const Engine::DataError& e) {
            fault = e.what();
        }
        report(label, fault);
    }
    if (std::filesystem::exists(mAssetDir / "input.json", ec)) {
        std::string fault;
        try {
            Engine::InputBindings::FromFile(mAssetDir / "input.json");
        } catch (const Engine::DataError& e) {
            fault = e.what();
        }
        report("input.json", fault);
    }
    std::cout << checked - failures << " passed, " << failures << " failed\n";
    return failures == 0 ? 0 : 1;
}

bool GameApp::LoadFirstScene() {
    std::string error;
    if (!mOptions.sample.empty()) {
        // The engine's samples are built in code, one per module.
        const std::string& name = mOptions.sample;
        const Engine::SampleEntry* sample = mSamples ? mSamples->Find(name) : nullptr;
        if (!sample) {
            std::cerr << "unknown sample '" << name << "'\n" << Usage();
            return false;
        }
        RegisterSampleTypes();
        auto build = sample->build;
        mWorld->LoadSceneNow("Sample " + name, -1, [build](Engine::World& w, std::string&) {
            build(w);
            if (!w.FindObjectOfType<Engine::Camera>(true)) {
                // Samples without their own camera are seen through a default stage camera.
                Engine::GameObject* cam = w.CreateGameObject("Sample Camera");
                cam->transform().position({0, 2, -10});
                cam->AddComponent<Engine::Camera>();
            }
            return true;
        });
        if (sample->physicsDebugDraw) mPhysics->debugDraw = true;
        return true;
    }
    std::string first = mOptions.scene.empty() ? Engine::SceneManager::BuildList().front() : mOptions.scene;
    // A game of its own (--assets, the start-up tests) may name a start scene it does not
    // carry: the shipped scene of that name is used, so it starts in the real "Splash"
    // without a copy of it. Later loads come from its own scenes.
    const std::filesystem::path shipped = STICKDUO_ASSET_DIR;
    const std::string file = first + ".json";
    std::error_code ec;
    std::unique_ptr<Engine::SceneLoader> shippedLoader;
    if (Engine::SceneManager::GetBuildIndex(first) >= 0 && !std::filesystem::exists(mAssetDir / "scenes" / file, ec) &&
        std::filesystem::exists(shipped / "scenes" / file, ec)) {
        shippedLoader = std::make_unique<Engine::SceneLoader>(mRegistry, shipped);
        shippedLoader->layerByName = mLoader->layerByName;
        Engine::SceneManager::Install(Engine::SceneManager::BuildList(), shippedLoader.get());
    }
    const bool loaded = Engine::SceneManager::LoadSceneNow(first, &error);
    if (shippedLoader) Engine::SceneManager::Install(Engine::SceneManager::BuildList(), mLoader.get());
    if (!loaded) {
        std::cerr << "cannot start in scene \"" << first << "\": " << error << "\n";
        return false;
    }
    if (!mOptions.recordGhost.empty()) {
        // Kept across loads, so it sees the level whichever scene the run starts in.
        Engine::GameObject* holder = mWorld->CreateGameObject("GhostRecorder");
        holder->AddComponent<GhostRecorder>()->file = mOptions.recordGhost;
        mWorld->DontDestroyOnLoad(holder);
    }
    return true;
}

int GameApp::RunHeadless() {
    if (!LoadFirstScene()) return 1;
    std::string error;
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
            for (int i = 0; i < *mOptions.frames && !StopRequested(); ++i) StepFrame();
        std::cout << "script passed: " << script->commands().size() << " commands\n";
        return 0;
    }
    int frames = mOptions.frames.value_or(kDefaultHeadlessFrames);
    for (int i = 0; i < frames && !StopRequested(); ++i) StepFrame();
    if (StopRequested()) return 1;
    std::cout << "ran " << frames << " frames; scene \"" << Engine::SceneManager::GetActiveSceneName() << "\"\n";
    return 0;
}

bool GameApp::RunScriptText(const std::string& text, std::string& output, std::string& failure) {
    auto script = Engine::AutomationScript::Parse(text, "script", failure);
    if (!script) return false;
    std::ostringstream out;
    Engine::AutomationRunner runner(*this, out);
    const bool passed = runner.Run(*script, failure);
    output = out.str();
    return passed;
}

bool GameApp::TapPoint(const std::string& path, float& x, float& y, std::string& error) {
    Engine::Vector2 point;
    if (!mUi->CanClick(path, false, error, &point)) return false;
    // The canvas counts y from the bottom; the window's pixels count it from the top.
    x = point.x;
    y = static_cast<float>(mDisplay ? mDisplay->pixelHeight() : mShotHeight) - point.y;
    return true;
}

bool GameApp::Screenshot(const std::string& file, std::string& error) {
    if (mRenderer) {
        // A window: the frame just drawn.
        return mRenderer->SaveScreenshot(file, &error);
    }
    // Headless: draw the current state once, offscreen at the reference resolution.
    auto display = Engine::Display::CreateOffscreen(mShotWidth, mShotHeight);
    if (!display) return error = "cannot make an offscreen surface", false;
    Engine::Renderer renderer(*display);
    renderer.AddOverlay([this](Engine::DrawContext& ctx) { mUi->Draw(ctx); }, 0);
    renderer.AddOverlay([this](Engine::DrawContext& ctx) { DrawPhysicsDebug(ctx); }, 1000);
    renderer.Render(*mWorld);
    return renderer.SaveScreenshot(file, &error);
}

bool GameApp::Click(const std::string& path, std::string& error) { return mUi->Click(path, error); }

double GameApp::TapGuardLeft(const std::string& path) { return mUi->TapGuardLeft(path); }

bool GameApp::Clickable(const std::string& path, std::string& error) { return mUi->CanClick(path, true, error); }

bool GameApp::ScreenSize(int width, int height, std::string& error) {
    if (mRenderer) return error = "a window keeps its own size", false;
    mShotWidth = width;
    mShotHeight = height;
    mUi->screenSize(width, height);
    mInput->screenSize(width, height);
    return true;
}

bool GameApp::Service(const std::vector<std::string>& args, std::string& error) {
    return Engine::ServiceCommands::Run(*mServices, args, error);
}

// Draws nothing while debugDraw is off or when there is no main camera to map world points to
// pixels.
void GameApp::DrawPhysicsDebug(Engine::DrawContext& ctx) {
    if (!mPhysics->debugDraw) return;
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return;
    std::vector<Engine::PhysicsDebugLine> lines;
    mPhysics->CollectDebugLines(lines);
    // Each line as a 2-pixel quad of untextured triangles in pixel space.
    std::vector<Engine::RenderVertex> vertices;
    std::vector<int> indices;
    for (const auto& l : lines) {
        Engine::Vector2 a = cam->WorldToPixel(l.from), b = cam->WorldToPixel(l.to);
        Engine::Vector2 d = (b - a).Normalized();
        // The unit vector at right angles to the line, one pixel to each side. From (10,5) to
        // (20,5), d is (1,0) and n is (0,1), giving the corners (10,6), (20,6), (20,4) and (10,4).
        Engine::Vector2 n{-d.y, d.x};
        // Each line adds four vertices, so indices count from the current size: the second line
        // starts at 4 and uses 4, 5, 6 and 4, 6, 7.
        int base = static_cast<int>(vertices.size());
        for (Engine::Vector2 p : {a + n, b + n, b - n, a - n}) vertices.push_back({p, {0, 0}, l.color});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    // All lines go out in a single call, which is skipped when there are none.
    if (!vertices.empty()) ctx.DrawTrianglesWorld(nullptr, vertices, indices);
}

bool GameApp::PumpEvents() {
    // Going out of sight counts by what this frame's events add up to: a window being
    // made (or switched to full screen) reports hidden and shown again at once, which
    // must not pause a level that was never out of sight.
    bool background = mInBackground, focused = !mUnfocused;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: background = true; break;
            case SDL_APP_DIDENTERFOREGROUND: background = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: background = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: background = false; break;
                    // What the window showed is gone (it was covered, or remade): the next
                    // frame is shown whole even when nothing in it moved.
                    case SDL_WINDOWEVENT_EXPOSED: mDisplay->Invalidate(); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_F11) mDisplay->ToggleFullscreen();
                if (e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_F3) mPhysics->debugDraw = !mPhysics->debugDraw;
                break;
            default: break;
        }
        // The mouse reports window points; everything else works in drawable pixels,
        // which differ on HiDPI screens.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(mDisplay->window(), &ww, &wh);
        const float sx = ww > 0 ? static_cast<float>(mDisplay->pixelWidth()) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(mDisplay->pixelHeight()) / static_cast<float>(wh) : 1.0f;
        if (e.type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(static_cast<float>(e.motion.x) * sx);
            e.motion.y = static_cast<int>(static_cast<float>(e.motion.y) * sy);
        } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            e.button.x = static_cast<int>(static_cast<float>(e.button.x) * sx);
            e.button.y = static_cast<int>(static_cast<float>(e.button.y) * sy);
        }
        mInput->HandleEvent(e);
    }
    ApplicationPause(background);
    ApplicationFocus(focused);
    mInput->screenSize(mDisplay->pixelWidth(), mDisplay->pixelHeight());
    mUi->screenSize(mDisplay->pixelWidth(), mDisplay->pixelHeight());
    return true;
}

double GameApp::TargetFrameRate() const {
    return Config::batterySaver() ? std::min(kBatterySaverFrameRate, mDisplayRate) : mDisplayRate;
}

bool GameApp::StartWindowed() {
    if (!LoadFirstScene()) return false;
    mSceneMs = MillisecondsSinceStart();
    // Frames are paced at the display's rate, or lower for the battery saver: never as
    // fast as the machine can go. A frame that changes nothing is not shown, so a still
    // screen costs only its (cheap) update.
    const int refresh = mDisplay->refreshRate();
    mDisplayRate = refresh > 0 ? refresh : kDefaultFrameRate;
    mPacer = std::make_unique<Engine::FramePacer>(TargetFrameRate(), mDisplayRate, mDisplay->vsync());
    Log::Debug("frame pacing: " + std::to_string(static_cast<int>(mPacer->rate())) + " fps" +
               (refresh > 0 ? " (display " + std::to_string(refresh) + " Hz)" : " (display rate unknown)") +
               (Config::batterySaver() ? ", battery saver" : "") + (mDisplay->vsync() ? ", vsync to be checked" : ", by timer"));
    mLastCounter = SDL_GetPerformanceCounter();
    mWindowFrames = 0;
    mFirstShown = false;
    mVsync = mPacer->vsync();
    return true;
}

bool GameApp::StepWindow(double& wait) {
    wait = 0;
    if (StopRequested() || !PumpEvents()) return false;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t now = SDL_GetPerformanceCounter();
    const int shownBefore = mDisplay->framesShown();
    Frame(static_cast<double>(now - mLastCounter) / frequency);
    mLastCounter = now;
    const bool shown = mDisplay->framesShown() != shownBefore;
    if (shown && !mFirstShown) {
        mFirstShown = true;
        Log::Debug("start-up: first frame on screen " + Milliseconds(MillisecondsSinceStart()) +
                   " after the program started (window " + Milliseconds(mWindowMs) + ", first scene " + Milliseconds(mSceneMs) + ")");
        // Pads already plugged in arrive as hot-plug events on the next frames.
        mInput->InitGamepads();
        if (!mSound->OpenDevice()) Log::Debug("start-up: no audio device; the game plays silently");
#ifdef __EMSCRIPTEN__
        WebHost::FirstFrameShown();
#endif
    }
    if (mOptions.frames && ++mWindowFrames >= *mOptions.frames) return false;
    mPacer->SetRate(TargetFrameRate());
    wait = mPacer->EndFrame(static_cast<double>(SDL_GetPerformanceCounter()) / frequency, shown);
    if (mPacer->vsync() != mVsync) {
        mVsync = mPacer->vsync();
        const std::string interval = Milliseconds(mPacer->measuredPresentInterval() * 1000.0);
        Log::Debug(mVsync == Engine::FramePacer::Vsync::Works
                       ? "frame pacing: vsync holds presents to the display (" + interval + " apart)"
                       : "frame pacing: vsync does not hold presents back (" + interval + " apart): paced by timer");
    }
    return true;
}

int GameApp::RunWindowed() {
    if (!StartWindowed()) return 1;
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls one step per display frame and paces it
    // itself, so the pacer's wait is not slept. The call does not return (the page keeps
    // running the game until it is closed), and the app stays alive on this stack.
    WebHost::Attach(*this);
    emscripten_set_main_loop_arg(
        [](void* self) {
            double ignored = 0;
            if (!static_cast<GameApp*>(self)->StepWindow(ignored)) emscripten_cancel_main_loop();
        },
        this, 0, 1);
#else
    double wait = 0;
    while (StepWindow(wait))
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
#endif
    return 0;
}

int GameApp::Run() {
    if (!mOptions.error.empty()) {
        std::cerr << mOptions.error << "\n" << Usage();
        return 2;
    }
    if (mOptions.help) {
        std::cout << Usage();
        return 0;
    }
    StopSignals signals;
    std::string error;
    if (!Init(error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (mOptions.checkScenes) return CheckScenes();
    int code = mOptions.headless ? RunHeadless() : RunWindowed();
    Shutdown();  // flushes the store
    if (StopRequested()) {
        std::cerr << "stopped by signal " << gStopSignal << "; progress saved\n";
        return 128 + gStopSignal;
    }
    return code;
}
