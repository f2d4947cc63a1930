#pragma once
// Switches a fan on and off: its air column (the collider whose AirColumn pushes the
// stickmen), the blades' Animator, its air effects and its hum. When created the fan
// runs exactly when defaultOn. ToggleFanSwitch(status) sets all of them to `status`,
// except that a running fan that cannot be turned off (canTurnOff false) ignores every
// call. Driven by the fan lever (ToggleFanSwitch), which reads defaultOn and canTurnOff;
// data-bound events may call ItemFan.ToggleFanSwitch with true or false.
//
// Switched off, the air stops at once: the column collider is disabled, so from the
// next physics step nothing is pushed and a stickman in mid-air falls.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Animator;
class BoxCollider2D;
class GameObject;
}  // namespace Engine
class StickmanAudioSource;

class ItemFan : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::BoxCollider2D> collider2D;  // the air column (required)
    Engine::Ref<Engine::Animator> animator;         // the turning blades; may be empty
    Engine::Ref<Engine::GameObject> effect;         // the air effects; may be empty
    Engine::Ref<StickmanAudioSource> audioSource;   // the hum (a loop); may be empty
    bool defaultOn = true;    // runs when the level starts
    bool canTurnOff = false;  // once running, may be switched off again

    void Awake() override;

    void ToggleFanSwitch(bool status);
    // The column blows now.
    bool running() const;

private:
    void Apply(bool on);
};
