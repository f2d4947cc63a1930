/*
 * Extends a button's enabling and disabling with a label colour change, looking the label up the
 * first time it is needed.
 */
#include "ui/SimpleTMPButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Utilities::Components {

Engine::Text* SimpleTMPButton::labelTMP() {
    if (!mLabelTMP && !mFindLabel) {
        mFindLabel = true;
        mLabelTMP = gameObject()->GetComponentInChildren<Engine::Text>(true);
    }
    return mLabelTMP.Get();
}

void SimpleTMPButton::SetEnable(bool pValue) {
    JustButton::SetEnable(pValue);
    // Without the swap the label is not even searched for here, and it keeps whatever colour it
    // has.
    if (!mFontColorSwap) return;
    if (Engine::Text* text = labelTMP()) text->color = pValue ? mFontColorActive : mFontColorInactive;
}

STICKDUO_COMPONENT(SimpleTMPButton, "JustButton") {
    type.Field(FIELD(mLabelTMP))
        .Field(FIELD(mFontColorSwap))
        .Field(FIELD(mFontColorActive))
        .Field(FIELD(mFontColorInactive));
}

}  // namespace Utilities::Components
