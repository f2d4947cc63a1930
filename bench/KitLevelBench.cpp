// Kit budget: one headless frame of a level's kit layer (the shipped touch controls on
// their canvas, the input, game, level and GUI managers, the level camera following a
// player) with two fingers down (one on a pad, one on jump), against the same frame
// with no finger; and playing a feedback list of a sound, a particle burst and a scale
// punch.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/kit/managers/GameManager.h"
#include "platform/kit/managers/KitCamera.h"
#include "platform/kit/managers/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sound/SoundSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

using namespace Engine;

namespace {

// Assembles a headless kit level whose systems, controls, managers and camera are ready after the
// constructor's single frame. The frame benchmark asks WindowPoint where a control lies, presses
// there through input, and then steps the world, so touches take the path from the input system to
// the UI. The feedback benchmark uses the same level but adds its own objects and times only the
// player's calls, without stepping the world. Systems are members that the world merely points to,
// which makes declaration order and the destructor matter.
struct KitLevel {
    KitLevel() {
        // The final 0 keeps a driver already set in the environment. This has to come before
        // sound.Init(), which opens the audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        sound.Init();
        // The loader works from this registry, so the component types must be registered before
        // the prefab is instantiated.
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        world.AddSystem(&input);
        world.AddSystem(&sound);
        world.AddSystem(&tweens);
        world.AddSystem(&ui);
        hud = loader.InstantiatePrefab(world, "KitHUDControls");
        world.CreateGameObject("Input")->AddComponent<InputManager>();
        Character* hero = world.CreateGameObject("Hero")->AddComponent<Character>();
        auto* level = world.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        level->sceneCharacters = {hero};
        level->levelBounds = {-20, -20, 20, 40};
        world.CreateGameObject("GameManager")->AddComponent<GameManager>()->maximumLives = 3;
        GameObject* cam = world.CreateGameObject("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<Camera>()->fitMode = CameraFitMode::StageWidthOrHeight;
        cam->AddComponent<KitCamera>();
        world.Commit();
        world.Frame(1.0 / 60.0);
    }
    // Detaches the systems while they and the world are all still alive; the members are destroyed
    // only after this body ends.
    ~KitLevel() {
        world.RemoveSystem(&ui);
        world.RemoveSystem(&tweens);
        world.RemoveSystem(&sound);
        world.RemoveSystem(&input);
    }
    // Window coordinates (top-left, pixels) of a control's centre.
    Vector2 WindowPoint(const char* path) {
        Vector3 c[4];
        // The path is relative to the HUD root and must name an existing child with a
        // RectTransform, since each result is used unchecked.
        hud->transform().Find(path)->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 are diagonal opposites, so their average is the centre. World y grows
        // upwards and window y downwards, hence the flip against the 1920 height: a centre at y =
        // 300 becomes 1620.
        return {(c[0].x + c[2].x) * 0.5f, 1920.0f - (c[0].y + c[2].y) * 0.5f};
    }

    InputSystem input{InputBindings::Defaults()};
    SoundSystem sound;
    TweenSystem tweens;
    ComponentRegistry registry;
    SceneLoader loader{registry, STICKDUO_ASSET_DIR};
    World world;
    // Declared after world because it is built from it; destruction runs in reverse, so ui goes
    // first, then world, then the loader and the other systems.
    UISystem ui{world};
    GameObject* hud = nullptr;
};

void BM_KitLevelFrameTwoFingers(benchmark::State& state) {
    KitLevel level;
    const bool fingers = state.range(0) != 0;
    if (fingers) {
        Vector2 pad = level.WindowPoint("Arrows/Right"), jump = level.WindowPoint("Buttons/Jump");
        // The two touches have separate pointer ids and are never released, so both controls stay
        // held through the whole measurement.
        level.input.PointerDown(pad.x, pad.y, 1);
        level.input.PointerDown(jump.x, jump.y, 2);
    }
    // Lets the initial presses be handled before timing, leaving the steady cost of held fingers.
    for (int i = 0; i < 10; ++i) level.world.Frame(1.0 / 60.0);
    for (auto _ : state) level.world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_KitLevelFrameTwoFingers)->Arg(0)->Arg(1)->ArgName("fingers")->Unit(benchmark::kMicrosecond);

void BM_FeedbackPlaySoundParticlesPunch(benchmark::State& state) {
    KitLevel level;
    GameObject* owner = level.world.CreateGameObject("Owner");
    auto* ps = level.world.CreateGameObject("Dust")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // With no start on awake and no continuous rate, particles come only from the single default
    // burst when the feedback plays.
    ps->rateOverTime = 0.0f;
    ps->bursts.push_back({});
    auto* player = owner->AddComponent<FeedbackPlayer>();
    // The kind stays at its default here, while the next two feedbacks set theirs.
    Feedback sound;
    sound.clip = "jump";
    Feedback dust;
    dust.kind = FeedbackKind::Particles;
    dust.particles = ps;
    Feedback punch;
    punch.kind = FeedbackKind::ScalePunch;
    punch.target = owner;
    player->feedbacks = {sound, dust, punch};
    level.world.Commit();
    player->PlayFeedbacks();  // synthesises the clip once
    player->StopFeedbacks();
    for (auto _ : state) {
        // Each pass stops what it started, so playbacks do not pile up across iterations. Both
        // calls are timed, and as no frame runs in between, the later cost of animating the punch
        // or particles is not included.
        player->PlayFeedbacks({1, 2, 0});
        player->StopFeedbacks();
    }
}
BENCHMARK(BM_FeedbackPlaySoundParticlesPunch)->Unit(benchmark::kMicrosecond);

}  // namespace
