/*
 * Runs one gift card from the deal until its skin is taken. Init stores the deal and picks the
 * side: a revealed card goes straight to ShowFront, a hidden one to ShowBack and a timed Turn.
 * What must last is kept in Config, written by ShowFront (the skin at this position), OnWatch (the
 * video count) and OnGet (the taken mark and the unlock). The card reports outward through two
 * callbacks, mRebuild after a counted video and mTaken after the skin is taken.
 */
#include "home/GiftUIItem.h"

#include "core/Config.h"
#include "home/MainPanel.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "services/AdsManager.h"
#include "ui/SimpleTMPButton.h"

namespace {

// An unset reference is skipped, so a card still works when its prefab leaves a part out.
void GiftShow(const Engine::Ref<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* o = go.Get()) o->SetActive(shown);
}

// For references to components: it switches the object the component sits on.
template <typename T>
void GiftShow(const Engine::Ref<T>& c, bool shown) {
    if (T* p = c.Get()) p->gameObject()->SetActive(shown);
}

}  // namespace

// Type 1 has its own count; all other types share the coin count.
int GiftUIItem::Need(const SkinData& skin) {
    return skin.type == 1 ? Config::SKIN_PREMIUM_ADS_COUNT : Config::SKIN_COIN_ADS_COUNT;
}

void GiftUIItem::Init(int position, const SkinData& dealt, int revealed, int videos, std::function<void()> rebuild,
                      std::function<void(GiftUIItem*)> taken) {
    pos = position;
    skinData = dealt;
    skinId = revealed;
    adsCount = videos;
    mRebuild = std::move(rebuild);
    mTaken = std::move(taken);
    // Init may run again on the same card; without the flag each run would register the listeners
    // once more.
    if (!mWired) {
        mWired = true;
        // The buttons are part of the card: they never outlive `this`.
        if (Button* b = btnChoice.Get()) b->AddListener([this] { Turn(); });
        if (Button* b = btnUnlockByAds.Get()) b->AddListener([this] { OnWatch(); });
        if (Button* b = btnGet.Get()) b->AddListener([this] { OnGet(); });
    }
    if (skinId != 0) {
        ShowFront();
        return;
    }
    ShowBack();
    const Engine::Transform* parent = transform().parent();
    // A card without a parent counts as the first. Index 2 turns after 0.5 + 0.4 × 2 = 1.3 s.
    const int index = parent ? transform().GetSiblingIndex() : 0;
    StartCoroutine(TurnAfter(kFirstTurn + kTurnStep * static_cast<float>(index)));
}

Engine::Routine GiftUIItem::TurnAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    // The player may have tapped the card during the wait; Turn then does nothing.
    Turn();
}

void GiftUIItem::ShowBack() {
    mFaceUp = false;
    // The look follows the dealt skin, because skinId is still 0 on a face-down card.
    const bool premium = skinData.type == 1;
    if (Engine::UIImage* f = imgFront.Get()) f->spriteName = premium ? imgFrontPremium : imgFrontNormal;
    if (Engine::UIImage* b = imgBack.Get()) b->spriteName = premium ? imgBackPremium : imgBackNormal;
    if (Engine::Text* t = txtKind.Get()) t->text = "";
    GiftShow(progressBox, false);
    GiftShow(btnUnlocked, false);
    GiftShow(btnUnlockByAds, false);
    GiftShow(btnGet, false);
    GiftShow(imgFront, false);
    GiftShow(imgGlow, false);
    DressModels(false);
    GiftShow(imgBack, true);
    if (Button* b = btnChoice.Get()) b->interactable = true;
}

void GiftUIItem::ShowFront() {
    mFaceUp = true;
    // The reveal is kept: the card comes back face up with this skin on every visit.
    const std::vector<int> stored = Config::GetGiftsSkin();
    // Saved only when the stored id differs, so dealing an already revealed card again writes
    // nothing. A position beyond the stored list is left alone.
    if (pos < static_cast<int>(stored.size()) && stored[static_cast<size_t>(pos)] != skinId) {
        Config::SetGiftsSkin(pos, skinId);
        Config::SaveGame();
    }
    const MainPanel* home = MainPanel::Instance();
    const SkinData* e = home ? home->SkinDataOf(skinId) : nullptr;
    // The home screen's entry for the skin wins; the dealt copy serves when there is no home
    // screen or no match.
    const SkinData skin = e ? *e : skinData;
    const bool premium = skin.type == 1;
    if (Engine::UIImage* f = imgFront.Get()) f->spriteName = premium ? imgFrontPremium : imgFrontNormal;
    if (Engine::UIImage* b = imgBack.Get()) b->spriteName = premium ? imgBackPremium : imgBackNormal;
    if (Engine::Text* t = txtKind.Get()) t->text = premium ? "PREMIUM" : skin.type == 2 ? "RESCUE" : "RARE";
    if (Config::GetUnlockSkin(skinId)) {
        GiftShow(progressBox, false);
        GiftShow(btnUnlocked, true);
        GiftShow(btnUnlockByAds, false);
        GiftShow(btnGet, false);
    } else {
        const int need = Need(skin);
        GiftShow(progressBox, true);
        if (Engine::Text* t = txtAdsCount.Get()) t->text = std::to_string(adsCount) + "/" + std::to_string(need);
        // One video of four fills a quarter of the bar, and min() holds it at full when the count
        // has passed the need. A need of 0 shows a full bar instead of dividing by zero.
        if (Engine::UIImage* bar = imgProcess.Get())
            bar->fillAmount = need > 0 ? std::min(1.0f, static_cast<float>(adsCount) / static_cast<float>(need)) : 1.0f;
        GiftShow(btnUnlocked, false);
        // The two conditions are opposites, so a skin not yet owned shows either the video button
        // or the take button.
        GiftShow(btnUnlockByAds, adsCount < need);
        GiftShow(btnGet, adsCount >= need);
    }
    GiftShow(imgFront, true);
    GiftShow(imgGlow, true);
    GiftShow(imgBack, false);
    DressModels(true);
    if (Button* b = btnChoice.Get()) b->interactable = false;
}

void GiftUIItem::DressModels(bool shown) {
    const std::pair<Engine::SkeletonView*, const char*> models[] = {{modelCharacter1.Get(), "_1"},
                                                                    {modelCharacter2.Get(), "_2"}};
    for (const auto& [model, suffix] : models) {
        if (!model) continue;
        model->gameObject()->SetActive(shown);
        // Only a shown model is dressed; on the back skinId is still 0.
        if (!shown) continue;
        model->Initialize();
        // Skin 21 puts "21_1" on the first model and "21_2" on the second.
        model->SetSkin(std::to_string(skinId) + suffix);
        model->SetToSetupPose();
    }
}

void GiftUIItem::Turn() {
    // The timer and the tap both end here, and the later one is dropped. mFaceUp alone would not
    // do, since it changes only halfway through the turn.
    if (mFaceUp || mTurning) return;
    mTurning = true;
    // Must come before ShowFront, which stores and draws skinId.
    skinId = skinData.id;
    PlayOnce(soundFlip);
    Engine::GameObject* card = imgCard.Get();
    // Without a part to squeeze, the card changes sides at once.
    if (!card) {
        mTurning = false;
        ShowFront();
        return;
    }
    // The sides are swapped in the completion callback, when the card has no width and the change
    // cannot be seen.
    mFlip = Engine::TransformTweens::ScaleX(card->transform(), 0.0f, kFlip)
                .SetEase(Engine::Ease::Linear)
                .OnComplete([this, card] {
                    ShowFront();
                    // ShowFront has just decided whether this card offers a video. The answer is
                    // remembered and the button held back until the card is at full width again.
                    const bool watch = btnUnlockByAds && btnUnlockByAds->gameObject()->activeSelf();
                    GiftShow(btnUnlockByAds, false);
                    mFlip = Engine::TransformTweens::ScaleX(card->transform(), 1.0f, kFlip)
                                .SetEase(Engine::Ease::Linear)
                                .OnComplete([this, watch] {
                                    mTurning = false;
                                    if (watch) GiftShow(btnUnlockByAds, true);
                                });
                });
}

void GiftUIItem::OnWatch() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // These are copied so that the reward callback does not need `this`: a redeal may have
    // destroyed the card before the video ends.
    const int at = pos;
    const int skin = skinId;
    std::function<void()> rebuild = mRebuild;
    ads->ShowRewardAd_CallBack(
        AdsManager::RewardFor::Gifts,
        [at, skin, rebuild](AdsManager::ADS_CALLBACK_STATE state) {
            if (state != AdsManager::ADS_CALLBACK_STATE::SUCCESS) return;
            // Counted for the card it was watched for, even if a redeal moved things meanwhile.
            const std::vector<int> stored = Config::GetGiftsSkin();
            // If the position now stores another skin, or none, nothing is counted.
            if (at >= static_cast<int>(stored.size()) || stored[static_cast<size_t>(at)] != skin) return;
            Config::AddGiftsAdsCount(at);
            Config::SaveGame();
            // Comes after the count is stored, because the rebuild reads it back from Config.
            if (rebuild) rebuild();
        },
        {});
}

void GiftUIItem::OnGet() {
    // Stops a second tap, and a skin that was got elsewhere after the card was drawn.
    if (Config::GetUnlockSkin(skinId)) return;
    PlayOnce(soundUnlock);
    for (Engine::SkeletonView* m : {modelCharacter1.Get(), modelCharacter2.Get()}) {
        if (!m) continue;
        // The victory animation plays once, then idle1 is queued to loop after it.
        m->SetAnimation("victory", false);
        m->AddAnimation("idle1", true);
    }
    // SetUnlockSkin does the saving, so a change moved below it would miss that save.
    Config::SetGiftsGet(pos);
    Config::currentSkin(skinId);
    Config::SetUnlockSkin(skinId);  // flushes the three changes together
    if (MainPanel* home = MainPanel::Instance()) home->ChoiceSkin(skinId);
    GiftShow(progressBox, false);
    GiftShow(btnUnlocked, true);
    GiftShow(btnUnlockByAds, false);
    GiftShow(btnGet, false);
    // Comes last: the panel judges the set by what Config holds, and the taken mark is there by
    // now.
    if (mTaken) mTaken(this);
}

void GiftUIItem::PlayOnce(const std::string& clip) {
    if (clip.empty()) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) sound->PlaySound(clip, transform().position());
}

STICKDUO_COMPONENT(GiftUIItem) {
    type.Field(FIELD(imgFrontNormal))
        .Field(FIELD(imgBackNormal))
        .Field(FIELD(imgFrontPremium))
        .Field(FIELD(imgBackPremium))
        .Field(FIELD(imgFront))
        .Field(FIELD(imgBack))
        .Field(FIELD(imgCard))
        .Field(FIELD(btnChoice))
        .Field(FIELD(btnUnlockByAds))
        .Field(FIELD(btnGet))
        .Field(FIELD(btnUnlocked))
        .Field(FIELD(imgGlow))
        .Field(FIELD(progressBox))
        .Field(FIELD(modelCharacter1))
        .Field(FIELD(modelCharacter2))
        .Field(FIELD(txtAdsCount))
        .Field(FIELD(txtKind))
        .Field(FIELD(imgProcess))
        .Field(FIELD(soundUnlock))
        .Field(FIELD(soundFlip));
}
