#include "objects/RewardedPickableItem.h"

#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/managers/GameManager.h"

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void RewardedPickableItem::Awake() {
    PickableItem::Awake();
    ApplyOfferRules();
    ShowBadges();
}

void RewardedPickableItem::ShowBadges() {
    SetShown(objAds, byAds);
    SetShown(objCollect, !byAds);
}

bool RewardedPickableItem::CheckIfPickable() { return PickableItem::CheckIfPickable(); }

void RewardedPickableItem::PickItem(Engine::GameObject* /*picker*/) {
    if (mPicked || mWaitingForVideo) return;
    if (!CheckIfPickable()) return;
    if (!byAds) {
        PickAfterWatchAds(ADS_CALLBACK_STATE::SUCCESS);
        OnFreePick();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        // A level run without the start-up scene's services: no video can be offered.
        Engine::Log::Warning("pickup \"" + gameObject()->name() + "\": no ad manager, no video to offer");
        return;
    }
    for (Engine::InputManager* input : gameObject()->world()->FindObjectsOfType<Engine::InputManager>())
        input->SetHorizontalMovement(0.0f);
    // Set before the request: with no video ready the close callback runs inside it.
    mWaitingForVideo = true;
    Engine::EngineEvent::Trigger(Engine::EngineEventType::TogglePause, gameObject());

    Engine::Ref<RewardedPickableItem> self(this);
    Engine::Ref<Engine::GameManager> game(Engine::GameManager::Instance());
    ads->ShowRewardAd_CallBack(
        placement(),
        [self](ADS_CALLBACK_STATE state) {
            if (RewardedPickableItem* item = self.Get()) item->PickAfterWatchAds(state);
        },
        [self, game] {
            if (RewardedPickableItem* item = self.Get()) {
                item->AfterCloseAds();
                return;
            }
            // The item went while its level waited: still lift that level's pause.
            if (Engine::GameManager* g = game.Get(); g && g->paused)
                Engine::EngineEvent::Trigger(Engine::EngineEventType::TogglePause, g->gameObject());
        });
}

void RewardedPickableItem::PickAfterWatchAds(ADS_CALLBACK_STATE state) {
    if (state != ADS_CALLBACK_STATE::SUCCESS || mPicked) return;
    mPicked = true;
    PickSuccess();
    // With neither the object nor its trigger switched off the item stays in play, as
    // the kit's base keeps it.
    if (!disableObjectOnPick && !disableColliderOnPick) mPicked = false;
}

void RewardedPickableItem::AfterCloseAds() {
    if (!mWaitingForVideo) return;
    mWaitingForVideo = false;
    // A toggle while the game already runs would pause it instead.
    if (Engine::GameManager* game = Engine::GameManager::Instance(); game && !game->paused) return;
    Engine::EngineEvent::Trigger(Engine::EngineEventType::TogglePause, gameObject());
}
