#pragma once
// A lever a stickman turns by walking against it: the base of the game's levers
// (ToggleSwitch drives a platform; a fan lever can drive a fan the same way).
//
// Every frame (Update):
//   1. the area `collider2D` (a trigger box over the lever) is box-cast against the
//      stickmen's layer (SwitchSensing);
//   2. with a stickman there: speed := its normalised horizontal speed (-1..1) while it
//      is grounded, else 0; when speed × firstSpeed > 0 the arm `transformToggle` turns
//      by speed × -turnSpeed × the frame's game time about its z (walking right turns
//      it clockwise); then, at the first non-zero push of a contact, firstSpeed :=
//      speed. So a contact turns the lever only in the direction it began pushing, and
//      the first frame of a push turns it only if it goes the way of the last contact;
//   3. with nobody there the contact is over (lastIsHit false);
//   4. the arm's angle is brought into (-180, 180] and clamped to [minRotation,
//      maxRotation];
//   5. the lever is on while angle × fromRight < 0 (tilted clockwise for fromRight 1),
//      and LeverChanged(on) runs every frame with that answer.
// turnSpeed 960 is 16 degrees per frame at 60 frames a second, at any frame rate.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class BoxCollider2D;
class GameObject;
}  // namespace Engine

class LeverSwitch : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::GameObject> transformToggle;  // the arm, turning about its z
    Engine::Ref<Engine::BoxCollider2D> collider2D;    // the sensing area over the lever
    float fromRight = 1.0f;                           // +1 or -1: which tilt is on
    float minRotation = -40.0f;                       // degrees
    float maxRotation = 40.0f;                        // degrees
    float turnSpeed = 960.0f;                         // degrees a second at a whole push
    float startAngle = kKeepAngle;                    // degrees set on the arm at Awake; default: keep its own
    std::string soundFX;                              // played when the lever changes side
    int pusherLayerMask;                              // default: Player

    // State.
    float firstSpeed = 0.0f;  // the speed with which the current pushing contact began
    bool lastIsHit = false;   // a pushing contact is in progress

    static constexpr float kKeepAngle = 1000.0f;

    LeverSwitch();

    void Awake() override;
    void Update() override;

    // The arm's angle, degrees in (-180, 180], after the clamp of the last frame.
    float angle() const;
    // The lever is on its on side now.
    bool IsOn() const;

    static float ConvertToAngle180(float a);

protected:
    // After step 4 of every frame, with the lever's side.
    virtual void LeverChanged(bool on) = 0;
    void PlaySound() const;
};
