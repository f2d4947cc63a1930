/*
 * Templates that attach data names to the members of the character classes. Each takes the binding
 * of some type T, adds its fields and returns a binding reference, so calls can be chained. The
 * movement, jump and swap templates go through BindAbilityFields first, which brings in the fields
 * abilities share. T is matched by member names and types, not by a common base. Layer masks take
 * another path: a custom reader passes their JSON to ReadLayerMask.
 */
#pragma once
// The data fields of the kit's character classes, added to a binding by the Bind...Fields
// templates: each class binds its own with them, and a game class that is not a subclass
// but takes the same data may too (StickmanWaveHand binds an ability's fields):
//
//   STICKDUO_COMPONENT(Health) { BindHealthFields(type); }
//
// Layer masks are read from a list of layer names (["Platforms", "Player"]) or a number.
// Included only by the .cpp files that register these types.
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

// A layer mask from data: a list of layer names or an integer.
void ReadLayerMask(const nlohmann::json& j, int& mask, LoadContext& ctx);
// A layer mask field `name` of T, read by ReadLayerMask.
template <typename T, typename U>
    requires std::is_base_of_v<U, T>
void LayerMaskField(TypeBinding<T>& b, const std::string& name, int U::*member) {
    // U is deduced from the member pointer, so a mask declared in a base class of T works too, and
    // the requires clause refuses a member of an unrelated class. The pointer is captured by
    // value, so the reader does not depend on this call's arguments still existing.
    b.Custom(name, [member](T& c, const nlohmann::json& j, LoadContext& ctx) { ReadLayerMask(j, c.*member, ctx); });
}

template <class T>
TypeBinding<T>& BindCharacterFields(TypeBinding<T>& b) {
    // For an inherited member, &T::characterType is a pointer to a member of the base that
    // declares it. With a subclass of Character as T, its type is CharacterType Character::*, and
    // the cast makes it CharacterType T::*, matching the binding. A member of a different type
    // does not compile, so changing one in the class means changing its cast here.
    return b.Field("characterType", static_cast<CharacterType T::*>(&T::characterType))
        .Field("playerID", static_cast<std::string T::*>(&T::playerID))
        .Field("initialFacingDirection", static_cast<FacingDirection T::*>(&T::initialFacingDirection))
        .Field("characterModel", static_cast<Ref<GameObject> T::*>(&T::characterModel))
        .Field("characterAnimator", static_cast<Ref<Animator> T::*>(&T::characterAnimator))
        .Field("useDefaultAnimatorHandling", static_cast<bool T::*>(&T::useDefaultAnimatorHandling))
        .Field("characterBrain", static_cast<Ref<AIBrain> T::*>(&T::characterBrain));
}

template <class T>
TypeBinding<T>& BindAbilityFields(TypeBinding<T>& b) {
    // A field added here reaches the movement, jump and swap bindings at once, and each type bound
    // through this template must then have that member.
    return b.Field("abilityStartFeedbacks", static_cast<Ref<FeedbackPlayer> T::*>(&T::abilityStartFeedbacks))
        .Field("abilityStopFeedbacks", static_cast<Ref<FeedbackPlayer> T::*>(&T::abilityStopFeedbacks))
        .Field("abilityPermitted", static_cast<bool T::*>(&T::abilityPermitted));
}

template <class T>
TypeBinding<T>& BindHorizontalMovementFields(TypeBinding<T>& b) {
    // The shared ability fields are added first and the chain goes on from the reference returned,
    // so T needs both sets of members.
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
    // The number of jumps is bound as an int and the height, times and cut as floats, matching the
    // members exactly.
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
    // JSON keys are case-sensitive. Order and PlayerID start with a capital here, while the
    // character's own field is playerID, so data written for one does not fit the other.
    return BindAbilityFields(b)
        .Field("Order", static_cast<int T::*>(&T::Order))
        .Field("PlayerID", static_cast<std::string T::*>(&T::PlayerID))
        .Field("playerFlag", static_cast<Ref<GameObject> T::*>(&T::playerFlag))
        .Field("inControlDepthOffset", static_cast<float T::*>(&T::inControlDepthOffset));
}

template <class T>
TypeBinding<T>& BindSwapManagerFields(TypeBinding<T>& b) {
    // Starts from the binding itself and not from BindAbilityFields, so T needs none of the
    // ability members.
    return b.Field("SwapInputName", static_cast<std::string T::*>(&T::SwapInputName))
        .Field("PlayerID", static_cast<std::string T::*>(&T::PlayerID));
}

template <class T>
TypeBinding<T>& BindHealthFields(TypeBinding<T>& b) {
    // Both health amounts are whole numbers. Like the swap manager, this does not include the
    // ability fields.
    return b.Field("maximumHealth", static_cast<int T::*>(&T::maximumHealth))
        .Field("initialHealth", static_cast<int T::*>(&T::initialHealth))
        .Field("invulnerable", static_cast<bool T::*>(&T::invulnerable))
        .Field("deathFeedbacks", static_cast<Ref<FeedbackPlayer> T::*>(&T::deathFeedbacks))
        .Field("disableControllerOnDeath", static_cast<bool T::*>(&T::disableControllerOnDeath));
}

template <class T>
TypeBinding<T>& BindControllerFields(TypeBinding<T>& b) {
    // The three masks are int members, but a plain int field has no way to accept layer names, so
    // each gets a custom reader. For platformMask, both a list of names and a number end up in the
    // same int. The readers name their member directly and capture nothing, unlike the one in
    // LayerMaskField, which is handed a member pointer.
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
