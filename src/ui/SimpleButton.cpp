/*
 * Finds a button's text label on first request and remembers the result.
 */
#include "ui/SimpleButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Utilities::Components {

Engine::Text* SimpleButton::label() {
    // An assigned mLabel skips the search and leaves mFindLabel false.
    if (!mLabel && !mFindLabel) {
        mFindLabel = true;
        mLabel = gameObject()->GetComponentInChildren<Engine::Text>(true);
    }
    return mLabel.Get();
}

STICKDUO_COMPONENT(SimpleButton, "JustButton") { type.Field(FIELD(mLabel)); }

}  // namespace Utilities::Components
