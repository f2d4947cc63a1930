#pragma once
// Bobs its object toward a point and back, like a finger tapping: the local position
// goes from where it was at Awake to `reach` away from it and back, every `period`
// seconds of real time (so it keeps moving while the game is paused), eased in and out.
// Every hand taps in the same phase (taken from the time since start), so two hands on
// one control look like one.
// Put it on the drawn hand under the object the tutorials move, with `reach` pointing
// from the fingertip to the control (canvas units for UI, world units in the stage).
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class TutHandBob : public Engine::Component {
public:
    // Level data.
    Engine::Vector2 reach{0.0f, -40.0f};
    float period = 0.9f;  // seconds of one tap, > 0

    void Awake() override;
    void Update() override;

    // The offset from the resting place at `seconds` of real time (0 at each whole period).
    Engine::Vector2 OffsetAt(float seconds) const;

private:
    Engine::Vector3 mRest;
};
