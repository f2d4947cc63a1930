#pragma once
// A platform hanging on a rope, given one push when the level starts so that it swings:
// a force of (-ForceOnStart, ForceOnStart) newtons on `hangingPlatform` for one physics
// step. The rope and the hinges are the level's (a Rope hung at its first segment, the
// platform's body hinged to the last one); the platform's body is dynamic.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Rigidbody2D;
}

class HangingPlatform : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::Rigidbody2D> hangingPlatform;  // required, dynamic
    float ForceOnStart = 50.0f;                         // newtons

    void Start() override;
};
