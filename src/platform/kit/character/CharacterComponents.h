/*
 * Maps data keys to the members of each kit class, through templates that work for the class
 * itself or a subclass of it. The ability templates build on BindAbilityFields, while those for
 * the character, controller, health and swap manager start straight from the binding. Each
 * template returns the binding it was given, so a game can chain its own fields after the
 * inherited ones.
 */
#pragma once
// Registers the kit's character components and enums with the scene data registry.
//
// The Bind...Fields templates add a base's fields to a binding, so a game subclass that
// replaces a kit class in a prefab takes the same data:
//
//   auto b = registry.Register<StickmanMovement>("StickmanMovement");
//   BindHorizontalMovementFields(b);
//
// Layer masks are read from a list of layer names (["Platforms", "Player"]) or a number.
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/kit/character/AIBrain.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterAbility.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"
#include "platform/kit/character/CharacterJump.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/kit/character/CharacterSwapManager.h"
#include "platform/kit/character/Health.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/feedback/FeedbackPlayer.h"

namespace Engine {

// Covers the kit's own classes only; a game subclass is registered by the game and then passed to
// the template of its base.
void RegisterKitCharacterComponents(ComponentRegistry& registry);

// A layer mask from data: a list of layer names or an integer.
void ReadLayerMask(const nlohmann::json& j, int& mask, LoadContext& ctx);

template <class T>
TypeBinding<T>& BindCharacterFields(TypeBinding<T>& b) {
    // When T is a subclass, &T::characterType still has the type CharacterType Character::*,
    // because the member is declared in the base. The cast turns it into a pointer to a member of
    // T, the type the binding works with. It also pins the field's type: changing a member from
    // float to int without changing its cast here does not compile.
    return b.Field("characterType", static_cast<CharacterType T::*>(&T::characterType))
        .Field("playerID", static_cast<std::string T::*>(&T::playerID))
        .Field("initialFacingDirection", static_cast<FacingDirection T::*>(&T::initialFacingDirection))
        .Field("characterModel", static_cast<Ref<GameObject> T::*>(&T::characterModel))
        .Field("characterAnimator", static_cast<Ref<Animator> T::*>(&T::characterAnimator))
        .Field("useDefaultAnimatorHandling", static_cast<bool T::*>(&T::useDefaultAnimatorHandling))
        .Field("characterBrain", static_cast<Ref<AIBrain> T::*>(&T::characterBrain));
}

// The movement, jump and swap templates call this themselves, so a subclass bound through one of
// them needs no separate call. Use it directly for an ability that derives from CharacterAbility
// alone.
template <class T>
TypeBinding<T>& BindAbilityFields(TypeBinding<T>& b) {
    return b.Field("abilityStartFeedbacks", static_cast<Ref<FeedbackPlayer> T::*>(&T::abilityStartFeedbacks))
        .Field("abilityStopFeedbacks", static_cast<Ref<FeedbackPlayer> T::*>(&T::abilityStopFeedbacks))
        .Field("abilityPermitted", static_cast<bool T::*>(&T::abilityPermitted));
}

template <class T>
TypeBinding<T>& BindHorizontalMovementFields(TypeBinding<T>& b) {
    // The shared ability fields go in first and the chain continues on the same binding, so a walk
    // takes ten keys: three from the ability and seven of its own.
    return BindAbilityFields(b)
        .Field("walkSpeed", static_cast<float T::*>(&T::walkSpeed))
        .Field("acceleration", static_cast<float T::*>(&T::acceleration))
        .Field("deceleration", static_cast<float T::*>(&T::deceleration))
        .Field("airControl", static_cast<float T::*>(&T::airControl))
        .Field("stopWalkingWhenCollidingWithAWall", static_cast<bool T::*>(&T::stopWalkingWhenCollidingWithAWall))
        .Field("readInput", static_cast<bool T::*>(&T::readInput))
        .Field("inputThreshold", static_cast<float T::*>(&T::inputThreshold));
}

template <class T>
TypeBinding<T>& BindJumpFields(TypeBinding<T>& b) {
    return BindAbilityFields(b)
        .Field("jumpHeight", static_cast<float T::*>(&T::jumpHeight))
        .Field("numberOfJumps", static_cast<int T::*>(&T::numberOfJumps))
        .Field("coyoteTime", static_cast<float T::*>(&T::coyoteTime))
        .Field("jumpBufferTime", static_cast<float T::*>(&T::jumpBufferTime))
        .Field("jumpReleaseCut", static_cast<float T::*>(&T::jumpReleaseCut))
        .Field("jumpMinimumDuration", static_cast<float T::*>(&T::jumpMinimumDuration))
        .Field("jumpAuthorized", static_cast<bool T::*>(&T::jumpAuthorized));
}

template <class T>
TypeBinding<T>& BindSwapFields(TypeBinding<T>& b) {
    // Keys repeat the members' spelling, capitals included: the swap has "PlayerID" where the
    // character has "playerID". They are separate fields on separate components, and setting one
    // in data does not set the other.
    return BindAbilityFields(b)
        .Field("Order", static_cast<int T::*>(&T::Order))
        .Field("PlayerID", static_cast<std::string T::*>(&T::PlayerID))
        .Field("playerFlag", static_cast<Ref<GameObject> T::*>(&T::playerFlag))
        .Field("inControlDepthOffset", static_cast<float T::*>(&T::inControlDepthOffset));
}

template <class T>
TypeBinding<T>& BindSwapManagerFields(TypeBinding<T>& b) {
    // Starts from the binding itself, so the ability keys such as abilityPermitted are not offered
    // for a swap manager.
    return b.Field("SwapInputName", static_cast<std::string T::*>(&T::SwapInputName))
        .Field("PlayerID", static_cast<std::string T::*>(&T::PlayerID));
}

template <class T>
TypeBinding<T>& BindHealthFields(TypeBinding<T>& b) {
    // Health does not go through the ability fields either; its deathFeedbacks is a key of its
    // own, apart from the start and stop feedbacks of abilities.
    return b.Field("maximumHealth", static_cast<int T::*>(&T::maximumHealth))
        .Field("initialHealth", static_cast<int T::*>(&T::initialHealth))
        .Field("invulnerable", static_cast<bool T::*>(&T::invulnerable))
        .Field("deathFeedbacks", static_cast<Ref<FeedbackPlayer> T::*>(&T::deathFeedbacks))
        .Field("disableControllerOnDeath", static_cast<bool T::*>(&T::disableControllerOnDeath));
}

// Some values have rules set by the controller's step. Gravity is added to the vertical speed, so
// a downward pull is negative: -30 over a step of 0.02 s changes the speed by -0.6. Both parts of
// maxVelocity must be zero or more, since speeds are clamped between minus and plus that value.
// Ray counts below 2 are used as 2, and maximumSlopeAngle is in degrees.
template <class T>
TypeBinding<T>& BindControllerFields(TypeBinding<T>& b) {
    // The masks are ints in the class but go through Custom, so that data can give layer names. A
    // list replaces the constructor's default: a platformMask of ["Platforms"] drops
    // MovingPlatforms and Player. An empty movingPlatformMask turns off the push out of moving
    // platforms.
    return b.Field("gravity", static_cast<float T::*>(&T::gravity))
        .Field("maxVelocity", static_cast<Vector2 T::*>(&T::maxVelocity))
        .Field("skinWidth", static_cast<float T::*>(&T::skinWidth))
        .Field("numberOfHorizontalRays", static_cast<int T::*>(&T::numberOfHorizontalRays))
        .Field("numberOfVerticalRays", static_cast<int T::*>(&T::numberOfVerticalRays))
        .Field("maximumSlopeAngle", static_cast<float T::*>(&T::maximumSlopeAngle))
        .Custom("platformMask", [](T& c, const nlohmann::json& j, LoadContext& ctx) { ReadLayerMask(j, c.platformMask, ctx); })
        .Custom("oneWayPlatformMask",
                [](T& c, const nlohmann::json& j, LoadContext& ctx) { ReadLayerMask(j, c.oneWayPlatformMask, ctx); })
        .Custom("movingPlatformMask",
                [](T& c, const nlohmann::json& j, LoadContext& ctx) { ReadLayerMask(j, c.movingPlatformMask, ctx); });
}

}  // namespace Engine
