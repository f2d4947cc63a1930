/*
 * Derives a control's state from pointer flags and fades its graphic's tint toward that state's
 * colour. The pointer handlers only set flags; currentState works the state out afresh on each
 * call, and a change shows at the next UpdateTransition. OnEnable and OnDisable reset the tint and
 * track when the object came into view for the tap guard.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine {

Selectable::Selectable() = default;
Selectable::~Selectable() = default;

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

double Selectable::tapGuardLeft() const {
    // A hair of slack: frames of 1/60 s add up to 0.3 s with rounding error.
    const double left = tapGuardSeconds() - (Time::realtimeSinceStartupAsDouble() - mShownAt);
    return left > 1e-9 ? left : 0.0;
}

SelectionState Selectable::currentState() const {
    // The order sets the priority: disabled beats pressed, and pressed beats hovered.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (mPressed && mPointerInside) return SelectionState::Pressed;
    if (mHovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::tintedGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (!mShownOnce || mObjectHidden) mShownAt = Time::realtimeSinceStartupAsDouble();
    mShownOnce = true;
    mObjectHidden = false;
    // At once, so a panel that opens this frame does not show a stale tint.
    mTintKnown = false;
    UpdateTransition(-1.0f);
}

void Selectable::OnDisable() {
    // Recorded now because by the next OnEnable the object is active again, whether it was hidden
    // or only this component was switched off.
    mObjectHidden = !gameObject()->activeInHierarchy();
    mPressed = mPointerInside = mHovered = false;
    // The graphic goes back to its plain colour: it may stay on screen without us.
    mTintKnown = false;
    if (Graphic* g = tintedGraphic()) g->SetCanvasRendererColor(normalColor);
}

void Selectable::OnPointerDown() {
    mPressed = true;
    // Set here too, so a press counts even when no enter event came before it.
    mPointerInside = true;
}

void Selectable::OnPointerUp() { mPressed = false; }

void Selectable::UpdateTransition(float dt) {
    Color want;
    switch (currentState()) {
        case SelectionState::Normal: want = normalColor; break;
        case SelectionState::Highlighted: want = highlightedColor; break;
        case SelectionState::Pressed: want = pressedColor; break;
        case SelectionState::Disabled: want = disabledColor; break;
    }
    // Capped at 1 per channel: 0.78 with a multiplier of 1.5 gives 1, not 1.17.
    want = {std::min(1.0f, want.r * colorMultiplier), std::min(1.0f, want.g * colorMultiplier),
            std::min(1.0f, want.b * colorMultiplier), std::min(1.0f, want.a * colorMultiplier)};
    // A zero fadeDuration has to take this branch, since the other one divides by it.
    if (!mTintKnown || dt < 0.0f || fadeDuration <= 0.0f) {
        mTint = mTintFrom = mTintTo = want;
        mFade = fadeDuration;
        mTintKnown = true;
    } else {
        if (!(want == mTintTo)) {
            // Starts from the tint now on screen, so a state change in mid-fade does not jump.
            mTintFrom = mTint;
            mTintTo = want;
            mFade = 0.0f;
        }
        mFade = std::min(fadeDuration, mFade + dt);
        mTint = Color::Lerp(mTintFrom, mTintTo, mFade / fadeDuration);
    }
    if (Graphic* g = tintedGraphic()) g->SetCanvasRendererColor(mTint);
}

}  // namespace Engine
