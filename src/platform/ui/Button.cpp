/*
 * Turns a click into calls of the stored listeners, skipping empty ones, whose call would throw.
 */
#include "platform/ui/Button.h"

#include "platform/ui/UiBindings.h"

namespace Engine {

void Button::OnPointerClick() {
    if (IsInteractable()) InvokeOnClick();
}

void Button::InvokeOnClick() {
    auto listeners = onClick;
    for (auto& f : listeners)
        if (f) f();
}

STICKDUO_COMPONENT(Button) { BindSelectableFields(type); }

}  // namespace Engine
