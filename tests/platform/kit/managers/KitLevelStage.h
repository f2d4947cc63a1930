#pragma once
// A world for the kit's manager, GUI and feedback tests: input (default bindings, fed
// by hand), sound on the dummy driver, tweens and the UI system at the 1080 x 1920
// reference, with the systems in the game's frame order. The sound manager's settings
// go to a folder of this stage's own, removed with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"

namespace KitLevelTest {

// A folder under the system's temporary directory, removed when the value goes.
struct TempDir {
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("stickduo-kit-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Records every engine event it hears while it lives.
struct EventLog : Engine::EngineEventListener {
    EventLog() { EventStartListening(); }
    ~EventLog() override { EventStopListening(); }
    void OnEngineEvent(const Engine::EngineEvent& e) override { heard.push_back(e.type); }
    int Count(Engine::EngineEventType type) const {
        int n = 0;
        for (auto t : heard) n += t == type;
        return n;
    }
    std::vector<Engine::EngineEventType> heard;
};

struct Stage {
    explicit Stage(const std::filesystem::path& settingsDir = {}) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        Engine::Time::timeScale(1.0f);
        Engine::SoundManager::SetSettingsDirectory(settingsDir.empty() ? temp.path : settingsDir);
        world = std::make_unique<Engine::World>();
        sound.Init();
        world->AddSystem(&input);
        world->AddSystem(&sound);
        world->AddSystem(&tweens);
        ui = std::make_unique<Engine::UISystem>(*world);
        world->AddSystem(ui.get());
    }
    ~Stage() {
        world.reset();  // objects go before the systems they use
        ui.reset();
        Engine::SoundManager::SetSettingsDirectory({});
        Engine::Time::timeScale(1.0f);
    }

    // One frame of 1/60 s, or `seconds` of them.
    void Frame() { world->Frame(1.0 / 60.0); }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) Frame();
    }

    // A bare character of Player1 (no controller: it is placed by its transform).
    Engine::Character* MakeCharacter(const std::string& name, Engine::Vector3 at = {}) {
        Engine::GameObject* go = world->CreateGameObject(name);
        go->transform().position(at);
        return go->AddComponent<Engine::Character>();
    }
    Engine::InputManager* MakeInputManager(const std::string& player = "Player1") {
        auto* im = world->CreateGameObject("Input " + player)->AddComponent<Engine::InputManager>();
        im->playerID = player;
        return im;
    }

    // A clip of exactly `seconds` in the sound library.
    Engine::AudioClipPtr Clip(const std::string& name, float seconds) {
        auto frames = static_cast<size_t>(seconds * static_cast<float>(sound.sampleRate()) + 0.5f);
        std::vector<float> mono(frames, 0.1f);
        auto clip = std::make_shared<Engine::AudioClip>(name, mono, sound.sampleRate(), sound.outputChannels());
        sound.library().Add(clip);
        return clip;
    }

    TempDir temp;
    Engine::InputSystem input{Engine::InputBindings::Defaults()};
    Engine::SoundSystem sound;
    Engine::TweenSystem tweens;
    std::unique_ptr<Engine::UISystem> ui;
    std::unique_ptr<Engine::World> world;
};

}  // namespace KitLevelTest
