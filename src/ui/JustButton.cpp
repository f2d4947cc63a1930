/*
 * Turns the pointer events of the engine's button into a scale effect, callbacks and a click
 * sound. mActive decides which of these happen and is kept apart from the component's own enabled
 * flag, so a disabled button can still receive presses for its inactive-state action. A press
 * shrinks the rectangles and records in mPressSounded whether it was heard; release restores the
 * scale, and the click consumes that record while its listeners run. Start applies the pivot
 * first, and a press applies it again only if mPivotForFX has changed.
 */
#include "ui/JustButton.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiBindings.h"

using Engine::RectTransform;
using Engine::UIImage;
using Engine::Vector2;
using Engine::Vector3;

namespace Utilities::Components {

namespace {
constexpr float kPressedScale = 0.95f;
}

// Without a sound manager instance the default does nothing.
Engine::WorldHook<void()> JustButton::playClickSound{[] {
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) sound->PlayButtonClick();
}};

JustButton::JustButton() { disabledColor = normalColor; }

Vector2 JustButton::PivotOf(PivotForScale pivot) {
    switch (pivot) {
        case PivotForScale::Bot: return {0.5f, 0.0f};
        case PivotForScale::Top: return {0.5f, 1.0f};
        case PivotForScale::TopLeft: return {0.0f, 1.0f};
        case PivotForScale::BotLeft: return {0.0f, 0.0f};
        case PivotForScale::TopRight: return {1.0f, 1.0f};
        case PivotForScale::BotRight: return {1.0f, 0.0f};
        // Center shares the result below with any value outside the enum.
        case PivotForScale::Center: break;
    }
    return {0.5f, 0.5f};
}

void JustButton::SetPivot(RectTransform* rect, Vector2 pivot) {
    if (!rect) return;
    // Take in any outside move first: the position below is relative to the synced one.
    rect->anchoredPosition();
    const Vector2 size = rect->rect().size();
    // Old pivot minus new, hence the minus signs below. From Center to Bot on an unscaled
    // rectangle 100 high, d.y is 0.5 and oy is -50, so the position drops by 50 to the bottom
    // edge.
    const Vector2 d = rect->pivot - pivot;
    rect->pivot = pivot;
    Engine::Transform& t = rect->transform();
    // The pivot's step inside the rectangle, as the parent sees it (scaled, then turned).
    const Vector3 scale = t.localScale();
    const float ox = -d.x * size.x * scale.x;
    const float oy = -d.y * size.y * scale.y;
    const float radians = t.localRotation() * Engine::Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector3 p = t.localPosition();
    // Rotates the offset by the object's own angle before adding it: at 90 degrees an offset of
    // (0, -50) becomes (50, 0). The depth is left alone.
    t.localPosition({p.x + c * ox - s * oy, p.y + s * ox + c * oy, p.z});
}

UIImage* JustButton::img() {
    // The cast gives null for a graphic that is not an image; mImg then stays empty and the lookup
    // is repeated on the next call.
    if (!mImg) mImg = dynamic_cast<UIImage*>(tintedGraphic());
    return mImg.Get();
}

JustButton::ImageMaterial JustButton::imgMaterial() {
    UIImage* image = img();
    return image && image->greyscale ? ImageMaterial::Greyscale : ImageMaterial::Default;
}

void JustButton::imgMaterial(ImageMaterial material) {
    if (UIImage* image = img()) image->greyscale = material == ImageMaterial::Greyscale;
}

RectTransform* JustButton::rectTransform() const {
    if (Engine::Graphic* g = tintedGraphic()) return g->rectTransform();
    return GetComponent<RectTransform>();
}

template <typename F>
void JustButton::ForEachScaled(F f) {
    // A related object that is also the button's own rectangle is visited twice. Both uses
    // tolerate that: setting a scale again changes nothing, and a second SetPivot finds no pivot
    // difference to move by.
    if (RectTransform* own = rectTransform()) f(*own);
    for (const auto& related : mRelatedObjects)
        if (RectTransform* rt = related.Get()) f(*rt);
}

void JustButton::RestoreScale() {
    ForEachScaled([this](RectTransform& rt) { rt.transform().localScale(mInitialScale); });
}

void JustButton::ApplyPivot() {
    const Vector2 pivot = PivotOf(mPrePivot);
    ForEachScaled([pivot](RectTransform& rt) { SetPivot(&rt, pivot); });
}

void JustButton::SetEnable(bool pValue) {
    mActive = pValue;
    // mActive is already updated here, so anything that enabling or disabling the component
    // triggers sees the new state.
    enabled(pValue || static_cast<bool>(mInactionStateAction));
    if (!pValue) {
        Selectable::hovered(false);
        if (!mImgSwapEnabled) {
            RestoreScale();
            imgMaterial(GetGreyMat());
        } else if (UIImage* image = img()) {
            image->spriteName = mImgInactive;
        }
    } else if (!mImgSwapEnabled) {
        imgMaterial(ImageMaterial::Default);
    } else if (UIImage* image = img()) {
        image->spriteName = mImgActive;
    }
}

void JustButton::SetInactiveStateAction(std::function<void()> pAction) {
    mInactionStateAction = std::move(pAction);
    // Clearing the action of a disabled button therefore disables the component too.
    enabled(mActive || static_cast<bool>(mInactionStateAction));
}

void JustButton::Start() {
    Button::Start();
    // Must come before ApplyPivot, which reads mPrePivot and not mPivotForFX.
    mPrePivot = mPivotForFX;
    if (mEnabledFX) ApplyPivot();
}

void JustButton::OnEnable() {
    Button::OnEnable();
    if (mEnabledFX) RestoreScale();
}

void JustButton::OnDisable() {
    // A button switched off while held would otherwise keep its pressed scale until something else
    // restored it.
    if (mEnabledFX) RestoreScale();
    Button::OnDisable();
}

void JustButton::OnPointerDown() {
    if (!mActive && mInactionStateAction) {
        auto action = mInactionStateAction;  // it may set another action while it runs
        action();
    }
    // Tested afresh and not as an else branch, because the action above may have changed mActive.
    if (mActive) {
        Button::OnPointerDown();
        if (onPointerDown) {
            // Copied so that the callback may replace onPointerDown while it runs.
            auto callback = onPointerDown;
            callback();
        }
    }
    if (mEnabledFX) {
        // Picks up a pivot changed since the last press, before the shrink below makes it matter.
        if (mPivotForFX != mPrePivot) {
            mPrePivot = mPivotForFX;
            ApplyPivot();
        }
        // Taken from the rest scale and not the current one, so repeated presses do not compound:
        // a rest scale of 1 always gives 0.95.
        const Vector3 pressed = mInitialScale * kPressedScale;
        ForEachScaled([pressed](RectTransform& rt) { rt.transform().localScale(pressed); });
    }
    // Evaluated after the callbacks, so a press whose callback disables the button is silent. Each
    // press overwrites the flag, which drops a leftover from a press that never became a click.
    mPressSounded = mPlaySound && mActive && playClickSound;
    if (mPressSounded) playClickSound();
}

void JustButton::OnPointerUp() {
    // The pressed flag is only the tint's bookkeeping: clear it even when disabled, so a
    // button disabled while held does not stay tinted as pressed.
    Button::OnPointerUp();
    if (mActive && onPointerUp) {
        auto callback = onPointerUp;
        callback();
    }
    // Not tied to mActive, so a button disabled during the hold still returns to rest scale. It
    // runs after the callback, which therefore still sees the pressed scale.
    if (mEnabledFX) RestoreScale();
}

int JustButton::sSoundedClickDepth = 0;

void JustButton::OnPointerClick() {
    // Taken and cleared before the mActive test, so a click that is ignored cannot pass its sound
    // on to a later one.
    const bool sounded = mPressSounded;
    mPressSounded = false;
    if (!mActive) return;
    // Raises the count for exactly as long as the listeners run, and lowers it even if one throws.
    // A count, unlike a flag, stays right when a listener triggers another click.
    struct Depth {
        bool on;
        explicit Depth(bool o) : on(o) { if (on) ++sSoundedClickDepth; }
        ~Depth() { if (on) --sSoundedClickDepth; }
    } depth(sounded);
    Button::OnPointerClick();
}

// Passing false always gets through, so a highlight can still be removed from a disabled button.
void JustButton::hovered(bool value) { Button::hovered(value && mActive); }

STICKDUO_ENUM(JustButton::PivotForScale,
              {"Bot", JustButton::PivotForScale::Bot},
              {"Top", JustButton::PivotForScale::Top},
              {"TopLeft", JustButton::PivotForScale::TopLeft},
              {"BotLeft", JustButton::PivotForScale::BotLeft},
              {"TopRight", JustButton::PivotForScale::TopRight},
              {"BotRight", JustButton::PivotForScale::BotRight},
              {"Center", JustButton::PivotForScale::Center});

// The callbacks, mActive and the inactive-state action are not bound here; they are set from code.
STICKDUO_COMPONENT(JustButton) {
    Engine::BindSelectableFields(type)
        .Field(FIELD(mPivotForFX))
        .Field(FIELD(mEnabledFX))
        .Field(FIELD(mImg))
        .Field(FIELD(mRelatedObjects))
        .Field(FIELD(mInitialScale))
        .Field(FIELD(mPlaySound))
        .Field(FIELD(mImgSwapEnabled))
        .Field(FIELD(mImgActive))
        .Field(FIELD(mImgInactive));
}

}  // namespace Utilities::Components
