#pragma once
// The game process: sets up the log, the store, the data and the engine modules, loads
// the first scene and runs the frame loop, in a window or headless (fixed 1/60 s steps,
// as fast as it can, driven by --frames or an automation script).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/automation/AutomationTarget.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Display.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Renderer.h"
#include "platform/services/LocalServices.h"
#include "platform/sound/SoundSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"
#include "samples/SampleTable.h"

class GameApp : public Engine::AutomationTarget {
public:
    // The frame of a headless run, in seconds.
    static constexpr double kHeadlessFrame = 1.0 / 60.0;
    // How long a headless run without --frames or --script plays.
    static constexpr int kDefaultHeadlessFrames = 600;
    // Headless screenshots are drawn at the game's reference resolution unless a script
    // sets another screen.
    static constexpr int kShotWidth = 1080;
    static constexpr int kShotHeight = 1920;
    // A window's frame rate when the display does not say its own, and with the battery
    // saver (Config::batterySaver) on.
    static constexpr double kDefaultFrameRate = 60.0;
    static constexpr double kBatterySaverFrameRate = 30.0;

    // `samples`: what --sample can start (the game binary passes the samples library's
    // table; without one, --sample names an unknown sample).
    explicit GameApp(CommandLine options, const Engine::SampleTable* samples = nullptr);
    ~GameApp() override;

    // The process's exit code: 0 on success, 1 on a failed script or check, 2 on bad options.
    int Run();

    // Runs an automation script given as text against the running game, at the headless
    // frame length, before it returns (the browser page's automation hook). True when
    // every command held; `output` gets what it printed, `failure` why it stopped.
    bool RunScriptText(const std::string& text, std::string& output, std::string& failure);

    // Where a finger would press the button at `path` now, in the window's drawable
    // pixels, y down from the top (the centre a click presses); false with `error` when nothing there takes
    // a press (the page's automation hook, to tap the real on-screen controls).
    bool TapPoint(const std::string& path, float& x, float& y, std::string& error);

    // AutomationTarget
    void StepFrame() override;
    double FrameSeconds() const override { return kHeadlessFrame; }
    // The host's focus and background changes reach the world's components
    // (OnApplicationFocus / OnApplicationPause), each once per change; the sound is held
    // while the game is out of focus or in the background.
    void ApplicationPause(bool paused) override;
    void ApplicationFocus(bool focused) override;
    bool Input(const std::string& verb, const std::vector<std::string>& args, std::string& error) override;
    bool Screenshot(const std::string& file, std::string& error) override;
    bool Click(const std::string& path, std::string& error) override;
    double TapGuardLeft(const std::string& path) override;
    bool ScreenSize(int width, int height, std::string& error) override;
    bool Clickable(const std::string& path, std::string& error) override;
    bool Service(const std::vector<std::string>& args, std::string& error) override;
    // SIGTERM or SIGINT arrived: the run ends between frames, flushes the store and exits
    // with 128 + the signal.
    bool StopRequested() const override;

private:
    bool Init(std::string& error);
    void Shutdown();
    int CheckScenes();
    int RunHeadless();
    int RunWindowed();
    // The window's loop in two halves, so that a browser can call the frame itself: the
    // first scene and the pacer, then one frame (events, the world, pacing) per call.
    // StepWindow is false once the game is to end; `wait` is how long to sleep before
    // the next call (0: go on at once).
    bool StartWindowed();
    bool StepWindow(double& wait);
    double TargetFrameRate() const;
    // Loads the first scene: --sample, --scene, or the first of the build list (taken from
    // the shipped data when the --assets folder does not carry it).
    bool LoadFirstScene();
    // One frame of `realSeconds`: the listener follows the camera, then the world runs.
    void Frame(double realSeconds);
    // Window events: input, focus and background, resize, fullscreen and debug keys.
    // Returns false when the player closed the game.
    bool PumpEvents();
    void DrawPhysicsDebug(Engine::DrawContext& ctx);

    std::string Usage() const;
    // The samples' component types join the registry only for a sample run or a game of
    // its own (--assets).
    void RegisterSampleTypes();

    CommandLine mOptions;
    const Engine::SampleTable* mSamples;
    std::filesystem::path mDataDir;
    std::filesystem::path mAssetDir;
    Engine::ComponentRegistry& mRegistry;
    std::unique_ptr<Engine::SceneLoader> mLoader;
    // Declared before the world: systems outlive the objects that use them.
    std::unique_ptr<Engine::LocalServices> mServices;
    std::unique_ptr<Engine::InputSystem> mInput;
    std::unique_ptr<Engine::PhysicsWorld> mPhysics;
    std::unique_ptr<Engine::SoundSystem> mSound;
    std::unique_ptr<Engine::TweenSystem> mTweens;
    std::unique_ptr<Engine::Display> mDisplay;
    std::unique_ptr<Engine::Renderer> mRenderer;
    std::unique_ptr<Engine::UISystem> mUi;
    int mShotWidth = kShotWidth;  // headless screen, pixels (the script's "screen")
    int mShotHeight = kShotHeight;
    std::unique_ptr<Engine::World> mWorld;
    bool mInitialised = false;
    bool mInBackground = false;  // minimised, hidden or sent to the background
    bool mUnfocused = false;
    double mWindowMs = 0;
    // The window's loop between StepWindow calls.
    std::unique_ptr<Engine::FramePacer> mPacer;
    double mDisplayRate = kDefaultFrameRate;
    uint64_t mLastCounter = 0;  // SDL performance counter at the last frame
    int mWindowFrames = 0;      // frames run, against --frames
    bool mFirstShown = false;
    Engine::FramePacer::Vsync mVsync{};
    double mSceneMs = 0;  // start-up timeline: when the window was up, ms after the program started
};
