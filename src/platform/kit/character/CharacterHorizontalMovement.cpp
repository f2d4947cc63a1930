/*
 * Turns a horizontal input between -1 and 1 into walking speed for a CharacterController.
 * HandleInput or SetHorizontalMove stores the input; ProcessAbility then eases the controller's
 * horizontal speed towards input times walkSpeed, turns the character to face that way and picks
 * Walking or Idle. Nothing is moved here: the controller's next fixed step uses the speed and
 * refreshes the grounded and wall flags, so the flags read here describe the last step.
 */
#include "platform/kit/character/CharacterHorizontalMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/InputManager.h"

namespace Engine {
namespace {

// Returns the target itself once it is within maxStep, so the speed cannot overshoot: from 5 to 0
// in steps of 2 gives 3, 1, 0.
float MoveTowards(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

// The states ProcessAbility may replace with Walking or Idle; it leaves others alone even on the
// ground.
bool WalkState(MovementState s) {
    return s == MovementState::Null || s == MovementState::Idle || s == MovementState::Walking ||
           s == MovementState::Running || s == MovementState::PushWall;
}

}  // namespace

void CharacterHorizontalMovement::SetHorizontalMove(float value) { mHorizontalMovement = std::clamp(value, -1.0f, 1.0f); }

// While readInput is on, this overwrites whatever SetHorizontalMove stored; otherwise the stored
// value stays until changed.
void CharacterHorizontalMovement::HandleInput() {
    if (!readInput) return;
    if (InputManager* input = inputManager()) mHorizontalMovement = std::clamp(input->horizontal(), -1.0f, 1.0f);
}

float CharacterHorizontalMovement::normalizedHorizontalSpeed() const {
    // Input past the threshold is passed on unscaled: with a threshold of 0.2, 0.1 gives 0 and 0.5
    // stays 0.5.
    if (!CanAct() || std::fabs(mHorizontalMovement) < inputThreshold) return 0.0f;
    return mHorizontalMovement;
}

void CharacterHorizontalMovement::ResetHorizontalSpeed() {
    if (CharacterController* c = controller()) c->SetHorizontalForce(0.0f);
}

void CharacterHorizontalMovement::ResetAbility() {
    mHorizontalMovement = 0.0f;
    ResetHorizontalSpeed();
}

// Tests the input rather than the speed, since the controller zeroes speed that runs into a wall.
bool CharacterHorizontalMovement::PushingIntoWall() const {
    CharacterController* c = controller();
    if (!c) return false;
    float h = normalizedHorizontalSpeed();
    return (h < 0.0f && c->State().IsCollidingLeft) || (h > 0.0f && c->State().IsCollidingRight);
}

void CharacterHorizontalMovement::ProcessAbility() {
    CharacterController* c = controller();
    Character* ch = character();
    if (!c || !ch) return;
    // Frozen and dead characters are stopped by whoever froze or killed them, and a
    // controlled movement belongs to its owner; otherwise a character that may not act
    // lets its walk run down.
    CharacterCondition condition = ch->conditionState.CurrentState;
    if (condition == CharacterCondition::Frozen || condition == CharacterCondition::Dead ||
        condition == CharacterCondition::ControlledMovement)
        return;
    float h = normalizedHorizontalSpeed();
    if (h > 0.0f && !ch->isFacingRight()) ch->Face(FacingDirection::Right);
    else if (h < 0.0f && ch->isFacingRight()) ch->Face(FacingDirection::Left);

    const auto& state = c->State();
    float target = h * walkSpeed;
    float current = c->Speed().x;
    // A reversal counts as slowing down: at speed 4 with target -6 the product is negative, so
    // deceleration applies until the sign changes. From rest the product is 0 and acceleration
    // applies.
    bool speedingUp = std::fabs(target) > std::fabs(current) && target * current >= 0.0f;
    float rate = speedingUp ? acceleration : deceleration;
    if (!state.IsGrounded) rate *= airControl;
    c->SetHorizontalForce(MoveTowards(current, target, rate * Time::deltaTime()));

    MovementState s = ch->movementState.CurrentState;
    // IsGrounded stays true after an upward speed is set until the next fixed step, hence the
    // speed test.
    if (state.IsGrounded && c->Speed().y <= 0.0f && WalkState(s))
        ch->movementState.ChangeState(h != 0.0f ? MovementState::Walking : MovementState::Idle);
    HandleWalls();
}

void CharacterHorizontalMovement::HandleWalls() {
    Character* ch = character();
    CharacterController* c = controller();
    if (!ch || !c || !stopWalkingWhenCollidingWithAWall) return;
    MovementState s = ch->movementState.CurrentState;
    // Runs after the state choice above, so it can turn a fresh Walking into Idle.
    if ((s == MovementState::Walking || s == MovementState::Running) && c->State().IsGrounded && PushingIntoWall())
        ch->movementState.ChangeState(MovementState::Idle);
}

void CharacterHorizontalMovement::InitializeAnimatorParameters() {
    Character::RegisterAnimatorParameter(character() ? character()->animator() : nullptr, "Walking",
                                         AnimatorParameterType::Bool, mAnimatorParameters);
}

void CharacterHorizontalMovement::UpdateAnimator() {
    Character* ch = character();
    if (!ch) return;
    Character::UpdateAnimatorBool(ch->animator(), "Walking", ch->movementState.CurrentState == MovementState::Walking,
                                  mAnimatorParameters);
}

STICKDUO_COMPONENT(CharacterHorizontalMovement) { BindHorizontalMovementFields(type); }

}  // namespace Engine
