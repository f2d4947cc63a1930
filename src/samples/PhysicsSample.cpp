/*
 * Lays out the physics scene with AddBox giving each object its collider; those that also get a
 * Rigidbody2D move, the others stay put.
 */
#include "samples/PhysicsSample.h"

#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {
namespace {

BoxCollider2D* AddBox(GameObject* go, Vector2 size, float friction) {
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->sharedMaterial.friction = friction;
    return box;
}

}  // namespace

void PhysicsSample::Build(World& world) {
    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().position({2.0f, -0.5f, 0.0f});
    AddBox(ground, {24.0f, 1.0f}, 0.8f);

    GameObject* ramp = world.CreateGameObject("Ramp");
    ramp->transform().position({-3.0f, 1.6f, 0.0f});
    ramp->transform().rotation(-20.0f);
    AddBox(ramp, {6.0f, 0.4f}, 0.05f);

    GameObject* sensor = world.CreateGameObject("Sensor");
    sensor->transform().position({-3.8f, 4.2f, 0.0f});
    AddBox(sensor, {3.0f, 0.4f}, 0.4f)->isTrigger = true;

    for (int i = 0; i < kBoxCount; ++i) {
        GameObject* box = world.CreateGameObject("Box " + std::to_string(i + 1));
        // The boxes start at (-4.6, 5.0), (-3.7, 6.5) and (-2.8, 8.0). The gaps exceed kBoxSize,
        // so they start apart and come down one after another.
        box->transform().position({-4.6f + 0.9f * static_cast<float>(i), 5.0f + 1.5f * static_cast<float>(i), 0.0f});
        box->AddComponent<Rigidbody2D>()->mass = 1.0f;
        AddBox(box, {kBoxSize, kBoxSize}, 0.4f);
    }

    GameObject* flap = world.CreateGameObject("Flap");
    flap->transform().position({6.0f, 3.0f, 0.0f});
    flap->AddComponent<Rigidbody2D>()->mass = 2.0f;
    AddBox(flap, {2.0f, 0.2f}, 0.4f);
    auto* hinge = flap->AddComponent<HingeJoint2D>();
    // The anchor is in the plank's own space: half its width of 2 to the left of the centre, which
    // pins the hinge at (5, 3) in the world.
    hinge->anchor = {-1.0f, 0.0f};
    hinge->useLimits = true;
    hinge->lowerAngle = kFlapLower;
    hinge->upperAngle = kFlapUpper;
}

}  // namespace Engine
