// The beams at rest, one physics step's work: a lamp shining onto a wall (one ray), a
// lamp through 4 and through 8 mirrors onto a lit receiver (a ray per mirror; the path
// is the same every step, so nothing is switched on or off), an ice lamp holding a pool
// frozen, and a mirror's knob standing in its slot. A mirror and a receiver have no
// per-step work of their own: a mirror's cost is its share of the trace through it.
#include <benchmark/benchmark.h>

#include <vector>

#include "level/StickmanWater.h"
#include "objects/IceLaserBeam.h"
#include "objects/LaserBeam.h"
#include "objects/LightReciever.h"
#include "objects/Mirror.h"
#include "objects/MirrorRotation.h"
#include "objects/StickmanMovingPlatform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"

namespace {

struct BeamBenchStage {
    Engine::World world;
    Engine::PhysicsWorld physics{world};
    LaserBeam* lamp = nullptr;
    IceLaserBeam* iceLamp = nullptr;
    LightReciever* reciever = nullptr;
    MirrorRotation* knob = nullptr;

    // `mirrors` mirrors in a zigzag (up, right, down, right, ...) 4 units apart from the
    // lamp at the origin to a receiver beyond the last; none: the lamp shines on a wall.
    explicit BeamBenchStage(int mirrors) {
        world.AddSystem(&physics);
        const int solid = Engine::LayerMask::NameToLayer("Platforms");
        Block("Ground", {20.0f, -3.0f}, {60.0f, 1.0f}, solid);
        Block("Wall", {40.0f, 2.0f}, {1.0f, 12.0f}, solid);

        lamp = Lamp<LaserBeam>("Lamp", {0.0f, 0.0f});
        std::vector<Mirror*> placed;
        for (int i = 0; i < mirrors; ++i) {
            const int k = i / 4, step = i % 4;
            const float x = 4.0f + 8.0f * static_cast<float>(k) + (step >= 2 ? 4.0f : 0.0f);
            const float y = (step == 1 || step == 2) ? 4.0f : 0.0f;
            placed.push_back(MakeMirror({x, y}, step < 2 ? 45.0f : -45.0f, solid));
        }
        if (mirrors > 0) {
            Engine::GameObject* r = Block("Reciever", {placed.back()->transform().position().x + 4.0f, 0.0f}, {0.9f, 0.9f}, solid);
            reciever = r->AddComponent<LightReciever>();
            reciever->activeSFX = reciever->inactiveSFX = "";
            Engine::GameObject* door = world.CreateGameObject("Door");
            door->transform().position({-20.0f, 10.0f, 0.0f});
            door->AddComponent<Engine::Rigidbody2D>()->bodyType = Engine::RigidbodyType2D::Kinematic;
            door->AddComponent<Engine::BoxCollider2D>()->size = {0.6f, 3.0f};
            auto* platform = door->AddComponent<StickmanMovingPlatform>();
            platform->points = {{0, 0}, {0, 3}};
            platform->scriptActivated = true;
            platform->cycleOption = Engine::CycleOption::OnlyOnce;
            reciever->movingPlatform = platform;
        }

        // The ice lamp, far below, shining down onto a pool's floor.
        iceLamp = Lamp<IceLaserBeam>("IceLamp", {0.0f, -20.0f});
        iceLamp->direction.Get()->transform().position({0.0f, -21.0f, 0.0f});
        Engine::GameObject* pool = world.CreateGameObject("Pool");
        pool->transform().position({0.0f, -26.0f, 0.0f});
        pool->AddComponent<StickmanWater>()->freezeSFX = "";
        Engine::GameObject* floor = Block("Floor", {0.0f, -27.0f}, {4.0f, 0.3f}, solid);
        floor->transform().SetParent(&pool->transform());

        // A knob in its slot turning a mirror off every path.
        Engine::GameObject* slot = world.CreateGameObject("Slot");
        slot->transform().position({-30.0f, 0.0f, 0.0f});
        Engine::GameObject* k = world.CreateGameObject("Knob", &slot->transform());
        knob = k->AddComponent<MirrorRotation>();
        knob->tickSFX = "";
        knob->startPosition = 0.25f;
        knob->connectMirror = MakeMirror({-30.0f, 10.0f}, 0.0f, solid);
        for (int i = 0; i < 3; ++i) world.Frame(0.02);
    }

    Engine::GameObject* Block(const char* name, Engine::Vector2 at, Engine::Vector2 size, int layer) {
        Engine::GameObject* go = world.CreateGameObject(name);
        go->layer(layer);
        go->transform().position({at.x, at.y, 0.0f});
        go->AddComponent<Engine::BoxCollider2D>()->size = size;
        return go;
    }
    template <typename T>
    T* Lamp(const char* name, Engine::Vector2 at) {
        Engine::GameObject* go = world.CreateGameObject(name);
        go->transform().position({at.x, at.y, 0.0f});
        Engine::GameObject* aim = world.CreateGameObject("Aim", &go->transform());
        aim->transform().localPosition({1.0f, 0.0f, 0.0f});
        T* beam = go->AddComponent<T>();
        beam->humSFX = "";
        beam->direction = aim;
        beam->laserLine = world.CreateGameObject("Beam", &go->transform())->AddComponent<Engine::LineRenderer>();
        beam->hitEffect = world.CreateGameObject("Sparkle", &go->transform());
        return beam;
    }
    Mirror* MakeMirror(Engine::Vector2 at, float angle, int layer) {
        Engine::GameObject* go = world.CreateGameObject("Mirror");
        go->layer(layer);
        go->transform().position({at.x, at.y, 0.0f});
        go->transform().rotation(angle);
        go->AddComponent<Engine::Rigidbody2D>()->bodyType = Engine::RigidbodyType2D::Kinematic;
        go->AddComponent<Engine::BoxCollider2D>()->size = {1.4f, 0.16f};
        auto* m = go->AddComponent<Mirror>();
        m->laserLine = world.CreateGameObject("Beam", &go->transform())->AddComponent<Engine::LineRenderer>();
        return m;
    }
};

void BM_LaserBeamOntoAWall(benchmark::State& state) {
    BeamBenchStage s(0);
    for (auto _ : state) s.lamp->FixedUpdate();
}
BENCHMARK(BM_LaserBeamOntoAWall);

void BM_LaserBeamThroughMirrorsOntoAReciever(benchmark::State& state) {
    BeamBenchStage s(static_cast<int>(state.range(0)));
    if (!s.reciever->isActive) state.SkipWithError("the beam does not reach the receiver");
    for (auto _ : state) s.lamp->FixedUpdate();
}
BENCHMARK(BM_LaserBeamThroughMirrorsOntoAReciever)->Arg(4)->Arg(8);

void BM_IceLaserBeamHoldingAPoolFrozen(benchmark::State& state) {
    BeamBenchStage s(0);
    if (!s.world.FindByPath("/Pool", true)->GetComponent<StickmanWater>()->frozen)
        state.SkipWithError("the ice beam does not reach the pool");
    for (auto _ : state) s.iceLamp->FixedUpdate();
}
BENCHMARK(BM_IceLaserBeamHoldingAPoolFrozen);

void BM_MirrorRotationAtRest(benchmark::State& state) {
    BeamBenchStage s(0);
    for (auto _ : state) s.knob->Update();
}
BENCHMARK(BM_MirrorRotationAtRest);

}  // namespace
