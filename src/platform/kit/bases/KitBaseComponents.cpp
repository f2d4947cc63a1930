/*
 * Binds the kit's stage-object components to the names that scene data uses for them. The enum
 * spellings are registered first, then one binding per component type that ties data keys to
 * member pointers and, for some types, publishes member functions by name. Layer masks take a
 * separate route through a custom reader. Nothing here creates a component: default values stay
 * with the classes.
 */
#include "platform/kit/bases/KitBaseComponents.h"

#include "platform/kit/bases/ActivationZone.h"
#include "platform/kit/bases/ItemPicker.h"
#include "platform/kit/bases/JumpPad.h"
#include "platform/kit/bases/KillZone.h"
#include "platform/kit/bases/MagneticItem.h"
#include "platform/kit/bases/MovingPlatform.h"
#include "platform/kit/bases/PickableItem.h"
#include "platform/kit/bases/PushableBlock.h"
#include "platform/kit/character/CharacterComponents.h"
#include "platform/kit/feedback/FeedbackPlayer.h"

namespace Engine {
namespace {

// A mask is stored as a plain int, so an ordinary Field call would have nothing to tell it from a
// number such as ItemPicker-style counters or magneticTypeID. This binds the key to a custom
// reader instead, which turns the JSON into the mask through ReadLayerMask.
template <typename T>
void LayerMaskField(TypeBinding<T>& b, const std::string& name, int T::*member) {
    // The member pointer is captured by value because the reader runs later, when a component is
    // loaded, long after this call has returned.
    b.Custom(name, [member](T& c, const nlohmann::json& j, LoadContext& ctx) { ReadLayerMask(j, c.*member, ctx); });
}

}  // namespace

void RegisterKitBaseComponents(ComponentRegistry& registry) {
    // The strings are the spellings found in scene data. Changing one breaks the data that uses
    // it, while an enumerator can be renamed on the C++ side alone.
    registry.Enum<CycleOption>({{"BackAndForth", CycleOption::BackAndForth},
                                {"Loop", CycleOption::Loop},
                                {"OnlyOnce", CycleOption::OnlyOnce},
                                {"StopAtBounds", CycleOption::StopAtBounds}});
    registry.Enum<MovementDirection>(
        {{"Ascending", MovementDirection::Ascending}, {"Descending", MovementDirection::Descending}});

    registry.Register<ItemPicker>("ItemPicker").Field("allowPicking", &ItemPicker::allowPicking);

    // itemPicker may be left out of the data: Awake then looks for an ItemPicker on the item's own
    // object.
    registry.Register<PickableItem>("PickableItem")
        .Field("pickFeedbacks", &PickableItem::pickFeedbacks)
        .Field("disableObjectOnPick", &PickableItem::disableObjectOnPick)
        .Field("disableColliderOnPick", &PickableItem::disableColliderOnPick)
        .Field("disableRendererOnPick", &PickableItem::disableRendererOnPick)
        .Field("itemPicker", &PickableItem::itemPicker);

    // The binding is kept in a variable because LayerMaskField is a free function taking it by
    // non-const reference, so it cannot be part of the Field chain.
    auto kill = registry.Register<KillZone>("KillZone");
    kill.Field("contactMargin", &KillZone::contactMargin);
    LayerMaskField(kill, "targetLayerMask", &KillZone::targetLayerMask);

    auto zone = registry.Register<ActivationZone>("ActivationZone");
    zone.Field("activable", &ActivationZone::activable)
        .Field("autoActivation", &ActivationZone::autoActivation)
        .Field("activationButton", &ActivationZone::activationButton)
        .Field("requiresCharacter", &ActivationZone::requiresCharacter)
        .Field("requiresPlayerType", &ActivationZone::requiresPlayerType)
        .Field("enterFeedbacks", &ActivationZone::enterFeedbacks)
        .Field("exitFeedbacks", &ActivationZone::exitFeedbacks)
        .Field("activationEvent", &ActivationZone::activationEvent)
        .Field("exitEvent", &ActivationZone::exitEvent)
        .Method("SetActivable", &ActivationZone::SetActivable);
    // The key must be the one this component uses: zones and kill zones say targetLayerMask,
    // blocks pusherLayerMask and platforms riderLayerMask.
    LayerMaskField(zone, "targetLayerMask", &ActivationZone::targetLayerMask);

    auto block = registry.Register<PushableBlock>("PushableBlock");
    block.Field("pushSpeed", &PushableBlock::pushSpeed)
        .Field("groundedRayOffset", &PushableBlock::groundedRayOffset)
        .Field("groundedRayLength", &PushableBlock::groundedRayLength)
        .Field("pushDetectionDistance", &PushableBlock::pushDetectionDistance)
        .Field("setPushingState", &PushableBlock::setPushingState);
    LayerMaskField(block, "pusherLayerMask", &PushableBlock::pusherLayerMask);

    // SetTarget is not published, so StartFollowing called by name has an effect only once code
    // has given the item a target.
    registry.Register<MagneticItem>("MagneticItem")
        .Field("magneticTypeID", &MagneticItem::magneticTypeID)
        .Field("followPositionSpeed", &MagneticItem::followPositionSpeed)
        .Field("followAcceleration", &MagneticItem::followAcceleration)
        .Method("StartFollowing", &MagneticItem::StartFollowing)
        .Method("StopFollowing", &MagneticItem::StopFollowing);

    // Only endReachedEvent can be bound from data; the onEndReached list holds C++ callbacks and
    // stays out. Setting startMovingWhenPlayerIsColliding is enough for a landing platform, since
    // Awake then turns scriptActivated on.
    auto platform = registry.Register<MovingPlatform>("MovingPlatform");
    platform.Field("points", &MovingPlatform::points)
        .Field("speed", &MovingPlatform::speed)
        .Field("cycleOption", &MovingPlatform::cycleOption)
        .Field("loopInitialMovementDirection", &MovingPlatform::loopInitialMovementDirection)
        .Field("scriptActivated", &MovingPlatform::scriptActivated)
        .Field("authorized", &MovingPlatform::authorized)
        .Field("startMovingWhenPlayerIsColliding", &MovingPlatform::startMovingWhenPlayerIsColliding)
        .Field("resetPositionWhenPlayerRespawns", &MovingPlatform::resetPositionWhenPlayerRespawns)
        .Field("endReachedEvent", &MovingPlatform::endReachedEvent)
        .Method("MoveTowardsEnd", &MovingPlatform::MoveTowardsEnd)
        .Method("MoveTowardsStart", &MovingPlatform::MoveTowardsStart)
        .Method("ResetEndReached", &MovingPlatform::ResetEndReached)
        .Method("ResetPlatform", &MovingPlatform::ResetPlatform)
        .Method("AuthorizeMovement", &MovingPlatform::AuthorizeMovement)
        .Method("ForbidMovement", &MovingPlatform::ForbidMovement)
        .Method("ToggleMovementAuthorization", &MovingPlatform::ToggleMovementAuthorization);
    // Without this key the mask keeps the constructor's choice: the Player layer, or every layer
    // when no layer has that name.
    LayerMaskField(platform, "riderLayerMask", &MovingPlatform::riderLayerMask);

    registry.Register<JumpPad>("JumpPad")
        .Field("jumpForce", &JumpPad::jumpForce)
        .Field("jumpFromBelow", &JumpPad::jumpFromBelow)
        .Field("jumpFeedbacks", &JumpPad::jumpFeedbacks)
        .Field("jumpEvent", &JumpPad::jumpEvent);
}

}  // namespace Engine
