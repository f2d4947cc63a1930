/*
 * Shows the rewards of a milestone and pays them once. OnEnable wires the claim button on the
 * first showing and starts the fade in; Init records the bonus as claimed, lays out the pictures
 * and unlocks the skin when the headline is one; Claim pays the coins and lives, then closes.
 * mPaid, reset by Init, guards the payment, and mClosing, held from the claim until the panel is
 * hidden, makes further presses do nothing.
 */
#include "home/SpinBonusPanel.h"

#include "core/Config.h"
#include "home/MainPanel.h"
#include "home/SpinFollowUp.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/SimpleTMPButton.h"

namespace {

// Gives null when the reference is empty or the picture has no parent; the helpers that take a
// holder accept that null.
template <typename T>
Engine::GameObject* SpinBonusHolder(const Engine::Ref<T>& ref) {
    if (T* c = ref.Get())
        if (Engine::Transform* parent = c->transform().parent()) return parent->gameObject();
    return nullptr;
}

void SpinBonusShowHolder(Engine::GameObject* holder, bool shown) {
    if (holder) holder->SetActive(shown);
}

void SpinBonusText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get()) t->text = text;
}

void SpinBonusPlace(Engine::GameObject* holder, float x) {
    if (!holder) return;
    if (auto* rect = holder->GetComponent<Engine::RectTransform>())
        rect->anchoredPosition({x, rect->anchoredPosition().y});
}

}  // namespace

void SpinBonusPanel::OnEnable() {
    // The close callback clears this too; doing it here frees the claim button when a close fade
    // was cut short by OnDisable.
    mClosing = false;
    if (!mWired) {
        mWired = true;
        if (Button* b = btnClaim.Get()) b->AddListener([this] { Claim(); });
    }
    SpinFollowUp::Shown(*this, mFade, kFade);
}

void SpinBonusPanel::OnDisable() { mFade.Kill(); }

void SpinBonusPanel::Init(int spinCount, int max, const SpinMileStone& milestone) {
    Config::claimedSpinBonus(true);
    Config::SaveGame();
    SpinBonusText(txtInfo, "Spin Bonus (" + std::to_string(spinCount) + "/" + std::to_string(max) + ")");
    spinMileStone = milestone;
    mPaid = false;
    mSkin = -1;
    // The claimed mark is already saved at this point, so a milestone without rewards still counts
    // as claimed; leaving here keeps front() from being read on an empty list.
    if (milestone.rewards.empty()) return;
    // Type 1 reads element 0; a type outside the list gives an empty sprite name.
    auto picture = [this](int type) {
        const int i = type - 1;
        return i >= 0 && i < static_cast<int>(imgIcons.size()) ? imgIcons[static_cast<size_t>(i)] : std::string();
    };
    Engine::GameObject* skinHolder = SpinBonusHolder(imgIconSkin);
    Engine::GameObject* holder1 = SpinBonusHolder(imgIcon1);
    Engine::GameObject* holder2 = SpinBonusHolder(imgIcon2);
    Engine::GameObject* holder3 = SpinBonusHolder(imgIcon3);
    for (Engine::GameObject* h : {skinHolder, holder1, holder2, holder3}) SpinBonusShowHolder(h, false);

    const RewardInfo& r0 = milestone.rewards.front();
    if (r0.type == SpinPrize::kSkin) {
        SpinBonusShowHolder(skinHolder, true);
        // Exactly three rewards fill both small holders: rewards[1] goes left and rewards[2]
        // right, at x -170 and +170 with the default holderSpread.
        if (milestone.rewards.size() == 3) {
            if (Engine::UIImage* i2 = imgIcon2.Get()) i2->spriteName = picture(milestone.rewards[1].type);
            if (Engine::UIImage* i3 = imgIcon3.Get()) i3->spriteName = picture(milestone.rewards[2].type);
            SpinBonusShowHolder(holder2, true);
            SpinBonusShowHolder(holder3, true);
            SpinBonusPlace(holder2, -holderSpread);
            SpinBonusPlace(holder3, holderSpread);
            SpinBonusText(txtValue1, "");
            SpinBonusText(txtValue2, "+" + std::to_string(milestone.rewards[1].value));
            SpinBonusText(txtValue3, "+" + std::to_string(milestone.rewards[2].value));
        } else {
            SpinBonusText(txtValue1, "Unlocked Skin!");
        }
        // Must come before the model is dressed: the unlock changes Config::currentSkin, which
        // names the skin set below. When nothing could be unlocked mSkin is -1 and the model wears
        // the current skin.
        mSkin = SpinFollowUp::UnlockRandomSkin();
        if (Engine::SkeletonView* model = imgIconSkin.Get()) {
            model->Initialize();
            model->SetSkin(std::to_string(Config::currentSkin()) + "_1");
            model->SetToSetupPose();
            model->SetAnimation("victory", false);
            model->AddAnimation("idle", true);
        }
    } else {
        // The headline's picture is used twice, in holder 1 and beside its amount in holder 2.
        // Holder 2 goes back to x 0 because an earlier Init with three rewards may have moved it
        // aside.
        if (Engine::UIImage* i1 = imgIcon1.Get()) i1->spriteName = picture(r0.type);
        if (Engine::UIImage* i2 = imgIcon2.Get()) i2->spriteName = picture(r0.type);
        SpinBonusShowHolder(holder1, true);
        SpinBonusShowHolder(holder2, true);
        SpinBonusPlace(holder2, 0.0f);
        SpinBonusText(txtValue1, "");
        SpinBonusText(txtValue2, "+" + std::to_string(r0.value));
    }
}

void SpinBonusPanel::Claim() {
    if (mClosing) return;
    MainPanel* home = MainPanel::Instance();
    if (!mPaid) {
        mPaid = true;
        bool paid = false;
        // A skin reward matches neither branch, since Init has already unlocked it. With only a
        // skin in the list, paid stays false and no reward sound plays.
        for (const RewardInfo& r : spinMileStone.rewards) {
            if (r.type == SpinPrize::kLives) {
                Config::AddLives(r.value);
                if (home) home->PlayLiveFX(kFx);
                paid = true;
            } else if (r.type == SpinPrize::kCoins) {
                Config::AddCoins(r.value);
                if (home) home->PlayCoinFX(kFx);
                paid = true;
            }
        }
        Config::SaveGame();
        if (home) home->ShowInfo();
        if (paid && !soundReward.empty())
            if (Engine::SoundManager* sound = Engine::SoundManager::Instance())
                sound->PlaySound(soundReward, transform().position());
    }
    // Set before the call: without a CanvasGroup, Close hides the panel and runs the callback
    // before returning, so setting the flag afterwards would leave it stuck at true.
    mClosing = true;
    SpinFollowUp::Close(*this, mFade, kFade, [this] { mClosing = false; });
}

STICKDUO_COMPONENT(SpinBonusPanel) {
    type.Field(FIELD(btnClaim))
        .Field(FIELD(imgIcons))
        .Field(FIELD(imgIconSkin))
        .Field(FIELD(imgIcon1))
        .Field(FIELD(imgIcon2))
        .Field(FIELD(imgIcon3))
        .Field(FIELD(txtInfo))
        .Field(FIELD(txtValue1))
        .Field(FIELD(txtValue2))
        .Field(FIELD(txtValue3))
        .Field(FIELD(soundReward))
        .Field(FIELD(holderSpread));
}
