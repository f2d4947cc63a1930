/*
 * Turns the fingers on an on-screen button into one press and one release of an action on the
 * player's InputManager, then runs the screen listeners. A second path listens to that manager's
 * own button-down notices, so presses from other sources are noticed too. Both paths end in
 * FirePressedFirstTime, whose flag lets the first one through.
 */
#include "platform/kit/gui/TouchButton.h"

#include "platform/engine/GameObject.h"
#include "platform/kit/character/InputManager.h"
#include "platform/ui/UiBindings.h"

namespace Engine {
namespace {

void Run(const std::vector<std::function<void()>>& listeners) {
    auto copy = listeners;  // a listener may change the list
    for (auto& f : copy)
        if (f) f();
}

}  // namespace

InputManager* TouchButton::inputManager() const { return InputManager::ForPlayer(playerID); }

void TouchButton::Start() { Subscribe(); }

void TouchButton::OnEnable() {
    Selectable::OnEnable();
    Subscribe();
}

void TouchButton::Subscribe() {
    InputManager* input = inputManager();
    // Returns early when already subscribed to the live manager, so frequent calls do not add
    // duplicate listeners.
    if (!input || mSubscribedTo.Get() == input) return;
    mSubscribedTo = Ref<InputManager>(input);
    // The handle keeps the listener harmless once this button is gone.
    Ref<TouchButton> self(this);
    input->onButtonDown.push_back([self](std::string_view action) {
        TouchButton* button = self.Get();
        if (button && action == button->actionName) button->FirePressedFirstTime();
    });
}

void TouchButton::OnPointerDown() {
    Selectable::OnPointerDown();
    if (++mFingers == 1) Press();
}

void TouchButton::OnPointerUp() {
    Selectable::OnPointerUp();
    // The count check ignores an up that arrives after OnDisable has zeroed the count, which would
    // otherwise release twice.
    if (mFingers > 0 && --mFingers == 0) Release();
}

void TouchButton::OnDisable() {
    Selectable::OnDisable();
    if (mFingers > 0) {
        mFingers = 0;
        Release();
    }
}

void TouchButton::Press() {
    if (InputManager* input = inputManager()) input->ButtonDown(actionName);
    FirePressedFirstTime();
    Run(onPressed);
}

void TouchButton::Release() {
    if (InputManager* input = inputManager()) input->ButtonUp(actionName);
    Run(onReleased);
}

void TouchButton::FirePressedFirstTime() {
    if (mPressedOnce) return;
    // Set before the listeners run, so a press made by a listener cannot start them again.
    mPressedOnce = true;
    Run(onPressedFirstTime);
}

STICKDUO_COMPONENT(TouchButton) { BindSelectableFields(type).Field(FIELD(actionName)).Field(FIELD(playerID)); }

}  // namespace Engine
