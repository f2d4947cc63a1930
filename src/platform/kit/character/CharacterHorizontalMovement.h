#pragma once
// Walking: eases the controller's horizontal speed toward walkSpeed × the horizontal
// input (-1..1), with `acceleration` when speeding up and `deceleration` when slowing or
// turning, both scaled by airControl while airborne. Turns the character to face where
// it walks and keeps the movement state Idle or Walking while grounded (it leaves
// WaveHand, Win, Pushing and Swimming to their owners).
//
// Input: the character's InputManager when readInput is set and one is bound; otherwise
// the value given to SetHorizontalMove (AI, tutorials), which stays until changed.
#include "platform/kit/character/CharacterAbility.h"

namespace Engine {

class CharacterHorizontalMovement : public CharacterAbility {
public:
    // Data.
    float walkSpeed = 5.0f;       // units/s at full input
    float acceleration = 60.0f;   // units/s² toward a faster speed
    float deceleration = 80.0f;   // units/s² toward a slower speed (or the other way)
    float airControl = 0.8f;      // 0..1: share of the above while airborne
    bool stopWalkingWhenCollidingWithAWall = true;
    bool readInput = true;
    float inputThreshold = 0.1f;  // |input| below this is no input

    void HandleInput() override;
    void ProcessAbility() override;
    void ResetAbility() override;
    void InitializeAnimatorParameters() override;
    void UpdateAnimator() override;

    // -1..1; kept until changed (input overwrites it each frame when read).
    void SetHorizontalMove(float value);
    float horizontalMovement() const { return mHorizontalMovement; }
    // The controller's horizontal speed over walkSpeed, -1..1 (negative to the left).
    float normalizedHorizontalSpeed() const;
    // Horizontal speed to 0 at once (the input stays).
    void ResetHorizontalSpeed();

    // The kit's wall rule, after the speed is set: walking into a wall while grounded
    // stops the walk (speed 0, state Idle). The game replaces it with its push pose.
    virtual void HandleWalls();

protected:
    // Whether the controller touches a wall on the side the input pushes toward.
    bool PushingIntoWall() const;

private:
    float mHorizontalMovement = 0.0f;
};

}  // namespace Engine
