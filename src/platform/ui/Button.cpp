/*
 * Runs a copy of the click listeners in order, skipping empty ones.
 */
#include "platform/ui/Button.h"

namespace Engine {

void Button::OnPointerClick() {
    if (IsInteractable()) InvokeOnClick();
}

void Button::InvokeOnClick() {
    auto listeners = onClick;
    for (auto& f : listeners)
        if (f) f();
}

}  // namespace Engine
