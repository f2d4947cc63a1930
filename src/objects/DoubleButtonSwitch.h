#pragma once
// Two pressure pads that drive one platform: pressed while something rests on either
// pad, released as soon as both are clear. Every frame both pads are sensed by the
// pads' rule (SwitchSensing: a grounded stickman or a crate or a moving platform
// presses; a stickman in the air over a pad changes nothing).
//
// Down() (pressed): both caps slide to downLocal in 0.1 s, the platform is sent toward
// its end and soundDownFX plays at the switch. Up() (released): the caps slide to
// upLocal, the platform is sent toward its start and soundUpFX plays.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace Engine {
class BoxCollider2D;
class MovingPlatform;
class Transform;
}  // namespace Engine

class DoubleButtonSwitch : public Engine::Component {
public:
    // Level data.
    std::vector<Engine::Ref<Engine::BoxCollider2D>> collider2Ds;  // the sensing pads 0 and 1
    std::vector<Engine::Ref<Engine::GameObject>> buttons;         // the caps of pads 0 and 1
    Engine::Ref<Engine::MovingPlatform> movingPlatform;           // may be empty
    Engine::Vector3 upLocal{0.0f, 0.0f, 0.0f};    // a cap's local position released
    Engine::Vector3 downLocal{0.0f, 0.0f, 0.0f};  // ... and pressed
    std::string soundUpFX;
    std::string soundDownFX;
    int pressLayerMask;  // default: Player, MovingPlatforms, Platforms

    // State.
    bool moveToEnd = false;  // pressed: the platform was sent toward its end

    DoubleButtonSwitch();

    void Update() override;

    void Down();
    void Up();

private:
    void MoveCaps(Engine::Vector3 local);
};
