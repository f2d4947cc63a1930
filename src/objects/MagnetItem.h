#pragma once
// A magnet, free or for a rewarded video (see RewardedPickableItem): taking it gives
// every stickman kMagnetSeconds of magnet (StickmanManager::PickedMagnet), which pulls
// the level's coins to them.
//
// In a level whose controller has freePickOncePerRun (level 2): once a free MagnetItem
// has been taken there, that level's MagnetItems ask for a video for the rest of the run
// (StickmanManager::FreePickTaken and TakeFreePick, kind "MagnetItem").
#include "objects/RewardedPickableItem.h"

class MagnetItem : public RewardedPickableItem {
public:
    static constexpr float kMagnetSeconds = 40.0f;
    static constexpr const char* kKind = "MagnetItem";  // its free pick's kind

protected:
    AdsManager::RewardFor placement() const override { return AdsManager::RewardFor::MagnetItem; }
    void ApplyOfferRules() override;
    void OnFreePick() override;
    void Pick(Engine::GameObject* picker) override;
};
