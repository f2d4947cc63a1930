#pragma once
// A small physics scene built in code, run headless by its test and usable as a
// showcase: three boxes fall through a trigger strip ("Sensor") onto a slippery ramp,
// slide off it and come to rest on the ground; a plank ("Flap") hinged to the world at
// its left end drops until its lower limit holds it.
//
// Objects (all roots): "Ground" (static box, top at y = 0), "Ramp" (static, turned
// -20 degrees), "Box 1".."Box 3" (dynamic 0.5 m boxes), "Sensor" (trigger), "Flap"
// (dynamic plank with a HingeJoint2D limited to kFlapLower..kFlapUpper degrees).
#include "platform/engine/World.h"

namespace Engine {

class PhysicsSample {
public:
    static constexpr int kBoxCount = 3;
    static constexpr float kBoxSize = 0.5f;
    static constexpr float kFlapLower = -45.0f;
    static constexpr float kFlapUpper = 0.0f;

    // Creates the objects in `world` (they join at its next commit point). The world
    // needs a PhysicsWorld.
    static void Build(World& world);
};

}  // namespace Engine
