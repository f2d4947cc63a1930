#pragma once
// Jumping, tuned to forgive: a jump may start up to coyoteTime after walking off a
// ledge, a press up to jumpBufferTime before landing jumps on landing, and releasing
// the button while rising (after jumpMinimumDuration) cuts the rise by jumpReleaseCut.
// A full jump rises jumpHeight above the take-off point.
//
// Input: the "Jump" button of the character's InputManager; code can call JumpStart and
// JumpStop directly (AI, tutorials, jump pads).
#include "platform/kit/character/CharacterAbility.h"

namespace Engine {

class CharacterJump : public CharacterAbility {
public:
    // Data.
    float jumpHeight = 2.6f;           // units above the take-off point
    int numberOfJumps = 1;             // 2: a double jump in the air
    float coyoteTime = 0.1f;           // s after leaving the ground that a jump still starts
    float jumpBufferTime = 0.12f;      // s before landing that a press is kept
    float jumpReleaseCut = 0.5f;       // factor on the rising speed when released early
    float jumpMinimumDuration = 0.08f; // s of rise before a release may cut it
    bool jumpAuthorized = true;        // false: no new jump starts

    void Initialization() override;
    void HandleInput() override;
    void ProcessAbility() override;
    void ResetAbility() override;
    void OnRespawn() override { ResetAbility(); }
    void InitializeAnimatorParameters() override;
    void UpdateAnimator() override;

    // Starts a jump when one is allowed now (grounded, coyote, or jumps left); a press
    // that finds none allowed is buffered. Returns whether a jump started.
    bool JumpStart();
    // The button was released: cuts a rise that is still going up.
    void JumpStop();

    int numberOfJumpsLeft() const { return mJumpsLeft; }
    // The speed that rises exactly jumpHeight under the controller's gravity, units/s.
    float JumpSpeed() const;

private:
    bool CanJumpNow() const;
    void Jump();
    void Cut();

    int mJumpsLeft = 0;
    double mLastGroundedTime = -1e9;  // game seconds
    double mBufferedAt = -1e9;        // a press waiting for the ground
    bool mBufferReleased = false;     // ... and released before it fired
    double mJumpStartedAt = -1e9;
    bool mRising = false;             // a jump of ours is going up
    bool mCutPending = false;         // released before jumpMinimumDuration
    bool mCoyoteUsed = false;
};

}  // namespace Engine
