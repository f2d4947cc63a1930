#pragma once
// The fan lever: an arm (transformToggle) that a stickman pushes over by walking
// against it, switching one fan (ItemFan). Every frame:
//  1. box-cast collider2D (its bounds, unrotated, swept along the lever's up over its
//     own height) against the Player layer;
//  2. on a hit: speed := the stickman's normalised horizontal speed when it is grounded,
//     else 0; the arm turns by speed × -16 degrees (per 1/60 s of game time: walking
//     right turns it clockwise) only while speed has the sign of firstSpeed, the push
//     that began this contact (or, on a contact's first pushing frame, the one that
//     began the contact before); a contact's first non-zero push is remembered;
//  3. no hit: the contact is over;
//  4. the arm's angle is brought into (-180, 180] and clamped to [minRotation, maxRotation];
//  5. while the fan is on the indicator wheel spins by -5 degrees (per 1/60 s);
//  6. the lever is on when angle × fromRight < 0: going on switches the fan on, going
//     off switches it off when the fan canTurnOff (else the fan stays on and only the
//     arm moves); each change plays soundFX once at the lever.
// When created the arm is set to match the fan's start (on: -40 × fromRight, off: +40 ×
// fromRight). The turns are fixed angles per 1/60 s of game time rather than per drawn
// frame, so the lever feels the same at any frame rate and stands still while paused.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class BoxCollider2D;
class Transform;
class GameObject;
}  // namespace Engine
class ItemFan;

class ToggleFanSwitch : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::GameObject> transformToggle;  // the arm, turning about its z (required)
    Engine::Ref<Engine::BoxCollider2D> collider2D;    // the sensing area above the lever (required)
    Engine::Ref<ItemFan> fan;                         // the fan it drives (required)
    Engine::Ref<Engine::GameObject> switchIndicator;  // a wheel spinning while the fan runs; may be empty
    float fromRight = 1.0f;                           // +1 or -1: which tilt counts as on
    std::string soundFX;                              // played at each change of side; "" none

    // Degrees per 1/60 s: a whole-speed push, and the indicator's spin.
    static constexpr float kPushTurn = 16.0f;
    static constexpr float kIndicatorTurn = 5.0f;

    void Awake() override;
    void Update() override;

    // `a` degrees brought into (-180, 180].
    static float ConvertToAngle180(float a);

    bool fanOn() const { return mFanOn; }
    float minRotation() const { return mMinRotation; }
    float maxRotation() const { return mMaxRotation; }

private:
    // What the box cast finds on the Player layer, or nullptr.
    Engine::GameObject* Sense() const;

    float mMinRotation = -40.0f;
    float mMaxRotation = 40.0f;
    float mFirstSpeed = 0.0f;
    bool mLastIsHit = false;
    bool mFanOn = false;
};
