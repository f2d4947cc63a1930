/*
 * Offers the wheel's prize as it is or doubled for a rewarded video, and unlocks a skin prize as
 * soon as it opens. Init resets the state and chooses what is shown; NoThanks pays once the value,
 * a successful video pays twice, and both end in Close, which runs the callback given to Init
 * after the panel is hidden. mPaid lets one payment through per Init, mRequesting blocks both
 * buttons while a video is pending, and mClosing blocks them during the fade out.
 */
#include "home/SpinMorePanel.h"

#include <algorithm>

#include "core/Config.h"
#include "home/MainPanel.h"
#include "home/SpinFollowUp.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "services/AdsManager.h"
#include "ui/SimpleTMPButton.h"

namespace {

template <typename T>
void SpinMoreShow(const Engine::Ref<T>& ref, bool shown) {
    if (T* c = ref.Get()) c->gameObject()->SetActive(shown);
}

// The holder of a picture: its parent object.
template <typename T>
void SpinMoreShowHolder(const Engine::Ref<T>& ref, bool shown) {
    if (T* c = ref.Get())
        if (Engine::Transform* parent = c->transform().parent()) parent->gameObject()->SetActive(shown);
}

void SpinMorePlay(const std::string& clip, Engine::Vector3 at) {
    if (clip.empty()) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) sound->PlaySound(clip, at);
}

}  // namespace

void SpinMorePanel::OnEnable() {
    mClosing = false;
    if (!mWired) {
        mWired = true;
        if (Button* b = btnNoThanks.Get()) b->AddListener([this] { NoThanks(); });
        if (Button* b = btnWatchAds.Get()) b->AddListener([this] { WatchAds(); });
    }
    SpinFollowUp::Shown(*this, mFade, kFade);
}

void SpinMorePanel::OnDisable() { mFade.Kill(); }

void SpinMorePanel::Init(const SpinItem& prize, std::function<void()> onClosed) {
    // A delayed reveal left from an earlier Init would otherwise show the no-thanks button too
    // early for this prize.
    StopAllCoroutines();
    spinItem = prize;
    showSpinCount = std::move(onClosed);
    mPaid = mRequesting = false;
    mSkin = -1;
    const int i = prize.type - 1;
    const std::string sprite = i >= 0 && i < static_cast<int>(imgIcons.size()) ? imgIcons[static_cast<size_t>(i)] : "";
    for (Engine::UIImage* icon : {imgIcon1.Get(), imgIcon2.Get(), imgIcon3.Get()})
        if (icon) icon->spriteName = sprite;

    SpinMoreShowHolder(imgIconSkin, false);
    SpinMoreShowHolder(imgIcon1, false);
    SpinMoreShow(imgIcon2, false);
    SpinMoreShow(btnNoThanks, false);
    SpinMoreShow(btnWatchAds, false);

    if (prize.type == SpinPrize::kCoins || prize.type == SpinPrize::kLives) {
        if (Engine::Text* t = txtValue.Get()) t->text = "+" + std::to_string(prize.value);
        // Shows the doubled amount that a video pays: a prize of 50 reads +100. The 2LL makes the
        // product long long, so a large value cannot overflow int.
        if (Engine::Text* t = txtMore.Get()) t->text = "  +" + std::to_string(2LL * prize.value);
        SpinMoreShowHolder(imgIcon1, true);
        SpinMoreShow(imgIcon2, true);
        SpinMoreShow(btnWatchAds, true);
        // The video button is there at once, while the way out without a video appears only after
        // kNoThanksDelay seconds.
        StartCoroutine(ShowNoThanksAfter(kNoThanksDelay));
    } else if (prize.type == SpinPrize::kSkin) {
        if (Engine::Text* t = txtValue.Get()) t->text = "Unlocked Skin!";
        // Comes before the model is dressed, because the unlock sets the Config::currentSkin read
        // below. A result of -1 still leads to mPaid being set, so closing pays nothing more.
        mSkin = SpinFollowUp::UnlockRandomSkin();
        mPaid = true;  // the skin is owned now, whatever is pressed next
        if (Engine::SkeletonView* model = imgIconSkin.Get()) {
            model->Initialize();
            model->SetSkin(std::to_string(Config::currentSkin()) + "_1");
            model->SetToSetupPose();
            model->SetAnimation("victory", false);
            model->AddAnimation("idle", true);
        }
        SpinMoreShowHolder(imgIconSkin, true);
        SpinMoreShow(btnNoThanks, true);
        SpinMorePlay(soundReward, transform().position());
    }
}

Engine::Routine SpinMorePanel::ShowNoThanksAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    // A video may have paid during the wait. If one is still pending the button does appear, but
    // NoThanks ignores presses until the request ends.
    if (!mPaid) SpinMoreShow(btnNoThanks, true);
}

void SpinMorePanel::NoThanks() {
    if (mClosing || mRequesting) return;
    // For a skin prize mPaid is already true, so the press only closes the panel.
    if (!mPaid) Pay(1, kSingleFx);
    Close();
}

void SpinMorePanel::WatchAds() {
    if (mClosing || mRequesting || mPaid) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The video can end after the panel is destroyed, so the callbacks hold a Ref and look the
    // panel up again instead of keeping `this`.
    Engine::Ref<SpinMorePanel> self(this);
    // Set before the request: a callback that answers during the call clears the flag, and setting
    // it afterwards would block both buttons.
    mRequesting = true;
    ads->ShowRewardAd_CallBack(
        AdsManager::RewardFor::SpinMore,
        [self](AdsManager::ADS_CALLBACK_STATE state) {
            SpinMorePanel* panel = self.Get();
            if (!panel) return;
            panel->mRequesting = false;
            if (state != AdsManager::ADS_CALLBACK_STATE::SUCCESS || panel->mPaid || panel->mClosing) return;
            panel->Pay(2, kDoubleFx);
            panel->Close();
        },
        [self] {
            if (SpinMorePanel* panel = self.Get()) panel->mRequesting = false;
        });
}

void SpinMorePanel::Pay(int times, Engine::Vector2 fx) {
    mPaid = true;
    MainPanel* home = MainPanel::Instance();
    // The product is made in long long and capped at 1 << 30, so it fits an int: 600,000,000
    // doubled pays 1,073,741,824 instead of 1,200,000,000.
    const int amount = static_cast<int>(std::min<long long>(static_cast<long long>(spinItem.value) * times, 1 << 30));
    if (spinItem.type == SpinPrize::kCoins) {
        Config::AddCoins(amount);
        Config::SaveGame();
        if (home) {
            home->ShowInfo();
            home->PlayCoinFX(fx);
        }
    } else if (spinItem.type == SpinPrize::kLives) {
        Config::AddLives(amount);
        Config::SaveGame();
        if (home) {
            home->ShowInfo();
            home->PlayLiveFX(fx);
        }
    } else {
        // Another prize type adds nothing and plays no sound, but mPaid stays set.
        return;
    }
    SpinMorePlay(soundReward, transform().position());
}

void SpinMorePanel::Close() {
    if (mClosing) return;
    mClosing = true;
    SpinFollowUp::Close(*this, mFade, kFade, [this] {
        mClosing = false;
        // The callback is moved out and the member emptied before it runs, so it runs once, and an
        // Init made from inside it keeps the new callback it stores.
        std::function<void()> callback = std::move(showSpinCount);
        showSpinCount = nullptr;
        if (callback) callback();
    });
}

STICKDUO_COMPONENT(SpinMorePanel) {
    type.Field(FIELD(btnWatchAds))
        .Field(FIELD(btnNoThanks))
        .Field(FIELD(imgIcons))
        .Field(FIELD(imgIconSkin))
        .Field(FIELD(imgIcon1))
        .Field(FIELD(imgIcon2))
        .Field(FIELD(imgIcon3))
        .Field(FIELD(txtValue))
        .Field(FIELD(txtMore))
        .Field(FIELD(soundReward));
}
