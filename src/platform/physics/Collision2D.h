#pragma once
// What Component::OnCollisionEnter2D receives: the first contact between two solid
// colliders (not triggers), seen from the side that gets the call. The pointers are good
// for the call only; hold Ref<T> to keep one.
//
// Naming as the game's code expects: `collider` is the OTHER side's collider and
// `otherCollider` is the receiving side's own.
#include <array>

#include "platform/engine/Vector2.h"
#include "platform/physics/ContactPoint2D.h"

namespace Engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct Collision2D {
    Collider2D* collider = nullptr;          // the other collider
    Collider2D* otherCollider = nullptr;     // this side's collider
    Rigidbody2D* rigidbody = nullptr;        // the other's body; nullptr for a collider without one
    Rigidbody2D* otherRigidbody = nullptr;   // this side's body
    GameObject* gameObject = nullptr;        // the other's object
    // Velocity of this side relative to the other at the contact, before the contact
    // was resolved, m/s (a ball falling onto the ground sees a downward vector).
    Vector2 relativeVelocity;
    int contactCount = 0;                    // 1 or 2
    std::array<ContactPoint2D, 2> contacts{};

    Transform* transform() const;            // the other's transform
};

}  // namespace Engine
