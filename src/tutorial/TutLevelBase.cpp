#include "tutorial/TutLevelBase.h"

#include <string_view>
#include <utility>

#include "level/StickmanManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/gui/ControlPrompt.h"
#include "platform/kit/gui/TouchAxisPad.h"
#include "platform/kit/gui/TouchButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/TutShow.h"

using namespace Engine;

void TutLevelBase::Start() { StartCoroutine(Script()); }

void TutLevelBase::LateUpdate() {
    // After every Update (pads take their fingers in theirs) and the routines.
    if (!isPressed && (mListenButton || mListenPad)) {
        bool now = mSawPress;
        if (TouchButton* b = mListenButton.Get()) now = now || PressedNow(*b);
        else if (TouchAxisPad* p = mListenPad.Get()) now = now || PressedNow(*p);
        if (now) {
            isPressed = true;
            mSawPress = false;
            mListenButton.Reset();
            mListenPad.Reset();
            auto onPress = std::move(mOnPress);
            mOnPress = nullptr;
            if (onPress) onPress();
        }
    }
    // The hand points only at a control on screen: while the touch controls are hidden
    // for a keyboard or pad player (or the control is hidden otherwise) it waits, and
    // the key hint says what to press instead.
    GameObject* hand = imgTutHand.Get();
    Component* target = mPointed.Get();
    const bool visible = mHandWanted && target && target->gameObject()->activeInHierarchy();
    if (hand) {
        if (visible) hand->transform().position(PointOf(*target));
        if (hand->activeSelf() != visible) hand->SetActive(visible);
    }
    ShowKeyHint();
}

std::string TutLevelBase::KeyName(const Component* control, InputDevice device) {
    if (const auto* button = dynamic_cast<const TouchButton*>(control))
        return ControlPrompt::KeyName(button->actionName, 1.0f, device);
    if (const auto* pad = dynamic_cast<const TouchAxisPad*>(control)) {
        const InputManager* input = InputManager::ForPlayer(pad->playerID);
        return ControlPrompt::KeyName(input ? input->horizontalAxisName : "Horizontal", pad->value, device);
    }
    return {};
}

void TutLevelBase::ShowKeyHint() {
    Text* hint = txtKeyHint.Get();
    if (!hint) return;
    const InputDevice device = ControlPrompt::Device();
    const std::string key = mHandWanted && device != InputDevice::Touch ? KeyName(mPointed.Get(), device) : "";
    const bool shown = !key.empty();
    if (shown) {
        std::string text = ControlPrompt::Fill(keyHint, key);
        if (hint->text != text) hint->text = std::move(text);
    }
    if (hint->gameObject()->activeSelf() != shown) hint->gameObject()->SetActive(shown);
}

bool TutLevelBase::PressedNow(const TouchButton& button) {
    // With an InputManager only the action's down edge counts, so a button that stays held is not
    // a new press; held() is the fallback for a player without one.
    if (const InputManager* input = InputManager::ForPlayer(button.playerID))
        return input->Button(button.actionName).down;
    return button.held();
}

bool TutLevelBase::PressedNow(const TouchAxisPad& pad) {
    if (pad.held()) return true;
    const InputManager* input = InputManager::ForPlayer(pad.playerID);
    // The product is positive only when input and pad value have the same sign: for a value of -1,
    // input -0.5 gives 0.5 and counts, while input 0.5 gives -0.5 and does not.
    return input && input->horizontal() * pad.value > 0.0f;
}

Vector3 TutLevelBase::PointOf(const Component& control) {
    if (const auto* rect = control.GetComponent<RectTransform>()) return rect->WorldCenter();
    return control.transform().position();
}

void TutLevelBase::Show(Component* control, bool shown) {
    if (control && control->gameObject()) control->gameObject()->SetActive(shown);
}

void TutLevelBase::Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

void TutLevelBase::HideAll() {
    Show(btnLeft.Get(), false);
    Show(btnRight.Get(), false);
    Show(btnSwap.Get(), false);
    Show(btnJump.Get(), false);
    Show(btnCamera.Get(), false);
}

void TutLevelBase::PointAt(Component* control) {
    mPointed = Ref<Component>(control);
    mHandWanted = control != nullptr;
    GameObject* hand = imgTutHand.Get();
    if (!hand || !control) return;
    hand->transform().position(PointOf(*control));
    // On touch a step may show its control just after pointing at it: the hand shows at
    // once, and LateUpdate settles it against what is on screen.
    hand->SetActive(control->gameObject()->activeInHierarchy() || ControlPrompt::Device() == InputDevice::Touch);
}

void TutLevelBase::ShowHand(bool shown) {
    mHandWanted = shown && mPointed;
    Show(imgTutHand, mHandWanted);
}

void TutLevelBase::ShowLock(bool shown) { Show(imgLockTutorial, shown); }

void TutLevelBase::TeachSwap(const Ref<GameObject>& caption) {
    ShowLock(true);
    PointAt(btnSwap.Get());
    Show(btnSwap.Get(), true);
    Show(caption, true);
    ListenFor(btnSwap.Get(), [this, caption] {
        ShowLock(false);
        ShowHand(false);
        Show(caption, false);
        Show(btnLeft.Get(), true);
        Show(btnRight.Get(), true);
        Show(btnJump.Get(), true);
        Show(btnCamera.Get(), true);
    });
}

void TutLevelBase::ListenFor(TouchButton* button, std::function<void()> onPress) {
    isPressed = false;
    mSawPress = false;
    mListenPad.Reset();
    mListenButton = Ref<TouchButton>(button);
    mOnPress = std::move(onPress);
    if (!button) return;
    // A press is noted when it is announced and acted on in LateUpdate: the swap ability
    // resets the input in its Update, so the down edge is gone by then. Listeners stay
    // (they die with the scene); the serial keeps an old one from a later step.
    const uint64_t serial = ++mListenSerial;
    // The listeners outlive this step, so they hold a Ref tested on each call. If this listen has
    // serial 1 and the next raises mListenSerial to 2, the note with 1 does nothing from then on.
    Ref<TutLevelBase> self(this);
    auto note = [self, serial] {
        if (TutLevelBase* t = self.Get(); t && t->mListenSerial == serial && !t->isPressed) t->mSawPress = true;
    };
    button->onPressed.push_back(note);
    // One press may arrive through both lists; that is harmless, since note only sets a flag.
    if (InputManager* input = InputManager::ForPlayer(button->playerID))
        input->onButtonDown.push_back([note, action = button->actionName](std::string_view down) {
            if (down == action) note();
        });
}

// Adds no listeners, as LateUpdate polls the pad each frame. Raising the serial still matters: a
// note from an earlier button step would otherwise set mSawPress and pass for a press of this pad.
void TutLevelBase::ListenFor(TouchAxisPad* pad, std::function<void()> onPress) {
    isPressed = false;
    mSawPress = false;
    ++mListenSerial;
    mListenButton.Reset();
    mListenPad = Ref<TouchAxisPad>(pad);
    mOnPress = std::move(onPress);
}

Routine TutLevelBase::WaitForPress() {
    // A named awaiter: a temporary holding a lambda inside co_await is destroyed twice
    // by g++ 12.
    auto wait = WaitUntil([this] { return isPressed; });
    co_await wait;
}

Routine TutLevelBase::WaitForGate(int index, int other) {
    // Tests the state and not a change, so a gate that opened before the wait began also ends it.
    auto wait = WaitUntil([index, other] { return GateOpen(index) || (other >= 0 && GateOpen(other)); });
    co_await wait;
}

// A missing manager or an index out of range reads as closed, so a wait goes on instead of
// failing; with two entries, index 2 gives false.
bool TutLevelBase::GateOpen(int index) {
    const StickmanManager* manager = StickmanManager::Instance();
    if (!manager || index < 0 || index >= static_cast<int>(manager->openedGates.size())) return false;
    return manager->openedGates[static_cast<size_t>(index)];
}

// The marker of a tutorial screen (no fields).
STICKDUO_COMPONENT(TutShow) {}
