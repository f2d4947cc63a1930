// The kit's characters on a small stage: ground between two walls, a ramp, a one-way
// ledge and a platform tweened up and down. One character walks back and forth and
// jumps (scripted input); the other stands on the moving platform. Budget: 10 us for a
// frame of both characters (controller + abilities).
#include <benchmark/benchmark.h>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/character/AIBrain.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterCarrySystem.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"
#include "platform/kit/character/CharacterJump.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/kit/character/Health.h"
#include "platform/kit/character/InputManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace Engine;

struct KitStage {
    World world;
    InputSystem input{InputBindings::Defaults()};
    PhysicsWorld physics{world};
    TweenSystem tweens;
    CharacterController* walker = nullptr;
    Character* walkerCharacter = nullptr;
    CharacterController* rider = nullptr;
    Character* riderCharacter = nullptr;
    int frame = 0;

    explicit KitStage(bool characters) {
        world.AddSystem(&input);
        world.AddSystem(&physics);
        world.AddSystem(&tweens);
        world.CreateGameObject("Input")->AddComponent<InputManager>();
        Block({0.0f, -0.5f}, {20.0f, 1.0f}, "Platforms");
        Block({-7.5f, 5.0f}, {1.0f, 10.0f}, "Platforms");
        Block({7.5f, 5.0f}, {1.0f, 10.0f}, "Platforms");
        Block({-3.0f, 2.25f}, {3.0f, 0.5f}, "OneWayPlatforms");
        GameObject* ramp = world.CreateGameObject("Ramp");
        ramp->layer(LayerMask::NameToLayer("Platforms"));
        ramp->AddComponent<PolygonCollider2D>()->points = {{1.0f, 0.0f}, {3.0f, 1.0f}, {4.0f, 1.0f}, {4.0f, 0.0f}};
        GameObject* mover = Block({5.0f, 1.0f}, {2.0f, 0.5f}, "MovingPlatforms");
        mover->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        TransformTweens::MoveY(mover->transform(), 4.0f, 2.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        if (characters) {
            walker = Hero({-5.0f, 1.0f}, CharacterType::Player, walkerCharacter);
            rider = Hero({5.0f, 2.25f}, CharacterType::AI, riderCharacter);
        }
        for (int i = 0; i < 20; ++i) Frame();
    }
    ~KitStage() {
        world.RemoveSystem(&tweens);
        world.RemoveSystem(&physics);
        world.RemoveSystem(&input);
    }
    GameObject* Block(Vector2 at, Vector2 size, const char* layer) {
        GameObject* go = world.CreateGameObject("Block");
        go->transform().position({at.x, at.y, 0.0f});
        go->layer(LayerMask::NameToLayer(layer));
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    CharacterController* Hero(Vector2 at, CharacterType type, Character*& character) {
        GameObject* go = world.CreateGameObject("Hero");
        go->transform().position({at.x, at.y, 0.0f});
        go->layer(LayerMask::NameToLayer("Player"));
        go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        go->AddComponent<BoxCollider2D>()->size = {0.8f, 2.0f};
        auto* controller = go->AddComponent<CharacterController>();
        character = go->AddComponent<Character>();
        character->characterType = type;
        go->AddComponent<CharacterHorizontalMovement>();
        go->AddComponent<CharacterJump>();
        go->AddComponent<CharacterSwap>();
        go->AddComponent<Health>();
        character->characterBrain = go->AddComponent<AIBrain>();
        return controller;
    }
    // The walker turns every 1.2 s and jumps every 0.7 s (driven as AI and tutorials
    // drive a character, so both benchmarks do the same work).
    void Script() {
        if (!walkerCharacter) return;
        auto* walk = walkerCharacter->gameObject()->GetComponent<CharacterHorizontalMovement>();
        walk->readInput = false;
        if (frame % 60 == 0) walk->SetHorizontalMove((frame / 60) % 2 == 0 ? 1.0f : -1.0f);
        if (frame % 35 == 0 && walkerCharacter->controller()) walkerCharacter->gameObject()->GetComponent<CharacterJump>()->JumpStart();
        ++frame;
    }
    void Frame() {
        Script();
        world.Frame(0.02);
    }
    // What the characters themselves cost in a frame: the controllers' step, the
    // characters' abilities, and the carry after the tweens.
    void CharactersOnly() {
        Script();
        walker->FixedUpdate();
        rider->FixedUpdate();
        walkerCharacter->Update();
        riderCharacter->Update();
        CharacterCarrySystem::Of(world)->CarryAll();
    }
};

void BM_KitFrameTwoCharacters(benchmark::State& state) {
    KitStage stage(true);
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_KitFrameTwoCharacters)->Unit(benchmark::kMicrosecond);

// The same stage and frame without the characters: the difference is theirs.
void BM_KitFrameNoCharacters(benchmark::State& state) {
    KitStage stage(false);
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_KitFrameNoCharacters)->Unit(benchmark::kMicrosecond);

void BM_KitTwoCharactersStep(benchmark::State& state) {
    KitStage stage(true);
    for (auto _ : state) stage.CharactersOnly();
}
BENCHMARK(BM_KitTwoCharactersStep)->Unit(benchmark::kMicrosecond);

}  // namespace
