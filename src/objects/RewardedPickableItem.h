#pragma once
// A pickup that may cost a rewarded video first (the life, magnet and skin pickups).
//
// A touch that passes the pickability test:
// - free (byAds false): the pick happens at once (PickAfterWatchAds(SUCCESS)), then
//   OnFreePick (the level's once-per-run free pick);
// - by video: every input manager's horizontal value goes to 0 (the stickman stops
//   walking), TogglePause is raised (the level pauses; its controller sets the time
//   scale to 0) and AdsManager::ShowRewardAd_CallBack is asked for placement() with
//   PickAfterWatchAds as the result and AfterCloseAds as the close callback.
// SUCCESS runs the base's pick (effects, PickableItemEvent, Pick, disable options);
// FAIL, or a close without SUCCESS, grants nothing and the item stays in play, to be
// offered again on the next touch. The pause is lifted only by the close callback.
//
// The callbacks hold checked handles: arriving after the item (or its whole scene) is
// gone they do nothing, except that a close whose item alone was destroyed while its
// scene's GameManager still waits paused lifts that pause, so a level is never left
// frozen. While an offer is open (until its close) further touches offer nothing.
//
// Badges: objAds is shown exactly when byAds, objCollect exactly when not (at Awake,
// after the subclass has settled byAds in ApplyOfferRules).
#include "platform/engine/Object.h"
#include "platform/kit/bases/PickableItem.h"
#include "services/AdsManager.h"

class RewardedPickableItem : public Engine::PickableItem {
public:
    using ADS_CALLBACK_STATE = AdsManager::ADS_CALLBACK_STATE;

    // Level data.
    bool byAds = true;                         // taking it needs a watched video
    Engine::Ref<Engine::GameObject> objAds;      // the video badge; may be empty
    Engine::Ref<Engine::GameObject> objCollect;  // the free badge; may be empty

    void Awake() override;

    // The kit's test: a character, and the item picker (if any) allows it.
    bool CheckIfPickable() override;
    // The pick with the optional video (see the top of this file).
    void PickItem(Engine::GameObject* picker) override;
    // The video's result: SUCCESS picks (once), FAIL does nothing.
    void PickAfterWatchAds(ADS_CALLBACK_STATE state);
    // The video's close: lifts the pause this item raised.
    void AfterCloseAds();

    // An offer is open: the level was paused for a video that has not closed yet.
    bool waitingForVideo() const { return mWaitingForVideo; }
    // The item has been taken (at most once).
    bool picked() const { return mPicked; }

protected:
    // Where the video is reported (analytics, attribution).
    virtual AdsManager::RewardFor placement() const = 0;
    // Awake, after the base's: a subclass may change byAds (the level's free-pick rule)
    // before the badges are shown.
    virtual void ApplyOfferRules() {}
    // After a free pick.
    virtual void OnFreePick() {}
    // Shows objAds when byAds and objCollect when not.
    void ShowBadges();

private:
    bool mWaitingForVideo = false;
    bool mPicked = false;
};
