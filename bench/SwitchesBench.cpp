// Each switch and the game's moving platform at rest, one frame's work of one object:
// a button, a double button and a lever with nobody near (their box casts, as their
// prefabs place them, start above the reach of the ground's bounds), and a
// script-activated platform waiting at its start.
#include <benchmark/benchmark.h>

#include "objects/ButtonSwitch.h"
#include "objects/DoubleButtonSwitch.h"
#include "objects/StickmanMovingPlatform.h"
#include "objects/ToggleSwitch.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace Engine;

// Builds one stage in code, with the three switches and the platform spaced out along a single
// ground, and keeps a plain pointer to each. The constructor wires the colliders and parts by hand
// and runs a few frames to get past start-up. Each benchmark then makes a stage of its own and
// calls a single method on one object, so the rest of the world does not run inside the timed
// loop.
struct SwitchBenchStage {
    World world;
    PhysicsWorld physics{world};
    ButtonSwitch* button = nullptr;
    DoubleButtonSwitch* twin = nullptr;
    ToggleSwitch* lever = nullptr;
    StickmanMovingPlatform* platform = nullptr;

    SwitchBenchStage() {
        world.AddSystem(&physics);
        GameObject* ground = world.CreateGameObject("Ground");
        ground->layer(LayerMask::NameToLayer("Platforms"));
        ground->transform().position({0.0f, -0.5f, 0.0f});
        // One unit high and centred at y -0.5, so its top is at y 0, the line the other heights
        // here are measured from. It spans x -30 to 30.
        ground->AddComponent<BoxCollider2D>()->size = {60.0f, 1.0f};

        GameObject* b = world.CreateGameObject("Button");
        // 0.1 high around y 0.17, so the trigger spans y 0.12 to 0.22 and clears the ground's top.
        BoxCollider2D* pad = Pad(b, {0.0f, 0.17f});
        GameObject* cap = world.CreateGameObject("Cap", &b->transform());
        button = cap->AddComponent<ButtonSwitch>();
        // The trigger sits on the parent while the switch sits on the cap, so the link is set by
        // hand.
        button->collider2D = pad;

        GameObject* d = world.CreateGameObject("Double");
        d->transform().position({6.0f, 0.0f, 0.0f});
        twin = d->AddComponent<DoubleButtonSwitch>();
        // Around the parent at x 6 the pads stand at x 4.5 and 7.5. Each is 1.2 wide, so they
        // cover 3.9 to 5.1 and 6.9 to 8.1 and do not overlap.
        for (float x : {-1.5f, 1.5f}) {
            GameObject* p = world.CreateGameObject("Pad", &d->transform());
            p->transform().localPosition({x, 0.0f, 0.0f});
            twin->collider2Ds.push_back(Pad(p, {0.0f, 0.17f}));
            // Pushed in the same pass as its collider, so the same index in both lists means the
            // same pad.
            twin->buttons.push_back(world.CreateGameObject("Cap", &p->transform()));
        }

        GameObject* l = world.CreateGameObject("Lever");
        l->transform().position({-6.0f, 0.0f, 0.0f});
        auto* area = l->AddComponent<BoxCollider2D>();
        area->size = {0.6f, 1.0f};
        // One unit high around y 0.7, so the area spans y 0.2 to 1.2, also clear of the ground.
        area->offset = {0.0f, 0.7f};
        area->isTrigger = true;
        lever = l->AddComponent<ToggleSwitch>();
        lever->collider2D = area;
        lever->transformToggle = world.CreateGameObject("Arm", &l->transform());

        GameObject* m = world.CreateGameObject("Lift");
        m->layer(LayerMask::NameToLayer("MovingPlatforms"));
        m->transform().position({12.0f, 0.2f, 0.0f});
        m->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        m->AddComponent<BoxCollider2D>()->size = {2.4f, 0.4f};
        platform = m->AddComponent<StickmanMovingPlatform>();
        platform->points = {{0, 0}, {0, 3}};
        // Nothing in this stage activates the platform, so FixedUpdate is timed in its waiting
        // state.
        platform->scriptActivated = true;
        platform->cycleOption = CycleOption::OnlyOnce;
        // The benchmarks call Update and FixedUpdate directly, so the start-up work of the
        // components has to happen in these frames.
        for (int i = 0; i < 3; ++i) world.Frame(0.02);
    }
    // Adds the trigger to the given object, with the offset relative to that object, and returns
    // it so the caller can hand it to the switch.
    BoxCollider2D* Pad(GameObject* go, Vector2 offset) {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {1.2f, 0.1f};
        box->offset = offset;
        box->isTrigger = true;
        return box;
    }
};

void BM_ButtonSwitchAtRest(benchmark::State& state) {
    SwitchBenchStage s;
    // The world is not stepped between calls, so each call meets the same resting scene.
    for (auto _ : state) s.button->Update();
}
BENCHMARK(BM_ButtonSwitchAtRest);

void BM_DoubleButtonSwitchAtRest(benchmark::State& state) {
    SwitchBenchStage s;
    for (auto _ : state) s.twin->Update();
}
BENCHMARK(BM_DoubleButtonSwitchAtRest);

void BM_ToggleSwitchAtRest(benchmark::State& state) {
    SwitchBenchStage s;
    for (auto _ : state) s.lever->Update();
}
BENCHMARK(BM_ToggleSwitchAtRest);

void BM_StickmanMovingPlatformAtRest(benchmark::State& state) {
    SwitchBenchStage s;
    // This one times the physics-step method, not Update as for the switches.
    for (auto _ : state) s.platform->FixedUpdate();
}
BENCHMARK(BM_StickmanMovingPlatformAtRest);

}  // namespace
