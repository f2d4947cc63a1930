#pragma once
// A skin to wear for the rest of the level, free or for a rewarded video (see
// RewardedPickableItem). When the item is created it reads the skin catalogue
// (skinDatasText), draws one still-locked skin uniformly (Config::EasyRandom) into
// skinId and shows its picture imgSkins[skinId] on imgSkin, so every load of the level
// may offer another skin. Taking it dresses every stickman in it with the change-skin
// feedback (StickmanManager::PickedSkin(skinId, true)); nothing is unlocked or stored.
//
// When every skin is already unlocked there is nothing to offer: the item hides itself
// (its object is switched off) and skinId keeps its default.
#include <string>
#include <vector>

#include "home/SkinData.h"
#include "objects/RewardedPickableItem.h"
#include "platform/engine/TextAsset.h"

namespace Engine {
class SpriteRenderer;
}

class SkinItem : public RewardedPickableItem {
public:
    // Level data.
    int skinId = 1;                              // replaced by the draw at Awake
    Engine::Ref<Engine::SpriteRenderer> imgSkin;   // the skin's picture on the item; may be empty
    std::vector<std::string> imgSkins;           // sprite names, indexed by skin id
    Engine::TextAsset skinDatasText;             // the skin catalogue ("skins")

    // State: the parsed catalogue (filled at Awake).
    std::vector<SkinData> skinDatas;

    void Awake() override;

    // The entries of skinDatas still locked (Config::GetUnlockSkin false) whose type is
    // `type` (-1: any type), in catalogue order; a new list.
    std::vector<SkinData> GetSkinDatasNotUnlocked(int type) const;

protected:
    AdsManager::RewardFor placement() const override { return AdsManager::RewardFor::SkinItem; }
    void Pick(Engine::GameObject* picker) override;

private:
    void ShowPicture();
};
