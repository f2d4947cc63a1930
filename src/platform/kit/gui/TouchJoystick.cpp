/*
 * Follows one finger from its touch on the stick's base until it lifts, and turns its offset into
 * the knob's position and the player's horizontal movement. Update claims a pointer, then tracks
 * it by id, so other fingers do not disturb the stick. Release undoes both effects, whether the
 * finger lifts, the pointer vanishes or the object is disabled.
 */
#include "platform/kit/gui/TouchJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/character/InputManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiBindings.h"

namespace Engine {

void TouchJoystick::Update() {
    InputSystem* input = InputSystem::Current();
    UISystem* ui = UISystem::Current();
    if (!input || !ui) return;
    const float height = ui->screenSize().y;
    auto toScreen = [height](Vector2 p) { return Vector2{p.x, height - p.y}; };
    if (mPointer == kNone) {
        if (!IsInteractable()) return;
        // The finger must have gone down on the base this frame; one that slides onto it later is
        // not claimed.
        for (const PointerState& p : input->pointers())
            if (p.down && ui->SelectableAt(toScreen(p.startPosition)) == this) {
                mPointer = p.id;
                break;
            }
        if (mPointer == kNone) return;
    }
    const PointerState* p = input->Pointer(mPointer);
    if (!p || !p->held || p->up) {
        Release();
        return;
    }
    // The overlay's world space is screen pixels: into canvas units around the pivot.
    const Vector2 screen = toScreen(p->position);
    Vector2 local = transform().InverseTransformPoint({screen.x, screen.y, 0.0f});
    // At least 1, so a zero or negative radius cannot break the divisions below.
    const float r = std::max(radius, 1.0f);
    if (local.Magnitude() > r) local = local.Normalized() * r;
    if (RectTransform* k = knob.Get()) k->anchoredPosition(local);
    float v = local.x / r;
    const float dz = std::clamp(deadZone, 0.0f, 0.95f);
    // With a dead zone of 0.15, v = 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and -0.575 gives
    // -0.5, so movement grows from 0 without a jump.
    v = std::fabs(v) < dz ? 0.0f : std::copysign((std::fabs(v) - dz) / (1.0f - dz), v);
    if (v != mValue) {
        mValue = v;
        if (InputManager* im = InputManager::ForPlayer(playerID)) im->SetHorizontalMovement(v);
    }
}

void TouchJoystick::OnDisable() {
    Selectable::OnDisable();
    if (mPointer != kNone) Release();
}

void TouchJoystick::Release() {
    mPointer = kNone;
    if (RectTransform* k = knob.Get()) k->anchoredPosition({0.0f, 0.0f});
    if (mValue != 0.0f) {
        mValue = 0.0f;
        if (InputManager* im = InputManager::ForPlayer(playerID)) im->SetHorizontalMovement(0.0f);
    }
}

STICKDUO_COMPONENT(TouchJoystick) {
    BindSelectableFields(type).Field(FIELD(knob)).Field(FIELD(radius)).Field(FIELD(deadZone)).Field(FIELD(playerID));
}

}  // namespace Engine
