#pragma once
// Extra lives, free or for a rewarded video (see RewardedPickableItem). Taking it, on
// the kit's GameManager:
//   1. NumberOfAddedLives lives gained, capped at the maximum (lives above the maximum
//      come down to it: the kit never holds more than its maximum);
//   2. NumberOfAddedEmptyContainers containers added (the maximum rises by that much),
//      filled (current lives rise as much) when FillAddedContainers;
//   3. with FillAllContainers, current lives filled to the maximum.
// A GameManager whose maximum is 0 does not count lives: the lives are then added as
// they are (nothing to cap them, nothing to fill), so a pickup never takes lives away.
//
// In a level whose controller has freePickOncePerRun (level 2): once a free LiveItem has
// been taken there, that level's LiveItems ask for a video for the rest of the run
// (StickmanManager::FreePickTaken and TakeFreePick, kind "LiveItem").
// txtCountLive shows "+" and NumberOfAddedLives ("+3").
#include "objects/RewardedPickableItem.h"

namespace Engine {
class TextRenderer;
}

class LiveItem : public RewardedPickableItem {
public:
    static constexpr const char* kKind = "LiveItem";  // its free pick's kind

    // Level data.
    Engine::Ref<Engine::TextRenderer> txtCountLive;  // may be empty
    int NumberOfAddedLives = 1;
    int NumberOfAddedEmptyContainers = 0;
    bool FillAddedContainers = false;
    bool FillAllContainers = false;

    void Awake() override;

protected:
    AdsManager::RewardFor placement() const override { return AdsManager::RewardFor::LiveItem; }
    void ApplyOfferRules() override;
    void OnFreePick() override;
    void Pick(Engine::GameObject* picker) override;
};
