#pragma once
// A world with physics for the physics tests, and helpers to place bodies and record
// callbacks. Settings that are process-wide (layer matrix, query flags, layer names)
// are reset for every scene.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace PhysicsTest {

using namespace Engine;

// Writes "<label>.enter:<other object>" and the like for every physics callback.
class CallbackLog : public Component {
public:
    CallbackLog(std::vector<std::string>* log, std::string label) : mLog(log), mLabel(std::move(label)) {}
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other, onEnter); }
    void OnTriggerStay2D(Collider2D& other) override { Note("stay", other, onStay); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other, onExit); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        collisions.push_back(c);
        mLog->push_back(mLabel + ".collide:" + c.gameObject->name());
        if (onCollide) onCollide(c);
    }

    std::function<void(Collider2D&)> onEnter, onStay, onExit;
    std::function<void(const Collision2D&)> onCollide;
    std::vector<Collision2D> collisions;

private:
    void Note(const char* what, Collider2D& other, const std::function<void(Collider2D&)>& then) {
        mLog->push_back(mLabel + "." + what + ":" + other.gameObject()->name());
        if (then) then(other);
    }
    std::vector<std::string>* mLog;
    std::string mLabel;
};

struct Sandbox {
    World world;
    PhysicsWorld physics{world};

    Sandbox() { world.AddSystem(&physics); }
    ~Sandbox() { world.RemoveSystem(&physics); }

    // A box collider on a new object; with a body type, also a Rigidbody2D.
    GameObject* Box(const std::string& name, Vector2 position, Vector2 size,
                    std::optional<RigidbodyType2D> body = std::nullopt, float degrees = 0.0f) {
        GameObject* go = Place(name, position, degrees, body);
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    GameObject* Circle(const std::string& name, Vector2 position, float radius,
                       std::optional<RigidbodyType2D> body = std::nullopt) {
        GameObject* go = Place(name, position, 0.0f, body);
        go->AddComponent<CircleCollider2D>()->radius = radius;
        return go;
    }
    // The usual floor: a static box whose top is at y = 0.
    GameObject* Ground(float width = 40.0f) { return Box("Ground", {0.0f, -0.5f}, {width, 1.0f}); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

private:
    GameObject* Place(const std::string& name, Vector2 position, float degrees, std::optional<RigidbodyType2D> body) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().position({position.x, position.y, 0.0f});
        go->transform().rotation(degrees);
        if (body) go->AddComponent<Rigidbody2D>()->bodyType = *body;
        return go;
    }
};

inline Vector2 Pos(GameObject* go) { return go->transform().position(); }

}  // namespace PhysicsTest
