/*
 * Offers one random skin that the player has not unlocked and hands it to the level's
 * StickmanManager when picked. Awake must parse the catalogue before it filters and draws, and
 * ShowPicture relies on the drawn skinId. The offer, video and pause handling come from
 * RewardedPickableItem, which calls for nothing here but Pick and placement.
 */
#include "objects/SkinItem.h"

#include "core/Config.h"
#include "core/JsonHelper.h"
#include "level/StickmanManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

void SkinItem::Awake() {
    RewardedPickableItem::Awake();
    if (auto list = Utilities::Common::JsonHelper::GetJsonList<SkinData>(skinDatasText.text())) skinDatas = std::move(*list);
    else Engine::Log::Warning("SkinItem " + gameObject()->Path() + ": no skin catalogue in skinDatasText");

    // A catalogue that failed to parse leaves this list empty as well, so the item is hidden then
    // too.
    const std::vector<SkinData> locked = GetSkinDatasNotUnlocked(-1);
    if (locked.empty()) {
        // Every skin is owned: an offer of nothing would only confuse.
        gameObject()->SetActive(false);
        return;
    }
    // The draw picks a place in the filtered list, not an id: with locked ids 3, 7 and 9, place 1
    // gives skin 7.
    skinId = locked[static_cast<size_t>(Config::EasyRandom(0, static_cast<int>(locked.size())))].id;
    ShowPicture();
}

std::vector<SkinData> SkinItem::GetSkinDatasNotUnlocked(int type) const {
    std::vector<SkinData> out;
    for (const SkinData& skin : skinDatas)
        if ((type == -1 || skin.type == type) && !Config::GetUnlockSkin(skin.id)) out.push_back(skin);
    return out;
}

void SkinItem::ShowPicture() {
    Engine::SpriteRenderer* picture = imgSkin.Get();
    if (!picture) return;
    // An id without a picture keeps the sprite already shown; skinId itself is unchanged and is
    // still what Pick hands over.
    if (skinId < 0 || skinId >= static_cast<int>(imgSkins.size())) {
        Engine::Log::Warning("SkinItem " + gameObject()->Path() + ": imgSkins has no picture for skin " +
                             std::to_string(skinId));
        return;
    }
    picture->spriteName = imgSkins[static_cast<size_t>(skinId)];
}

void SkinItem::Pick(Engine::GameObject* /*picker*/) {
    if (StickmanManager* manager = StickmanManager::Instance()) {
        manager->PickedSkin(skinId, true);
        return;
    }
    Engine::Log::Warning("SkinItem " + gameObject()->Path() + ": no level controller to dress in skin " +
                         std::to_string(skinId));
}

STICKDUO_COMPONENT(SkinItem, "PickableItem") {
    type.Field(FIELD(skinId))
        .Field(FIELD(imgSkin))
        .Field(FIELD(imgSkins))
        .Field(FIELD(skinDatasText))
        .Field(FIELD(byAds))
        .Field(FIELD(objAds))
        .Field(FIELD(objCollect));
}
