/*
 * Turns button edges into vertical speed on the controller and keeps count of the jumps left.
 * JumpStart either jumps at once or stores the time of the press; ProcessAbility refills or spends
 * the count, ends or cuts the rise, and fires a stored press on landing. Both paths ask CanJumpNow
 * before Jump, and mRising ties a release to a jump that is still going up.
 */
#include "platform/kit/character/CharacterJump.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/InputManager.h"

namespace Engine {
namespace {
// Serves as the "no press stored" mark for mBufferedAt, tested with > kNever, and as a ground time
// too old for coyoteTime. The initial values in the header must stay equal to it.
constexpr double kNever = -1e9;
}

void CharacterJump::Initialization() {
    CharacterAbility::Initialization();
    mJumpsLeft = numberOfJumps;
}

// From v² = 2·g·h: jumpHeight 2.6 under gravity 40 gives sqrt(208), about 14.4 units/s. Without a
// controller 40 is assumed.
float CharacterJump::JumpSpeed() const {
    CharacterController* c = controller();
    float g = c ? std::fabs(c->gravity) : 40.0f;
    return std::sqrt(2.0f * jumpHeight * g);
}

void CharacterJump::HandleInput() {
    InputManager* input = inputManager();
    if (!input) return;
    const auto& button = input->Button("Jump");
    if (button.down) JumpStart();
    if (button.up) JumpStop();
}

bool CharacterJump::CanJumpNow() const {
    CharacterController* c = controller();
    if (!c || !CanAct() || !jumpAuthorized || mJumpsLeft <= 0) return false;
    // Standing: a jump of ours that has not left the ground yet is still "grounded".
    if (c->State().IsGrounded && c->Speed().y <= 0.0f) return true;
    // A full count in the air means the ground was left without a jump, so the ground jump may
    // still be taken late.
    if (mJumpsLeft == numberOfJumps && !mCoyoteUsed && Time::timeAsDouble() - mLastGroundedTime <= coyoteTime)
        return true;
    // Air jumps: the ground jump is spent once the coyote time is over.
    return mJumpsLeft < numberOfJumps;
}

bool CharacterJump::JumpStart() {
    if (CanJumpNow()) {
        Jump();
        return true;
    }
    // Refusals by CanAct or jumpAuthorized are stored too; ProcessAbility asks CanJumpNow again
    // before it fires one.
    mBufferedAt = Time::timeAsDouble();
    mBufferReleased = false;
    return false;
}

void CharacterJump::Jump() {
    CharacterController* c = controller();
    Character* ch = character();
    // Read before the decrement: a coyote jump still has the full count and so becomes Jumping,
    // not DoubleJumping.
    bool fromGround = mJumpsLeft == numberOfJumps;
    c->SetVerticalForce(JumpSpeed());
    --mJumpsLeft;
    mRising = true;
    mCoyoteUsed = true;
    mCutPending = false;
    mBufferedAt = kNever;
    mJumpStartedAt = Time::timeAsDouble();
    ch->movementState.ChangeState(fromGround ? MovementState::Jumping : MovementState::DoubleJumping);
    PlayAbilityStartFeedbacks();
}

void CharacterJump::JumpStop() {
    if (mBufferedAt > kNever) mBufferReleased = true;
    if (!mRising) return;
    if (Time::timeAsDouble() - mJumpStartedAt >= jumpMinimumDuration) Cut();
    else mCutPending = true;
}

void CharacterJump::Cut() {
    CharacterController* c = controller();
    // Only upward speed is scaled, so a fall is never slowed: at 0.5, a rise of 10 units/s becomes
    // 5.
    if (c && c->Speed().y > 0.0f) c->SetVerticalForce(c->Speed().y * jumpReleaseCut);
    mRising = false;
    mCutPending = false;
}

void CharacterJump::ProcessAbility() {
    CharacterController* c = controller();
    if (!c) return;
    double now = Time::timeAsDouble();
    const auto& state = c->State();
    // Just after take-off IsGrounded can still be true; without the speed test the jump just spent
    // would be refilled.
    bool grounded = state.IsGrounded && c->Speed().y <= 0.0f;
    if (grounded) {
        mLastGroundedTime = now;
        mJumpsLeft = numberOfJumps;
        mCoyoteUsed = false;
        mRising = false;
        mCutPending = false;
    } else if (mJumpsLeft == numberOfJumps && (mCoyoteUsed || now - mLastGroundedTime > coyoteTime)) {
        // Walking off a ledge costs the ground jump once coyoteTime is over: of 2 jumps, 1 is left
        // for the air; of 1, none.
        mJumpsLeft = numberOfJumps - 1;
    }

    if (mRising) {
        if (c->Speed().y <= 0.0f || state.IsCollidingAbove) {
            mRising = false;
            mCutPending = false;
        } else if (mCutPending && now - mJumpStartedAt >= jumpMinimumDuration) {
            Cut();
        }
    }

    // A press kept from just before landing fires now; released meanwhile, it is a
    // short hop.
    if (mBufferedAt > kNever) {
        if (now - mBufferedAt > jumpBufferTime) {
            mBufferedAt = kNever;
        } else if (grounded && CanJumpNow()) {
            // Jump clears mCutPending, so the release is copied first and applied after it; the
            // cut then waits for jumpMinimumDuration.
            bool released = mBufferReleased;
            Jump();
            if (released) mCutPending = true;
        }
    }
}

void CharacterJump::ResetAbility() {
    mJumpsLeft = numberOfJumps;
    mBufferedAt = kNever;
    mBufferReleased = false;
    mRising = false;
    mCutPending = false;
    mCoyoteUsed = false;
    // Forgets the last ground contact, so a character reset in mid-air gets no coyote jump before
    // it lands.
    mLastGroundedTime = kNever;
}

void CharacterJump::InitializeAnimatorParameters() {
    Animator* a = character() ? character()->animator() : nullptr;
    Character::RegisterAnimatorParameter(a, "Jumping", AnimatorParameterType::Bool, mAnimatorParameters);
    Character::RegisterAnimatorParameter(a, "DoubleJumping", AnimatorParameterType::Bool, mAnimatorParameters);
}

void CharacterJump::UpdateAnimator() {
    Character* ch = character();
    if (!ch) return;
    MovementState s = ch->movementState.CurrentState;
    Character::UpdateAnimatorBool(ch->animator(), "Jumping", s == MovementState::Jumping, mAnimatorParameters);
    Character::UpdateAnimatorBool(ch->animator(), "DoubleJumping", s == MovementState::DoubleJumping,
                                  mAnimatorParameters);
}

STICKDUO_COMPONENT(CharacterJump) { BindJumpFields(type); }

}  // namespace Engine
