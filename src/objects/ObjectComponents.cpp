/*
 * Binds the pickups and scenery to the names and fields that level data uses. Each registration
 * gives a type its name, and the chained calls add inherited and own fields. The rewarded pickups
 * also pass through RewardedFields, so their three shared fields are bound in one place.
 */
#include "objects/ObjectComponents.h"

#include "objects/CoinItem.h"
#include "objects/KeyItem.h"
#include "objects/LiveItem.h"
#include "objects/MagnetItem.h"
#include "objects/PickupBob.h"
#include "objects/SkinItem.h"
#include "objects/StageBlock.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace {

// The fields every pickup with an optional video shares.
template <typename T>
Engine::TypeBinding<T>& RewardedFields(Engine::TypeBinding<T>& binding) {
    // Taking T as a parameter lets one helper serve each rewarded pickup, since &T::byAds also
    // finds a member declared in a base class. A new shared field belongs here, not in the
    // separate registrations.
    return binding.Field("byAds", &T::byAds).Field("objAds", &T::objAds).Field("objCollect", &T::objCollect);
}

}  // namespace

// The strings are the keys looked up in scenes and prefabs, so changing one means changing the
// data too, while a C++ member can be renamed freely.
void RegisterObjectComponents(Engine::ComponentRegistry& registry) {
    // Pickups (the kit's PickableItem fields come with Inherit).
    registry.Register<KeyItem>("KeyItem").Inherit("PickableItem").Field("OderPlayerType", &KeyItem::OderPlayerType);
    registry.Register<CoinItem>("CoinItem").Inherit("PickableItem");

    // Kept in a variable because RewardedFields takes a non-const reference, which a temporary
    // could not bind to.
    auto live = registry.Register<LiveItem>("LiveItem");
    live.Inherit("PickableItem")
        .Field("txtCountLive", &LiveItem::txtCountLive)
        .Field("NumberOfAddedLives", &LiveItem::NumberOfAddedLives)
        .Field("NumberOfAddedEmptyContainers", &LiveItem::NumberOfAddedEmptyContainers)
        .Field("FillAddedContainers", &LiveItem::FillAddedContainers)
        .Field("FillAllContainers", &LiveItem::FillAllContainers);
    RewardedFields(live);

    auto magnet = registry.Register<MagnetItem>("MagnetItem");
    magnet.Inherit("PickableItem");
    RewardedFields(magnet);

    auto skin = registry.Register<SkinItem>("SkinItem");
    // skinDatas is left out because Awake fills it from skinDatasText.
    skin.Inherit("PickableItem")
        .Field("skinId", &SkinItem::skinId)
        .Field("imgSkin", &SkinItem::imgSkin)
        .Field("imgSkins", &SkinItem::imgSkins)
        .Field("skinDatasText", &SkinItem::skinDatasText);
    RewardedFields(skin);

    registry.Register<PickupBob>("PickupBob")
        .Field("art", &PickupBob::art)
        .Field("bobHeight", &PickupBob::bobHeight)
        .Field("bobPeriod", &PickupBob::bobPeriod)
        .Field("spinPeriod", &PickupBob::spinPeriod)
        .Field("minSpinWidth", &PickupBob::minSpinWidth);

    // Scenery.
    registry.Register<StageBlock>("StageBlock")
        .Field("size", &StageBlock::size)
        .Field("topHeight", &StageBlock::topHeight)
        .Field("cornerRadius", &StageBlock::cornerRadius);
}
