/*
 * Fills one calendar cell and switches its look between the three states. Init writes the texts,
 * chooses picture or skinned model, then passes through SetState, which does all the
 * state-dependent drawing and returns early when the state is unchanged. The card's resting
 * position is recorded on the first state change, so the cell must be placed before Init runs.
 */
#include "home/DailyRewardItem.h"

#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace {

void DailyItemShow(const Engine::Ref<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* o = go.Get()) o->SetActive(shown);
}

}  // namespace

void DailyRewardItem::Init(int day, const std::string& sprite, int amount, int skinId, const std::string& bonus) {
    if (Engine::Text* t = txtDay.Get()) t->text = "Day " + std::to_string(day);
    if (Engine::Text* t = txtAmount.Get()) t->text = amount > 0 ? "+" + std::to_string(amount) : "";
    if (Engine::Text* t = txtBonus.Get()) t->text = bonus;
    if (Engine::UIImage* icon = imgIcon.Get()) {
        icon->spriteName = sprite;
        // A positive skinId hides the icon even if a sprite was given; with neither, as on a
        // skinless cell with an empty sprite, nothing is drawn.
        icon->gameObject()->SetActive(skinId <= 0 && !sprite.empty());
    }
    if (Engine::SkeletonView* model = imgModel.Get()) {
        model->gameObject()->SetActive(skinId > 0);
        if (skinId > 0) {
            // Skin 7 is looked up as "7_1".
            model->SetSkin(std::to_string(skinId) + "_1");
            model->SetToSetupPose();
        }
    }
    mState = State::Claimed;  // so the first SetState applies everything
    SetState(State::Upcoming);
}

void DailyRewardItem::SetState(State state) {
    if (state == mState) return;
    mState = state;
    auto* rect = GetComponent<Engine::RectTransform>();
    // Recorded once, before the first raise, and kept through later Init calls.
    if (rect && !mHasBase) {
        mBase = rect->anchoredPosition();
        mHasBase = true;
    }
    const bool today = state == State::Today;
    // The offset is taken from mBase, not the current position, so repeated switches never add up:
    // a base y of -324 gives -310 today and -324 again afterwards.
    if (rect) rect->anchoredPosition(today ? Engine::Vector2{mBase.x, mBase.y + kRaise} : mBase);
    transform().localScale(today ? Engine::Vector3{kTodayScale, kTodayScale, 1.0f} : Engine::Vector3{1.0f, 1.0f, 1.0f});
    if (Engine::UIImage* frame = imgFrame.Get())
        frame->spriteName = today ? spriteToday : state == State::Claimed ? spriteClaimed : spriteUpcoming;
    if (Engine::UIImage* icon = imgIcon.Get()) icon->greyscale = state == State::Claimed;
    DailyItemShow(objClaimed, state == State::Claimed);
    DailyItemShow(objToday, today);
    DailyItemShow(objGlow, today);
}

STICKDUO_COMPONENT(DailyRewardItem) {
    type.Field(FIELD(imgFrame))
        .Field(FIELD(imgIcon))
        .Field(FIELD(imgModel))
        .Field(FIELD(txtDay))
        .Field(FIELD(txtAmount))
        .Field(FIELD(txtBonus))
        .Field(FIELD(objClaimed))
        .Field(FIELD(objToday))
        .Field(FIELD(objGlow))
        .Field(FIELD(spriteUpcoming))
        .Field(FIELD(spriteToday))
        .Field(FIELD(spriteClaimed));
}
