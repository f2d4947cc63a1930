/*
 * Pays coins for watched videos and fades the home panel around the dialog's visible time. The
 * first enable wires the buttons, and later ones only repeat the fade. Closing just deactivates
 * the object, so the home panel comes back through OnDisable however the dialog was hidden.
 */
#include "home/CoinByAdsPanel.h"

#include "core/Config.h"
#include "home/MainPanel.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/SimpleTMPButton.h"

void CoinByAdsPanel::OnEnable() {
    // OnEnable runs at every showing. Without this flag a second showing would add the listeners
    // again, and one press would then start OnWatch twice.
    if (!mWired) {
        mWired = true;
        // The buttons are part of the panel: they never outlive `this`.
        if (Button* b = btnBack1.Get()) b->AddListener([this] { Close(); });
        if (Button* b = btnBack2.Get()) b->AddListener([this] { Close(); });
        if (Button* b = btnWatchAds.Get()) b->AddListener([this] { OnWatch(); });
        if (Engine::Text* t = txtCoin.Get()) t->text = "+" + std::to_string(MainPanel::kCoinByAds);
    }
    if (MainPanel* home = MainPanel::Instance()) home->FadeOut();
}

void CoinByAdsPanel::OnDisable() {
    // Only hiding fades the home panel back in; destruction leaves it alone.
    if (gameObject()->IsDestroying()) return;
    if (MainPanel* home = MainPanel::Instance()) home->FadeIn();
}

void CoinByAdsPanel::Close() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void CoinByAdsPanel::OnWatch() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The result can arrive after the dialog is destroyed, so the callback holds a Ref to test
    // instead of `this`.
    Engine::Ref<CoinByAdsPanel> self(this);
    ads->ShowRewardAd_CallBack(
        AdsManager::RewardFor::AddCoin,
        [self](AdsManager::ADS_CALLBACK_STATE state) {
            if (state != AdsManager::ADS_CALLBACK_STATE::SUCCESS) return;
            // Earned even if the dialog has gone meanwhile.
            Config::AddCoins(MainPanel::kCoinByAds);
            Config::SaveGame();
            if (MainPanel* home = MainPanel::Instance()) {
                home->ShowInfo();
                home->PlayCoinFX(kFxFrom);
            }
            // The sound's name and position come from the dialog, so it is skipped once the dialog
            // is gone.
            if (CoinByAdsPanel* panel = self.Get(); panel && !panel->soundReward.empty())
                if (Engine::SoundManager* sound = Engine::SoundManager::Instance())
                    sound->PlaySound(panel->soundReward, panel->transform().position());
        },
        {});
}

STICKDUO_COMPONENT(CoinByAdsPanel) {
    type.Field(FIELD(btnBack1)).Field(FIELD(btnBack2)).Field(FIELD(btnWatchAds)).Field(FIELD(txtCoin)).Field(FIELD(soundReward));
}
