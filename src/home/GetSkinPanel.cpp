#include "home/GetSkinPanel.h"

#include "core/Config.h"
#include "home/MainPanel.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "services/AdsManager.h"
#include "ui/SimpleTMPButton.h"

namespace {

void ShowModel(Engine::SkeletonView* model, bool shown) {
    if (!model) return;
    model->gameObject()->SetActive(shown);
    if (!shown) model->Clear();
}

}  // namespace

void GetSkinPanel::OnEnable() {
    ShowModel(modelCharacter1.Get(), true);
    ShowModel(modelCharacter2.Get(), true);
    if (!mWired) {
        Wire();
        if (Button* later = btnLater.Get()) later->gameObject()->SetActive(false);
    }
    // btnLater waits its delay on the showing that hid it; a showing closed before that
    // leaves it for the next one.
    if (Button* later = btnLater.Get(); later && !later->gameObject()->activeSelf())
        StartCoroutine(ShowLaterAfter(kLaterDelay));
    // Every showing celebrates (a hidden panel clears its models).
    if (!character1AnimWinNames.empty()) {
        const size_t k = static_cast<size_t>(Config::EasyRandom(0, static_cast<int>(character1AnimWinNames.size())));
        if (Engine::SkeletonView* m = modelCharacter1.Get()) m->SetAnimation(character1AnimWinNames[k], true);
        if (Engine::SkeletonView* m = modelCharacter2.Get(); m && k < character2AnimWinNames.size())
            m->SetAnimation(character2AnimWinNames[k], true);
    }
    if (MainPanel* home = MainPanel::Instance()) home->FadeOut();
}

void GetSkinPanel::OnDisable() {
    if (gameObject()->IsDestroying()) return;  // the scene is going: nothing to hand back
    ShowModel(modelCharacter1.Get(), false);
    ShowModel(modelCharacter2.Get(), false);
    if (MainPanel* home = MainPanel::Instance()) home->FadeIn();
}

void GetSkinPanel::Init(int id) {
    skinId = id;
    const std::string name = std::to_string(id);
    if (Engine::SkeletonView* m = modelCharacter1.Get()) {
        m->SetSkin(name + "_1");
        m->SetToSetupPose();
    }
    if (Engine::SkeletonView* m = modelCharacter2.Get()) {
        m->SetSkin(name + "_2");
        m->SetToSetupPose();
    }
}

void GetSkinPanel::Close() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void GetSkinPanel::Wire() {
    mWired = true;
    // The buttons are part of the panel: they never outlive `this`.
    if (Button* b = btnBack.Get()) b->AddListener([this] { Close(); });
    if (Button* b = btnLater.Get()) b->AddListener([this] { Close(); });
    if (Button* b = btnWatchAds.Get()) b->AddListener([this] { OnWatchAds(); });
}

void GetSkinPanel::OnWatchAds() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The skin of this request: the reward may come after the panel closed (the closed
    // callback can arrive first) or after the home scene is gone.
    const int id = skinId;
    Engine::Ref<GetSkinPanel> self(this);
    ads->ShowRewardAd_CallBack(
        AdsManager::RewardFor::GetSkin,
        [id, self](AdsManager::ADS_CALLBACK_STATE state) {
            if (state != AdsManager::ADS_CALLBACK_STATE::SUCCESS) return;
            Config::SetUnlockSkin(id);
            Config::currentSkin(id);
            Config::SaveGame();
            if (MainPanel* home = MainPanel::Instance()) home->ChoiceSkin(id);
            if (GetSkinPanel* panel = self.Get()) panel->Close();
        },
        [self] {
            if (GetSkinPanel* panel = self.Get()) panel->Close();
        });
}

Engine::Routine GetSkinPanel::ShowLaterAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    if (Button* later = btnLater.Get()) later->gameObject()->SetActive(true);
}

STICKDUO_COMPONENT(GetSkinPanel) {
    type.Field(FIELD(btnBack))
        .Field(FIELD(btnLater))
        .Field(FIELD(btnWatchAds))
        .Field(FIELD(modelCharacter1))
        .Field(FIELD(modelCharacter2))
        .Field(FIELD(character1AnimWinNames))
        .Field(FIELD(character2AnimWinNames));
}
