/*
 * Feeds the stickman's state to its animator and puts the stickman back into play after a death.
 * InitializeAnimatorParameters looks up each row of a fixed table in the animator and keeps the
 * indices found; UpdateAnimators then writes by those indices without searching by name. Both
 * finish by passing the call on to the abilities. RespawnAt works apart from this and touches only
 * the condition, collision, position, health and feedback.
 */
#include "level/Stickman.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Transform.h"
#include "platform/kit/character/CharacterAbility.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/Health.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"

using Engine::AnimatorParameterType;

namespace {

// The table's parameters, in registration and update order.
enum Parameter {
    // Each value is the row in kParameters and also the slot in mTableParameters: kGrounded is 0,
    // kPushWall is 11. A parameter inserted here must be inserted at the same place in the table,
    // or values go out under the wrong names.
    kGrounded,
    kAirborne,
    kXSpeed,
    kYSpeed,
    kWorldXSpeed,
    kWorldYSpeed,
    kCollidingLeft,
    kCollidingRight,
    kCollidingBelow,
    kCollidingAbove,
    kIdle,
    kPushWall,
    kAlive,
    kFacingRight,
    kRandom,
    kRandomConstant,
    // Stays last so that it equals the number of rows, 16. An enumerator added without its row
    // still compiles and leaves a null name at the end of the table.
    kParameterCount
};

struct ParameterSpec {
    const char* name;
    AnimatorParameterType type;
};

constexpr ParameterSpec kParameters[kParameterCount] = {
    {"Grounded", AnimatorParameterType::Bool},       {"Airborne", AnimatorParameterType::Bool},
    {"xSpeed", AnimatorParameterType::Float},        {"ySpeed", AnimatorParameterType::Float},
    {"WorldXSpeed", AnimatorParameterType::Float},   {"WorldYSpeed", AnimatorParameterType::Float},
    {"CollidingLeft", AnimatorParameterType::Bool},  {"CollidingRight", AnimatorParameterType::Bool},
    {"CollidingBelow", AnimatorParameterType::Bool}, {"CollidingAbove", AnimatorParameterType::Bool},
    {"Idle", AnimatorParameterType::Bool},           {Stickman::_pushWallAnimationParameterName, AnimatorParameterType::Bool},
    {"Alive", AnimatorParameterType::Bool},          {"FacingRight", AnimatorParameterType::Bool},
    {"Random", AnimatorParameterType::Float},        {"RandomConstant", AnimatorParameterType::Int},
};

// Finding an index by name is not enough: a parameter of the same name but another type has an
// index yet is not registered. Such an index is absent from `present` and is refused here, as is
// -1.
bool Registered(int index, const std::vector<int>& present) {
    return index >= 0 && std::find(present.begin(), present.end(), index) != present.end();
}

}  // namespace

// A null spawnPoint skips only the move; the stickman is still unfrozen, turned, healed and
// revived where it stands.
void Stickman::RespawnAt(Engine::Transform* spawnPoint, Engine::FacingDirection facingDirection) {
    UnFreeze();
    Face(facingDirection);

    conditionState.ChangeState(Engine::CharacterCondition::Normal);
    Engine::CharacterController* c = controller();
    // The controller's own box is preferred; without a controller or a box, a collider on the
    // object itself is used.
    Engine::Collider2D* collider = c && c->boxCollider() ? c->boxCollider() : GetComponent<Engine::Collider2D>();
    if (collider) collider->enabled(true);
    if (c) c->CollisionsOn();

    if (spawnPoint) {
        Engine::Vector3 target = spawnPoint->position();
        // The depth stays the stickman's own: it says which stickman is drawn in front.
        float z = transform().position().z;
        // The controller's teleport moves the body with it and forgets what carried the
        // character (a platform it died on).
        if (c) c->SetTransformPosition({target.x, target.y});
        // The position is read again after the teleport and written only if x, y or z is off.
        // Without a controller nothing has moved yet, so this write does the whole move.
        Engine::Vector3 now = transform().position();
        if (now.x != target.x || now.y != target.y || now.z != z) transform().position({target.x, target.y, z});
    }

    // Health is filled before Revive, so Revive runs with full health.
    if (Engine::Health* h = health()) {
        h->ResetHealthToMaxHealth();
        h->Revive();
    }
    // Comes last so that the feedback plays at the new position.
    if (Engine::FeedbackPlayer* f = respawnFeedback.Get()) f->PlayFeedbacks(transform().position());
}

// Everything is reset before the animator is looked at, so a repeated call starts over, and a
// missing animator leaves -1 in each slot instead of stale indices.
void Stickman::InitializeAnimatorParameters() {
    mAnimatorParameters.clear();
    mTableParameters.assign(kParameterCount, -1);
    mPushWallAnimationParameter = -1;
    Engine::Animator* a = animator();
    if (!a) return;

    for (int i = 0; i < kParameterCount; ++i) {
        RegisterAnimatorParameter(a, kParameters[i].name, kParameters[i].type, mAnimatorParameters);
        int index = AnimatorParameterIndex(a, kParameters[i].name);
        if (Registered(index, mAnimatorParameters)) mTableParameters[static_cast<size_t>(i)] = index;
    }
    mPushWallAnimationParameter = mTableParameters[kPushWall];
    // Range leaves out its upper bound, giving 0 to 999.
    UpdateAnimatorInteger(a, mTableParameters[kRandomConstant], Engine::Random::Range(0, 1000), mAnimatorParameters);

    // The abilities' own parameters (the wave-hand poses, the walk).
    for (Engine::CharacterAbility* ability : abilities()) ability->InitializeAnimatorParameters();
}

void Stickman::UpdateAnimators() {
    Engine::Animator* a = animator();
    if (!useDefaultAnimatorHandling || !a) return;
    // The list has 16 slots once InitializeAnimatorParameters has run; before that it is empty and
    // at() would read past its end.
    if (mTableParameters.size() != kParameterCount) return;  // not registered yet
    const std::vector<int>& p = mAnimatorParameters;
    auto at = [this](Parameter k) { return mTableParameters[static_cast<size_t>(k)]; };

    if (Engine::CharacterController* c = controller()) {
        const auto& state = c->State();
        UpdateAnimatorBool(a, at(kGrounded), state.IsGrounded, p);
        UpdateAnimatorBool(a, at(kAirborne), !state.IsGrounded, p);
        UpdateAnimatorFloat(a, at(kXSpeed), c->Speed().x, p);
        UpdateAnimatorFloat(a, at(kYSpeed), c->Speed().y, p);
        UpdateAnimatorFloat(a, at(kWorldXSpeed), c->WorldSpeed().x, p);
        UpdateAnimatorFloat(a, at(kWorldYSpeed), c->WorldSpeed().y, p);
        UpdateAnimatorBool(a, at(kCollidingLeft), state.IsCollidingLeft, p);
        UpdateAnimatorBool(a, at(kCollidingRight), state.IsCollidingRight, p);
        UpdateAnimatorBool(a, at(kCollidingBelow), state.IsCollidingBelow, p);
        UpdateAnimatorBool(a, at(kCollidingAbove), state.IsCollidingAbove, p);
    }
    UpdateAnimatorBool(a, at(kIdle), movementState.CurrentState == Engine::MovementState::Idle, p);
    UpdateAnimatorBool(a, mPushWallAnimationParameter, movementState.CurrentState == Engine::MovementState::PushWall, p);
    UpdateAnimatorBool(a, at(kAlive), conditionState.CurrentState != Engine::CharacterCondition::Dead, p);
    UpdateAnimatorBool(a, at(kFacingRight), isFacingRight(), p);
    UpdateAnimatorFloat(a, at(kRandom), animatorRandomNumber(), p);

    // Abilities write after the table, so an ability that sets one of the same parameters has the
    // last word for the frame.
    for (Engine::CharacterAbility* ability : abilities())
        if (ability->isActiveAndEnabled() && ability->abilityInitialized()) ability->UpdateAnimator();
}

STICKDUO_COMPONENT(Stickman, "Character") { type.Field(FIELD(respawnFeedback)); }
