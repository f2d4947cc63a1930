#pragma once
// A pressure button's cap (the component sits on the cap). Down() slides the cap to
// downLocal in 0.1 s, Up() back to upLocal; both can be bound to data events.
//
// With a sensing pad (`collider2D`, a trigger box lying on the ground over which the
// cap sits) the button presses itself, every frame, by the pads' rule (SwitchSensing):
// pressed while a grounded stickman or a crate rests on it, released the first frame it
// is clear, unchanged while a stickman is only in the air over it. Pressed, it also
// sends `movingPlatform` (when set) toward its end and plays soundDownFX at the switch;
// released, it sends the platform toward its start and plays soundUpFX.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace Engine {
class BoxCollider2D;
class MovingPlatform;
}  // namespace Engine

class ButtonSwitch : public Engine::Component {
public:
    // Level data.
    Engine::Vector3 upLocal{0.0f, 0.0f, 0.0f};    // the cap's local position released
    Engine::Vector3 downLocal{0.0f, 0.0f, 0.0f};  // ... and pressed
    Engine::Ref<Engine::BoxCollider2D> collider2D;  // the sensing pad; empty: only Up/Down move it
    Engine::Ref<Engine::MovingPlatform> movingPlatform;  // may be empty
    std::string soundUpFX;
    std::string soundDownFX;
    int pressLayerMask;  // what the pad senses (default: Player, MovingPlatforms, Platforms)

    // State.
    bool moveToEnd = false;  // pressed: the platform was sent toward its end

    ButtonSwitch();

    void Update() override;

    void Down();
    void Up();
};
