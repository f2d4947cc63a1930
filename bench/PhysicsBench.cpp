// One physics step of a scene with 200 dynamic boxes piled in a walled pit, wrapper
// included: field and transform sync before the step, the Box2D step, transform write
// back, trigger detection and callback delivery.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace Engine;

struct Pit {
    World world;
    PhysicsWorld physics{world};

    Pit(bool allowSleep, bool triggerStrip) {
        physics.allowSleep(allowSleep);
        Wall({0, -0.5f}, {24, 1});
        Wall({-12.5f, 10}, {1, 20});
        Wall({12.5f, 10}, {1, 20});
        // A trigger strip the pile sits in: 200 trigger pairs to track every step.
        if (triggerStrip) Wall({0, 1}, {24, 2})->GetComponent<BoxCollider2D>()->isTrigger = true;
        for (int i = 0; i < 200; ++i) {
            GameObject* go = world.CreateGameObject("Box");
            go->transform().position({-9.5f + static_cast<float>(i % 20), 1.0f + 1.1f * static_cast<float>(i / 20), 0});
            go->transform().rotation(static_cast<float>(i % 7) * 5.0f);
            go->AddComponent<Rigidbody2D>();
            go->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
        }
        world.Commit();
        for (int i = 0; i < 150; ++i) Step();  // let the pile form
    }
    GameObject* Wall(Vector2 at, Vector2 size) {
        GameObject* go = world.CreateGameObject("Wall");
        go->transform().position({at.x, at.y, 0});
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    void Step() {
        physics.FixedStep(world, 0.02f);
        physics.AfterFixedUpdate(world);
    }
};

// Every body awake (sleep off): the heaviest case the budget is for. Argument: with
// the trigger strip (1) or without (0).
void BM_PhysicsStep200DynamicAwake(benchmark::State& state) {
    Pit pit(false, state.range(0) != 0);
    for (auto _ : state) pit.Step();
}
BENCHMARK(BM_PhysicsStep200DynamicAwake)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same pile once it sleeps: what the wrapper costs around a quiet Box2D step.
void BM_PhysicsStep200DynamicAtRest(benchmark::State& state) {
    Pit pit(true, state.range(0) != 0);
    for (int i = 0; i < 400; ++i) pit.Step();
    for (auto _ : state) pit.Step();
}
BENCHMARK(BM_PhysicsStep200DynamicAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
