/*
 * Fills one wheel slot from its prize and keeps the holder of its picture at rotation 0. Init
 * writes the sprite name and text, and Straighten runs from LateUpdate or by direct call.
 */
#include "home/SpinUIItem.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

void SpinUIItem::Init(const SpinItem& spinItem) {
    if (Engine::UIImage* icon = imgIcon.Get()) {
        // Types count from 1 and the list from 0, so type 3 reads imgIcons[2]; a type outside the
        // list gives an empty sprite name.
        const int i = spinItem.type - 1;
        icon->spriteName = i >= 0 && i < static_cast<int>(imgIcons.size()) ? imgIcons[static_cast<size_t>(i)] : "";
    }
    if (Engine::Text* t = txtValue.Get())
        t->text = spinItem.type == SpinPrize::kSkin ? "Skin" : "+" + std::to_string(spinItem.value);
}

void SpinUIItem::LateUpdate() { Straighten(); }

void SpinUIItem::Straighten() {
    Engine::UIImage* icon = imgIcon.Get();
    if (!icon) return;
    Engine::Transform* holder = icon->transform().parent();
    if (holder && holder->rotation() != 0.0f) holder->rotation(0.0f);
}

STICKDUO_COMPONENT(SpinUIItem) { type.Field(FIELD(imgIcons)).Field(FIELD(imgIcon)).Field(FIELD(txtValue)); }
