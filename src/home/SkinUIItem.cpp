/*
 * Dresses a grid cell from the values given to Init and turns a press on its button into a call of
 * the stored choose operation. Init can run again on the same cell: it rewrites the marks, while
 * the button listener goes in once and uses whichever operation was stored last. Focus has no flag
 * of its own; it is read back from the frame object's active state.
 */
#include "home/SkinUIItem.h"

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/SimpleTMPButton.h"

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* o = go.Get()) o->SetActive(shown);
}

}  // namespace

void SkinUIItem::Init(int skinId, const std::string& sprite, bool unlocked, bool selected, ChoiceAction choose,
                      int skinLevel) {
    index = skinId;
    level = skinLevel;
    mUnlocked = unlocked;
    actionChoice = std::move(choose);
    if (Engine::UIImage* img = imgSkin.Get()) {
        img->spriteName = sprite;
        img->greyscale = !unlocked;
    }
    SetShown(imgLock, !unlocked);
    SetShown(imgSelected, selected);
    SetShown(imgFocus, false);
    if (level == 0 || unlocked) {
        if (Engine::Text* t = txtLevel.Get()) t->text.clear();
        SetShown(imgNoti, false);
    } else {
        if (Engine::Text* t = txtLevel.Get()) t->text = "Level " + std::to_string(level);
        // Strictly below: with currentSceneIndex at 5, a locked skin of level 4 gets the marker
        // and one of level 5 does not.
        SetShown(imgNoti, level < Config::currentSceneIndex());
    }
    if (!mHooked)
        if (auto* button = btnChoice.Get()) {
            // The button is part of the cell: it never outlives `this`.
            button->AddListener([this] { OnPressed(); });
            mHooked = true;
        }
}

void SkinUIItem::HideChoice() { SetShown(imgFocus, false); }

void SkinUIItem::Choice() { SetShown(imgFocus, true); }

bool SkinUIItem::focused() const { return imgFocus && imgFocus->activeSelf(); }

void SkinUIItem::OnPressed() {
    if (actionChoice) {
        // The local copy keeps the callable alive until it returns, even if the member is
        // destroyed during the call.
        auto choose = actionChoice;  // the panel may rebuild the grid, and this cell with it
        choose(this, true);
    }
}

STICKDUO_COMPONENT(SkinUIItem) {
    type.Field(FIELD(btnChoice))
        .Field(FIELD(index))
        .Field(FIELD(imgSkin))
        .Field(FIELD(imgLock))
        .Field(FIELD(imgSelected))
        .Field(FIELD(imgFocus))
        .Field(FIELD(txtLevel))
        .Field(FIELD(imgNoti))
        .Field(FIELD(level));
}
