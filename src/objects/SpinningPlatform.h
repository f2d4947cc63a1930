#pragma once
// A platform, arm or wheel that turns for ever about its own position: a quarter turn
// every 1 / speed seconds (90 × speed degrees/s), counter-clockwise, or clockwise. What a
// stickman stands on is a child with a kinematic Rigidbody2D of its own, so the turn
// moves it by velocity and the controller carries its rider (one body on the turning
// object, the seats its colliders, measured more than twice as dear a frame). Seats that must stay
// level have ObjectNoRotate, which the turn sets level again in the same write, so the
// riders' carrying after the frame's tweens never sees a seat tilted by that frame's turn.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

class ObjectNoRotate;

class SpinningPlatform : public Engine::Component {
public:
    // Level data.
    bool clockwise = false;
    float speed = 0.25f;  // quarter turns a second (> 0)

    void Start() override;

private:
    void Rotate();
    Engine::Tween mTurn;
    std::vector<Engine::Ref<ObjectNoRotate>> mSeats;
};
