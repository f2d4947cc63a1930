#pragma once
// A line of the physics debug view: world coordinates and a colour per kind of collider,
// for the drawing module to render while PhysicsWorld::debugDraw is on.
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace Engine {

struct PhysicsDebugLine {
    Vector2 from;
    Vector2 to;
    Color color;

    static constexpr Color kStatic{0.45f, 0.85f, 0.45f};
    static constexpr Color kKinematic{0.45f, 0.55f, 0.95f};
    static constexpr Color kDynamic{0.95f, 0.65f, 0.55f};
    static constexpr Color kSleeping{0.6f, 0.6f, 0.6f};
    static constexpr Color kTrigger{0.95f, 0.85f, 0.25f};
    static constexpr Color kJoint{0.4f, 0.85f, 0.85f};
};

}  // namespace Engine
