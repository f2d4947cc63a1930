#pragma once
// Small physics stages for the character tests: a world with physics, scripted input and
// tweens, and builders for ground, walls, slopes, one-way and moving platforms and the
// kit's characters. Process-wide settings (layers, the layer matrix, the swap flag) are
// reset for every stage.
#include <cmath>
#include <string>

#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/character/AIBrain.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"
#include "platform/kit/character/CharacterJump.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/kit/character/CharacterSwapManager.h"
#include "platform/kit/character/Health.h"
#include "platform/kit/character/InputManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenSystem.h"

namespace KitTest {

using namespace Engine;

// The parts of one test character.
struct Hero {
    GameObject* object = nullptr;
    GameObject* model = nullptr;
    Character* character = nullptr;
    CharacterController* controller = nullptr;
    CharacterHorizontalMovement* walk = nullptr;
    CharacterJump* jump = nullptr;
    Health* health = nullptr;
    CharacterSwap* swap = nullptr;
    AIBrain* brain = nullptr;

    Vector2 position() const {
        Vector3 p = object->transform().position();
        return {p.x, p.y};
    }
    // The bottom of its collider (its feet).
    float feet() const { return position().y - 1.0f; }
    bool grounded() const { return controller->State().IsGrounded; }
};

struct Stage {
    static constexpr float kFrame = 0.02f;  // one fixed step per frame unless a test says otherwise

    World world;
    InputSystem input{InputBindings::Defaults()};
    PhysicsWorld physics{world};
    TweenSystem tweens;
    GameObject* inputObject = nullptr;
    InputManager* player1 = nullptr;

    Stage() {
        world.AddSystem(&input);
        world.AddSystem(&physics);
        world.AddSystem(&tweens);
        inputObject = world.CreateGameObject("InputManager");
        player1 = inputObject->AddComponent<InputManager>();
    }
    ~Stage() {
        world.RemoveSystem(&tweens);
        world.RemoveSystem(&physics);
        world.RemoveSystem(&input);
    }

    // A static box on `layer` ("Platforms" unless said).
    GameObject* Block(const std::string& name, Vector2 center, Vector2 size, const char* layer = "Platforms") {
        GameObject* go = world.CreateGameObject(name);
        go->transform().position({center.x, center.y, 0.0f});
        go->layer(LayerMask::NameToLayer(layer));
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    // Ground whose top is at y = `top`, from x = left to x = right.
    GameObject* Ground(float left = -20.0f, float right = 20.0f, float top = 0.0f) {
        return Block("Ground", {(left + right) * 0.5f, top - 0.5f}, {right - left, 1.0f});
    }
    // A wall whose face toward the origin is at x = `face` (from y = 0 to 10).
    GameObject* Wall(float face) {
        float cx = face > 0.0f ? face + 0.5f : face - 0.5f;
        return Block("Wall", {cx, 5.0f}, {1.0f, 10.0f});
    }
    // A ramp rising to the right at `degrees` from (x0, 0), `length` long horizontally,
    // flat on top after it.
    GameObject* Ramp(float x0, float degrees, float length) {
        float h = std::tan(degrees * Mathf::Deg2Rad) * length;
        GameObject* go = world.CreateGameObject("Ramp");
        go->layer(LayerMask::NameToLayer("Platforms"));
        auto* poly = go->AddComponent<PolygonCollider2D>();
        poly->points = {{x0, 0.0f}, {x0 + length, h}, {x0 + length + 20.0f, h}, {x0 + length + 20.0f, -0.5f},
                        {x0, -0.5f}};
        return go;
    }
    // A kinematic platform on "MovingPlatforms" (its transform is driven by the test).
    GameObject* MovingPlatform(Vector2 center, Vector2 size) {
        GameObject* go = Block("Mover", center, size, "MovingPlatforms");
        go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        return go;
    }

    // A character standing (feet) at `feet`: a 0.8 × 2 box on the Player layer with the
    // kit's controller, walk, jump, health and swap.
    Hero Character(const std::string& name, Vector2 feet, CharacterType type = CharacterType::Player,
                   std::string playerID = "Player1") {
        Hero h;
        h.object = world.CreateGameObject(name);
        h.object->transform().position({feet.x, feet.y + 1.0f, 0.0f});
        h.object->layer(LayerMask::NameToLayer("Player"));
        h.object->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        h.object->AddComponent<BoxCollider2D>()->size = {0.8f, 2.0f};
        h.controller = h.object->AddComponent<CharacterController>();
        h.character = h.object->AddComponent<Engine::Character>();
        h.character->characterType = type;
        h.character->playerID = std::move(playerID);
        h.walk = h.object->AddComponent<CharacterHorizontalMovement>();
        h.jump = h.object->AddComponent<CharacterJump>();
        h.health = h.object->AddComponent<Health>();
        h.swap = h.object->AddComponent<CharacterSwap>();
        h.brain = h.object->AddComponent<AIBrain>();
        h.character->characterBrain = h.brain;
        h.model = world.CreateGameObject(name + "Model", &h.object->transform());
        h.character->characterModel = h.model;
        return h;
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // Frames until `until` holds (at most `limit`); returns how many ran.
    template <typename F>
    int FramesUntil(F until, int limit = 500) {
        for (int i = 0; i < limit; ++i) {
            if (until()) return i;
            world.Frame(kFrame);
        }
        return limit;
    }
};

}  // namespace KitTest
