/*
 * Drives a character frame by frame: the cached abilities run between an airborne check and the
 * animator update, and all of them share the movement and condition state machines. Awake has to
 * come first, since it fills the ability cache and the controller reference that Start and Update
 * use. Freezing, disabling and respawning act on the controller as well as on the character's own
 * state. The class's animator writes pass through a list of registered parameter indices, so they
 * are dropped until InitializeAnimatorParameters has filled it.
 */
#include "platform/kit/character/Character.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Transform.h"
#include "platform/kit/character/AIBrain.h"
#include "platform/kit/character/CharacterAbility.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/Health.h"
#include "platform/kit/character/InputManager.h"
#include "platform/physics/BoxCollider2D.h"

namespace Engine {
namespace {

// The states UpdateAirborneState may replace. Others, such as Swimming, Pushing or Win, stay until
// something else changes them, even when the character leaves the ground. A newly added state
// falls under default and is kept as well.
bool IsLocomotion(MovementState s) {
    switch (s) {
        case MovementState::Null:
        case MovementState::Idle:
        case MovementState::Walking:
        case MovementState::Running:
        case MovementState::Jumping:
        case MovementState::DoubleJumping:
        case MovementState::Falling:
        case MovementState::PushWall:
            return true;
        default:
            return false;
    }
}

// AnimatorParameterIndex gives -1 when there is no animator, so negative indices are refused
// before the list is searched.
bool Present(int index, const std::vector<int>& present) {
    return index >= 0 && std::find(present.begin(), present.end(), index) != present.end();
}

}  // namespace

// Defined here, where the types that the header only forward-declares and holds in Ref members are
// complete.
Character::Character() = default;
Character::~Character() = default;

void Character::Awake() {
    mController = Ref<CharacterController>(GetComponent<CharacterController>());
    CacheAbilities();
    mFacingRight = initialFacingDirection == FacingDirection::Right;
    ApplyFacing();
    // Only the Null state is replaced, so a state set before Awake survives.
    if (movementState.CurrentState == MovementState::Null) movementState.CurrentState = MovementState::Idle;
}

void Character::Start() {
    // A choice made through SetInputManager before Start wins, and that includes nullptr, which
    // leaves the player unbound.
    if (characterType == CharacterType::Player && !mInputChosen) mInput = Ref<InputManager>(InputManager::ForPlayer(playerID));
    // The brain thinks for a character no player controls.
    if (AIBrain* b = brain()) b->brainActive = characterType == CharacterType::AI;
    // Abilities whose own Start comes later are initialised now, so they can register
    // their animator parameters.
    for (CharacterAbility* a : mAbilities)
        if (!a->abilityInitialized()) a->Initialization();
    InitializeAnimatorParameters();
}

void Character::Update() {
    bool stale = false;
    // A Ref turns false once its ability is destroyed, while the raw pointer in mAbilities would
    // dangle. One dead entry rebuilds both lists before any ability is called. An added ability
    // leaves the Refs valid, so it is not noticed here.
    for (const auto& r : mAbilityRefs) stale = stale || !r;
    if (stale) CacheAbilities();

    // Comes first so that the abilities see this frame's Falling or Idle, and a state they choose
    // afterwards is the one the animator gets.
    UpdateAirborneState();
    ProcessAbilities();
    // Drawn outside the condition below, so the number keeps changing for code that turned default
    // animator handling off.
    mAnimatorRandom = Random::Value();
    if (useDefaultAnimatorHandling && animator()) UpdateAnimators();
}

// Both lists are rebuilt together and in the same order: raw pointers for the calls, Refs to tell
// when one of those pointers has died.
void Character::CacheAbilities() {
    mAbilities = gameObject()->GetComponents<CharacterAbility>();
    mAbilityRefs.clear();
    for (CharacterAbility* a : mAbilities) mAbilityRefs.emplace_back(a);
}

// With abilities A and B the calls are A input, A early, B input, B early, A process, B process, A
// late, B late, so late work can rely on the main work of the others being done. Neither
// abilityPermitted nor the condition state is looked at here: an ability that must rest while the
// character is frozen has to check that itself, for example with CanAct.
void Character::ProcessAbilities() {
    auto ready = [](CharacterAbility* a) { return a->isActiveAndEnabled() && a->abilityInitialized(); };
    // Indices and a fresh check each time: an ability may disable another.
    for (size_t i = 0; i < mAbilities.size(); ++i)
        if (ready(mAbilities[i])) {
            // Readiness is not tested again between these two calls, so an ability that disables
            // itself in HandleInput still gets its EarlyProcessAbility this frame.
            mAbilities[i]->HandleInput();
            mAbilities[i]->EarlyProcessAbility();
        }
    for (size_t i = 0; i < mAbilities.size(); ++i)
        if (ready(mAbilities[i])) mAbilities[i]->ProcessAbility();
    for (size_t i = 0; i < mAbilities.size(); ++i)
        if (ready(mAbilities[i])) mAbilities[i]->LateProcessAbility();
}

// Off the ground, Jumping with a vertical speed of 3 stays Jumping, and at -0.5 it becomes
// Falling; once grounded at speed 0 it becomes Idle. Walking on the ground matches neither branch
// and is left to the abilities. Outside the Normal condition nothing changes.
void Character::UpdateAirborneState() {
    CharacterController* c = controller();
    if (!c || conditionState.CurrentState != CharacterCondition::Normal) return;
    MovementState s = movementState.CurrentState;
    if (!IsLocomotion(s)) return;
    const auto& st = c->State();
    // A jump can already have its upward speed while the ground flag is still set. Landing
    // therefore also asks for a vertical speed of zero or less, or such a jump would be turned
    // back to Idle at once.
    if (!st.IsGrounded && c->Speed().y < 0.0f) {
        movementState.ChangeState(MovementState::Falling);
    } else if (st.IsGrounded && c->Speed().y <= 0.0f &&
               (s == MovementState::Falling || s == MovementState::Jumping || s == MovementState::DoubleJumping ||
                s == MovementState::Null)) {
        movementState.ChangeState(MovementState::Idle);
    }
}

// Looked up on first use and again for as long as the reference is empty, so a Health added later
// is picked up.
Health* Character::health() const {
    if (!mHealth) mHealth = Ref<Health>(GetComponent<Health>());
    return mHealth.Get();
}

Animator* Character::animator() const { return characterAnimator.Get(); }

// An unbound Player asks again on each call, so it does not matter whether the character or its
// manager exists first. Once a manager is bound, changing playerID does not rebind it while that
// manager lives.
InputManager* Character::linkedInputManager() const {
    if (!mInput && !mInputChosen && characterType == CharacterType::Player)
        mInput = Ref<InputManager>(InputManager::ForPlayer(playerID));
    return mInput.Get();
}

// The flag is set for nullptr too. That makes an unbinding last; without it the next
// linkedInputManager call would bind a Player again.
void Character::SetInputManager(InputManager* input) {
    mInput = Ref<InputManager>(input);
    mInputChosen = true;
}

// The direction is stored even when there is no model to mirror, so isFacingRight and the
// FacingRight parameter still follow it.
void Character::Face(FacingDirection direction) {
    mFacingRight = direction == FacingDirection::Right;
    ApplyFacing();
}

void Character::Flip() { Face(mFacingRight ? FacingDirection::Left : FacingDirection::Right); }

void Character::ApplyFacing() {
    GameObject* model = characterModel.Get();
    if (!model) return;
    Vector3 s = model->transform().localScale();
    // Starts from the absolute scale, so repeated calls give the same result and the size is kept:
    // an x scale of 1.5 becomes -1.5 facing left and 1.5 facing right again. The model is taken to
    // look right at a positive x scale.
    float x = std::fabs(s.x) * (mFacingRight ? 1.0f : -1.0f);
    if (x != s.x) model->transform().localScale({x, s.y, s.z});
}

void Character::Freeze() {
    // A second Freeze must not reach the lines below: it would save Frozen as the condition to
    // return to and gravity as off, and UnFreeze would then restore exactly that.
    if (conditionState.CurrentState == CharacterCondition::Frozen) return;
    mConditionBeforeFreeze = conditionState.CurrentState;
    conditionState.ChangeState(CharacterCondition::Frozen);
    if (CharacterController* c = controller()) {
        mGravityBeforeFreeze = c->gravityActive();
        c->GravityActive(false);
        c->SetForce({});
    }
}

// The saved condition and gravity mean something only after Freeze has stored them, so in any
// other condition this leaves both alone.
void Character::UnFreeze() {
    if (conditionState.CurrentState != CharacterCondition::Frozen) return;
    if (CharacterController* c = controller()) c->GravityActive(mGravityBeforeFreeze);
    conditionState.ChangeState(mConditionBeforeFreeze);
}

// Neither state machine is touched, so after Enable the character goes on with the condition and
// movement state it had, unless something changed them in between.
void Character::Disable() {
    enabled(false);
    if (CharacterController* c = controller()) {
        c->SetForce({});
        c->enabled(false);
    }
}

void Character::Enable() {
    enabled(true);
    if (CharacterController* c = controller()) c->enabled(true);
}

void Character::RespawnAt(Transform* spawnPoint, FacingDirection direction) {
    // Has to precede the forced Normal below, because it puts back the condition saved by Freeze.
    // A character frozen while Stunned becomes Stunned here and Normal two lines later; the other
    // way round, UnFreeze would find nothing to undo.
    UnFreeze();
    Face(direction);
    conditionState.ChangeState(CharacterCondition::Normal);
    enabled(true);
    if (CharacterController* c = controller()) {
        c->enabled(true);
        if (BoxCollider2D* box = c->boxCollider()) box->enabled(true);
        c->CollisionsOn();
        // Set outright, because UnFreeze skips gravity when the condition moved on from Frozen,
        // for instance to Dead, before the respawn.
        c->GravityActive(true);
        c->ResetController();
        // Without a spawn point the character comes back where it is.
        if (spawnPoint) {
            Vector3 p = spawnPoint->position();
            c->SetTransformPosition({p.x, p.y});
        }
    } else if (spawnPoint) {
        // Only x and y come from the spawn point and the character keeps its own depth: at z 2, a
        // spawn point at (5, 1, 0) puts it at (5, 1, 2).
        Vector3 p = spawnPoint->position();
        transform().position({p.x, p.y, transform().position().z});
    }
    // Set directly, since UpdateAirborneState would not lead out of states such as Win or
    // Swimming.
    movementState.ChangeState(MovementState::Idle);
    if (Health* h = health()) {
        h->ResetHealthToMaxHealth();
        h->Revive();
    }
}

// ---- animator ----

void Character::InitializeAnimatorParameters() {
    // Cleared first, so a repeated call builds the list afresh for the current animator. With no
    // animator it stays empty and the abilities are not asked to register.
    mAnimatorParameters.clear();
    Animator* a = animator();
    if (!a) return;
    using P = AnimatorParameterType;
    RegisterAnimatorParameter(a, "Grounded", P::Bool, mAnimatorParameters);
    RegisterAnimatorParameter(a, "Airborne", P::Bool, mAnimatorParameters);
    RegisterAnimatorParameter(a, "xSpeed", P::Float, mAnimatorParameters);
    RegisterAnimatorParameter(a, "ySpeed", P::Float, mAnimatorParameters);
    RegisterAnimatorParameter(a, "WorldXSpeed", P::Float, mAnimatorParameters);
    RegisterAnimatorParameter(a, "WorldYSpeed", P::Float, mAnimatorParameters);
    RegisterAnimatorParameter(a, "CollidingLeft", P::Bool, mAnimatorParameters);
    RegisterAnimatorParameter(a, "CollidingRight", P::Bool, mAnimatorParameters);
    RegisterAnimatorParameter(a, "CollidingBelow", P::Bool, mAnimatorParameters);
    RegisterAnimatorParameter(a, "CollidingAbove", P::Bool, mAnimatorParameters);
    RegisterAnimatorParameter(a, "Idle", P::Bool, mAnimatorParameters);
    RegisterAnimatorParameter(a, "Alive", P::Bool, mAnimatorParameters);
    RegisterAnimatorParameter(a, "FacingRight", P::Bool, mAnimatorParameters);
    RegisterAnimatorParameter(a, "Random", P::Float, mAnimatorParameters);
    RegisterAnimatorParameter(a, "RandomConstant", P::Int, mAnimatorParameters);
    // Written here and not in UpdateAnimators, so the value holds until the parameters are
    // initialised again, while Random gets a new one with each update.
    UpdateAnimatorInteger(a, "RandomConstant", Random::Range(0, 1000), mAnimatorParameters);
    // Every cached ability is asked, enabled or not, so one that is switched on later already has
    // its parameters registered.
    for (CharacterAbility* ability : mAbilities) ability->InitializeAnimatorParameters();
}

void Character::UpdateAnimators() {
    Animator* a = animator();
    if (!a) return;
    const auto& p = mAnimatorParameters;
    // Without a controller the motion and contact parameters keep their last values, while those
    // below are still written.
    if (CharacterController* c = controller()) {
        const auto& s = c->State();
        UpdateAnimatorBool(a, "Grounded", s.IsGrounded, p);
        UpdateAnimatorBool(a, "Airborne", !s.IsGrounded, p);
        UpdateAnimatorFloat(a, "xSpeed", c->Speed().x, p);
        UpdateAnimatorFloat(a, "ySpeed", c->Speed().y, p);
        UpdateAnimatorFloat(a, "WorldXSpeed", c->WorldSpeed().x, p);
        UpdateAnimatorFloat(a, "WorldYSpeed", c->WorldSpeed().y, p);
        UpdateAnimatorBool(a, "CollidingLeft", s.IsCollidingLeft, p);
        UpdateAnimatorBool(a, "CollidingRight", s.IsCollidingRight, p);
        UpdateAnimatorBool(a, "CollidingBelow", s.IsCollidingBelow, p);
        UpdateAnimatorBool(a, "CollidingAbove", s.IsCollidingAbove, p);
    }
    UpdateAnimatorBool(a, "Idle", movementState.CurrentState == MovementState::Idle, p);
    // Only Dead counts as not alive; a Frozen or Stunned character still reports true.
    UpdateAnimatorBool(a, "Alive", conditionState.CurrentState != CharacterCondition::Dead, p);
    UpdateAnimatorBool(a, "FacingRight", mFacingRight, p);
    UpdateAnimatorFloat(a, "Random", mAnimatorRandom, p);
    // A disabled ability is skipped, so its parameters stay at the last values written.
    for (CharacterAbility* ability : mAbilities)
        if (ability->isActiveAndEnabled() && ability->abilityInitialized()) ability->UpdateAnimator();
}

int Character::AnimatorParameterIndex(Animator* animator, const std::string& name) {
    return animator ? animator->ParameterIndex(name) : -1;
}

void Character::RegisterAnimatorParameter(Animator* animator, std::string name, AnimatorParameterType type,
                                          std::vector<int>& present) {
    // The type has to match as well as the name. If an animator has Grounded as a float, it is not
    // registered as a Bool and later Bool writes to it are dropped.
    if (!animator || !animator->HasParameter(name, type)) return;
    int index = animator->ParameterIndex(name);
    if (index >= 0 && !Present(index, present)) present.push_back(index);
}

// Searches for the name on each call; a caller that writes often can keep the index and use the
// overload below.
void Character::UpdateAnimatorBool(Animator* animator, std::string name, bool value, const std::vector<int>& present) {
    UpdateAnimatorBool(animator, AnimatorParameterIndex(animator, name), value, present);
}

// The indices in `present` belong to the animator they were registered with. Used with another
// animator, the list could let through or block the wrong parameters.
void Character::UpdateAnimatorBool(Animator* animator, int index, bool value, const std::vector<int>& present) {
    if (animator && Present(index, present)) animator->SetBool(index, value);
}

void Character::UpdateAnimatorFloat(Animator* animator, std::string name, float value, const std::vector<int>& present) {
    UpdateAnimatorFloat(animator, AnimatorParameterIndex(animator, name), value, present);
}

void Character::UpdateAnimatorFloat(Animator* animator, int index, float value, const std::vector<int>& present) {
    if (animator && Present(index, present)) animator->SetFloat(index, value);
}

void Character::UpdateAnimatorInteger(Animator* animator, std::string name, int value, const std::vector<int>& present) {
    UpdateAnimatorInteger(animator, AnimatorParameterIndex(animator, name), value, present);
}

void Character::UpdateAnimatorInteger(Animator* animator, int index, int value, const std::vector<int>& present) {
    if (animator && Present(index, present)) animator->SetInteger(index, value);
}

void Character::UpdateAnimatorTrigger(Animator* animator, std::string name, const std::vector<int>& present) {
    int index = AnimatorParameterIndex(animator, name);
    if (animator && Present(index, present)) animator->SetTrigger(index);
}

// Pairs each value with its text name. A value added to one of these enums needs its own pair here
// to have a name.
STICKDUO_ENUM(CharacterType, {"Player", CharacterType::Player}, {"AI", CharacterType::AI});
STICKDUO_ENUM(CharacterCondition,
              {"Normal", CharacterCondition::Normal},
              {"ControlledMovement", CharacterCondition::ControlledMovement},
              {"Frozen", CharacterCondition::Frozen},
              {"Paused", CharacterCondition::Paused},
              {"Dead", CharacterCondition::Dead},
              {"Stunned", CharacterCondition::Stunned});
STICKDUO_ENUM(MovementState,
              {"Null", MovementState::Null},
              {"Idle", MovementState::Idle},
              {"Walking", MovementState::Walking},
              {"Running", MovementState::Running},
              {"Jumping", MovementState::Jumping},
              {"DoubleJumping", MovementState::DoubleJumping},
              {"Falling", MovementState::Falling},
              {"PushWall", MovementState::PushWall},
              {"WaveHand", MovementState::WaveHand},
              {"Win", MovementState::Win},
              {"Pushing", MovementState::Pushing},
              {"Swimming", MovementState::Swimming});
STICKDUO_ENUM(FacingDirection, {"Left", FacingDirection::Left}, {"Right", FacingDirection::Right});

STICKDUO_COMPONENT(Character) { BindCharacterFields(type); }

}  // namespace Engine
