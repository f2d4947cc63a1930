#pragma once
// Small stages for the stickman tests: a world with physics, scripted input and tweens,
// ground, walls and crates, and stickmen made in code from the game's components (the
// shape the shipped prefab has, without its art unless asked). Process-wide settings
// (layers, the swap flags, the event bus, the time scale) are reset for every stage.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "level/Stickman.h"
#include "level/StickmanMovement.h"
#include "level/StickmanSwap.h"
#include "level/StickmanSwapManager.h"
#include "level/StickmanWaveHand.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/character/AIBrain.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/CharacterJump.h"
#include "platform/kit/character/Health.h"
#include "platform/kit/character/InputManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenSystem.h"

namespace StickmanTest {

using namespace Engine;

// The parts of one stickman made by StickmanStage::Stickman.
struct Stick {
    GameObject* object = nullptr;
    GameObject* model = nullptr;
    ::Stickman* stickman = nullptr;
    CharacterController* controller = nullptr;
    StickmanMovement* walk = nullptr;
    CharacterJump* jump = nullptr;
    Health* health = nullptr;
    StickmanSwap* swap = nullptr;
    StickmanWaveHand* wave = nullptr;
    AIBrain* brain = nullptr;
    Animator* animator = nullptr;

    Vector3 position() const { return object->transform().position(); }
    MovementState state() const { return stickman->movementState.CurrentState; }
};

// An animator controller made from its parameter list alone (one state that plays
// nothing), so a test chooses which parameters the animator has.
inline std::shared_ptr<const AnimatorController> ControllerWith(const std::string& parametersJson) {
    return AnimatorController::FromJson(
        nlohmann::json::parse(R"({"parameters": )" + parametersJson + R"(, "states": [{"name": "Still"}]})"),
        "anim/controllers/Test.json");
}

struct StickmanStage {
    static constexpr float kFrame = 0.02f;  // one fixed step per frame

    World world;
    InputSystem input{InputBindings::Defaults()};
    PhysicsWorld physics{world};
    TweenSystem tweens;
    InputManager* player1 = nullptr;

    StickmanStage() {
        world.AddSystem(&input);
        world.AddSystem(&physics);
        world.AddSystem(&tweens);
        player1 = world.CreateGameObject("InputManager")->AddComponent<InputManager>();
    }
    ~StickmanStage() {
        world.RemoveSystem(&tweens);
        world.RemoveSystem(&physics);
        world.RemoveSystem(&input);
    }

    // A static box on the Platforms layer.
    GameObject* Block(const std::string& name, Vector2 center, Vector2 size) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().position({center.x, center.y, 0.0f});
        go->layer(LayerMask::NameToLayer("Platforms"));
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    // Ground whose top is at y = 0, from x = -20 to 20.
    GameObject* Ground() { return Block("Ground", {0.0f, -0.5f}, {40.0f, 1.0f}); }
    // A wall whose left face is at x = `face`, 10 high from y = 0.
    GameObject* Wall(float face) { return Block("Wall", {face + 0.5f, 5.0f}, {1.0f, 10.0f}); }

    // A stickman whose feet are at `feet`: a 0.8 x 2 kinematic box on the Player layer
    // with the kit's controller, the game's character and abilities, health and a brain.
    // With `controller`, an Animator on it runs that controller.
    Stick Stickman(const std::string& name, Vector2 feet, CharacterType type = CharacterType::Player, int order = 0,
                   std::shared_ptr<const AnimatorController> controller = nullptr) {
        Stick s;
        s.object = world.CreateGameObject(name);
        s.object->transform().position({feet.x, feet.y + 1.0f, 0.0f});
        s.object->layer(LayerMask::NameToLayer("Player"));
        s.object->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        s.object->AddComponent<BoxCollider2D>()->size = {0.8f, 2.0f};
        s.controller = s.object->AddComponent<CharacterController>();
        s.stickman = s.object->AddComponent<::Stickman>();
        s.stickman->characterType = type;
        s.health = s.object->AddComponent<Health>();
        s.walk = s.object->AddComponent<StickmanMovement>();
        s.jump = s.object->AddComponent<CharacterJump>();
        s.swap = s.object->AddComponent<StickmanSwap>();
        s.swap->Order = order;
        s.wave = s.object->AddComponent<StickmanWaveHand>();
        s.brain = s.object->AddComponent<AIBrain>();
        s.stickman->characterBrain = s.brain;
        if (controller) {
            s.animator = s.object->AddComponent<Animator>();
            s.animator->runtimeController(std::move(controller));
            s.stickman->characterAnimator = s.animator;
        }
        s.model = world.CreateGameObject(name + "Model", &s.object->transform());
        s.stickman->characterModel = s.model;
        return s;
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
};

}  // namespace StickmanTest
