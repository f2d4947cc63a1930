#pragma once
// A magnet, free or for a rewarded video (see RewardedPickableItem): taking it gives
// every stickman kMagnetSeconds of magnet (StickmanManager::PickedMagnet), which pulls
// the level's coins to them.
//
// Level 2 (Config::currentSceneIndex() == 2): once a free MagnetItem has been taken there
// (TutLevel2::magnetClaimed, for the rest of the run), level 2's MagnetItems ask for a video.
#include "objects/RewardedPickableItem.h"

class MagnetItem : public RewardedPickableItem {
public:
    static constexpr float kMagnetSeconds = 40.0f;

protected:
    AdsManager::RewardFor placement() const override { return AdsManager::RewardFor::MagnetItem; }
    void ApplyOfferRules() override;
    void OnFreePick() override;
    void Pick(Engine::GameObject* picker) override;
};
