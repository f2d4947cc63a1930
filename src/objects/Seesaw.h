#pragma once
// A board on a pivot that the stickmen tip toward the side they stand on. Its object
// turns about its own position; it needs a kinematic Rigidbody2D, a solid collider (the
// board, the first collider that is not a trigger) and a trigger over the board.
//
// Every physics step, each stickman in the trigger standing on the board (its position
// higher than the board's nearest point less 0.1) turns it by
//   -((x - leftBound) / (rightBound - leftBound) × 2 - 1) × smoothness   degrees,
// x its position: right of the middle turns it clockwise (right side down), at the
// middle not at all, at either end by smoothness. The bounds are the board's edges when
// the level starts (level). Every frame the angle is kept within ±angleLimit and, with
// nobody in the trigger, goes 0.1 degree further toward the side it leans to (a level
// board toward +angleLimit) until it rests on its limit, with `limitSound`.
#include <string>

#include "platform/engine/Component.h"

namespace Engine {
class Collider2D;
}

class Seesaw : public Engine::Component {
public:
    // Level data.
    float angleLimit = 15.0f;  // degrees either way
    float smoothness = 0.3f;   // degrees a physics step for a stickman at the very end
    std::string limitSound = "thunk";  // when the board comes to rest on a limit; "" for none

    static constexpr float kFallPerFrame = 0.1f;  // degrees

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;

    // The board's angle, degrees in (-180, 180].
    float Angle() const;
    int collisionCount() const { return mCollisionCount; }
    float leftBound() const { return mLeftBound; }
    float rightBound() const { return mRightBound; }

private:
    Engine::Collider2D* Board() const;
    // Writes `angle` clamped to the limits; plays the sound on arriving at one.
    void SetAngle(float angle);

    float mLeftBound = 0.0f;
    float mRightBound = 0.0f;
    int mCollisionCount = 0;
    Engine::Collider2D* mBoard = nullptr;
};
