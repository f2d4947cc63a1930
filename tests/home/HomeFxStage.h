#pragma once
// The ground the reward effects run on in tests: a world with input, tweens, sound (the
// dummy driver), the UI and the shipped prefabs behind a scene loader, stepped in frames
// of 1/20 s; a screen canvas; sound clips of 10 s made in code, so every play stays
// countable; and the process-wide state the effects touch put back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "services/AdsManager.h"

namespace HomeTest {

class HomeFxStage : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;

    HomeFxStage() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        loader = std::make_unique<Engine::SceneLoader>(registry, STICKDUO_ASSET_DIR);
        Engine::SceneManager::Install({"Home", "Other"}, loader.get());
        sound.Init();
        world.AddSystem(&input);
        world.AddSystem(&sound);
        world.AddSystem(&tweens);
        ui = std::make_unique<Engine::UISystem>(world);
        world.AddSystem(ui.get());
        for (const char* name : {"boom", "coin", "pop"}) {
            std::vector<float> mono(static_cast<size_t>(sound.sampleRate() * 10), 0.0f);
            sound.library().Add(std::make_shared<Engine::AudioClip>(name, mono, sound.sampleRate(), sound.outputChannels()));
        }
    }
    ~HomeFxStage() override {
        world.RemoveSystem(ui.get());
        world.RemoveSystem(&tweens);
        world.RemoveSystem(&sound);
        world.RemoveSystem(&input);
        Engine::SceneManager::Uninstall();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // Runs the frames that make `s` seconds (rounded to the nearest frame).
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // A screen canvas at the scene's root, made on first use.
    Engine::GameObject* Canvas() {
        if (!mCanvas) {
            mCanvas = world.CreateGameObject("Canvas");
            mCanvas->AddComponent<Engine::Canvas>()->rectTransform();
        }
        return mCanvas;
    }
    // A UI element under `parent` (the canvas when null), pinned at `anchor` of its parent.
    Engine::RectTransform* Element(const std::string& name, Engine::GameObject* parent = nullptr,
                                   Engine::Vector2 anchor = {0.5f, 0.5f}, Engine::Vector2 pivot = {0.5f, 0.5f},
                                   Engine::Vector2 size = {100.0f, 100.0f}) {
        Engine::GameObject* go = world.CreateGameObject(name, &(parent ? parent : Canvas())->transform());
        auto* rt = go->AddComponent<Engine::RectTransform>();
        rt->SetAnchor(anchor);
        rt->pivot = pivot;
        rt->sizeDelta = size;
        return rt;
    }

    // Sounds of `clip` started so far (the test clips outlast every test).
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& h : sound.Playing())
            if (h.clip() && h.clip()->name() == clip) ++n;
        return n;
    }

    Engine::LogCapture log;
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::SceneLoader> loader;
    Engine::World world;
    Engine::InputSystem input{Engine::InputBindings::Defaults()};
    Engine::SoundSystem sound;
    Engine::TweenSystem tweens;
    std::unique_ptr<Engine::UISystem> ui;

private:
    Engine::GameObject* mCanvas = nullptr;
};

}  // namespace HomeTest
