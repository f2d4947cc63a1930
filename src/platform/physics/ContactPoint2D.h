#pragma once
// One point of a physical contact, in world units.
#include "platform/engine/Vector2.h"

namespace Engine {

struct ContactPoint2D {
    Vector2 point;           // where the surfaces meet
    Vector2 normal;          // unit; points from the other collider toward the one receiving the call
    float separation = 0.0f; // distance between the surfaces (negative: overlap), metres
};

}  // namespace Engine
