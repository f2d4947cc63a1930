/*
 * Decides which on-screen control groups are active and applies that only when the decision
 * changes. Update follows the last input device and sets the hidden flag, Wanted turns flag and
 * settings into a set of booleans, and Apply stores that set in mApplied and switches the objects.
 * Between changes the groups are left alone, so other code can hide one until the next Apply.
 * Opacity is separate and goes straight to the canvas groups.
 */
#include "platform/kit/gui/GUIManager.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/kit/gui/TouchButton.h"
#include "platform/ui/CanvasGroup.h"

namespace Engine {
namespace {

// An unset group is skipped, and SetActive is called only when the state really differs.
void SetGroupActive(const Ref<CanvasGroup>& group, bool active) {
    if (CanvasGroup* g = group.Get(); g && g->gameObject()->activeSelf() != active) g->gameObject()->SetActive(active);
}

void SetGroupAlpha(const Ref<CanvasGroup>& group, float alpha) {
    if (CanvasGroup* g = group.Get()) g->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace

void GUIManager::Awake() {
    Singleton::Claim(this);
}

void GUIManager::Start() {
    CollectButtons();
    Apply();
}

// The groups may lie outside this object's own hierarchy, so each is searched as well. Where the
// searches overlap, the check keeps a button from being listed twice.
void GUIManager::CollectButtons() {
    mButtons.clear();
    auto add = [this](GameObject* root) {
        if (!root) return;
        for (TouchButton* b : root->GetComponentsInChildren<TouchButton>(true))
            if (std::none_of(mButtons.begin(), mButtons.end(), [b](const Ref<TouchButton>& r) { return r.Get() == b; }))
                mButtons.emplace_back(b);
    };
    add(gameObject());
    for (const Ref<CanvasGroup>* g : {&arrows, &joystick, &buttons})
        if (CanvasGroup* group = g->Get()) add(group->gameObject());
}

void GUIManager::Update() {
    const InputDevice device = Input::lastDevice();
    // Only a change of device counts, so the flag keeps its value while the same device stays in
    // use.
    if (device != mLastSeen) {
        mLastSeen = device;
        if (device == InputDevice::Keyboard || device == InputDevice::Gamepad) {
            if (hideControlsWithKeyboard) mHiddenForDevice = true;
            // Recorded on a switch between keyboard and gamepad too, when the controls stay hidden
            // but the prompts need the other device's names.
            mHidingDevice = device;
        } else if (device == InputDevice::Touch || device == InputDevice::Mouse) {
            mHiddenForDevice = false;
        }
    }
    // Turning the option off at run time brings the controls back in the same frame, without
    // waiting for a touch.
    if (!hideControlsWithKeyboard) mHiddenForDevice = false;
    // Only a change is applied: the game may hide a group itself (a won level).
    if (Wanted() != mApplied) Apply();
    // Hidden buttons still hear their action's first press from the keyboard.
    for (const Ref<TouchButton>& b : mButtons)
        if (TouchButton* button = b.Get()) button->Subscribe();
}

// Values are in the order arrows, joystick, buttons, legend. Shown controls with Joystick movement
// and no hiding give false, true, true, false. The legend follows the hidden flag alone.
GUIManager::Shown GUIManager::Wanted() const {
    const bool shown = controlsShown();
    return {shown && movementControls == MovementControls::Arrows, shown && movementControls == MovementControls::Joystick, shown,
            mHiddenForDevice};
}

// mApplied is stored first, so the next Update sees no difference. A group the game hid itself is
// switched on again here if it is wanted.
void GUIManager::Apply() {
    mApplied = Wanted();
    SetGroupActive(arrows, mApplied.arrows);
    SetGroupActive(joystick, mApplied.joystick);
    SetGroupActive(buttons, mApplied.buttons);
    if (GameObject* legend = keyLegend.Get(); legend && legend->activeSelf() != mApplied.legend) legend->SetActive(mApplied.legend);
}

// Applied at once instead of in the next Update, and even when nothing changed, so a call also
// overrides a group switched by other code.
void GUIManager::SetMobileControlsActive(bool state, MovementControls movement) {
    mobileControlsActive = state;
    movementControls = movement;
    Apply();
}

void GUIManager::SetPauseScreen(bool state) {
    if (GameObject* screen = pauseScreen.Get()) screen->SetActive(state);
}

void GUIManager::SetArrowsOpacity(float alpha) { SetGroupAlpha(arrows, alpha); }
void GUIManager::SetJoystickOpacity(float alpha) { SetGroupAlpha(joystick, alpha); }
void GUIManager::SetButtonsOpacity(float alpha) { SetGroupAlpha(buttons, alpha); }
void GUIManager::SetControlsOpacity(float alpha) { SetControlsOpacity(alpha, alpha, alpha); }

void GUIManager::SetControlsOpacity(float arrowsAlpha, float joystickAlpha, float buttonsAlpha) {
    SetArrowsOpacity(arrowsAlpha);
    SetJoystickOpacity(joystickAlpha);
    SetButtonsOpacity(buttonsAlpha);
}

STICKDUO_ENUM(MovementControls, {"Arrows", MovementControls::Arrows}, {"Joystick", MovementControls::Joystick});

STICKDUO_COMPONENT(GUIManager) {
    type.Field(FIELD(arrows))
        .Field(FIELD(joystick))
        .Field(FIELD(buttons))
        .Field(FIELD(keyLegend))
        .Field(FIELD(pauseScreen))
        .Field(FIELD(hideControlsWithKeyboard))
        .Field(FIELD(mobileControlsActive))
        .Field(FIELD(movementControls))
        .Method("SetPauseScreen", &GUIManager::SetPauseScreen)
        .Method("SetArrowsOpacity", &GUIManager::SetArrowsOpacity)
        .Method("SetJoystickOpacity", &GUIManager::SetJoystickOpacity)
        .Method("SetButtonsOpacity", &GUIManager::SetButtonsOpacity);
}

}  // namespace Engine
