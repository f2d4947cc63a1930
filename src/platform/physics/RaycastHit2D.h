#pragma once
// The result of a ray or box cast. A hit holds a checked handle to the collider, so a
// buffer of hits kept between steps never dangles: a collider destroyed since reads as
// no hit.
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;  // empty when nothing was hit
    Vector2 point;             // world point of contact (a box cast: on the hit collider's surface)
    Vector2 normal;            // unit surface normal of the hit collider, toward the caster
    float distance = 0.0f;     // metres travelled along the normalised direction
    float fraction = 0.0f;     // distance / the query's distance

    explicit operator bool() const { return static_cast<bool>(collider); }
    Rigidbody2D* rigidbody() const;  // the hit collider's body, or nullptr
    Transform* transform() const;    // the hit collider's transform, or nullptr
};

}  // namespace Engine
