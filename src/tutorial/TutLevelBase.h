#pragma once
// What the scripted level tutorials share: the lock overlay, the five touch controls,
// the pointing hand, and the steps every script is made of.
//
// - Hide all: btnLeft, btnRight, btnSwap, btnJump and btnCamera switched off (a hidden
//   control cannot be touched, and a held one lets go).
// - Point at a control: the hand shows with its tip on the control's centre and keeps
//   following it (the controls' canvas may be laid out again, a window resized), while
//   the control is on screen; while it is not (the touch controls hidden for a keyboard
//   or pad player) the hand hides and the key hint names its key.
// - Listen for a control: isPressed := false, and the next press of that control, from
//   any device, sets isPressed and runs the step's actions once. A button press is its
//   action going down on the player's InputManager (a finger on it, the keyboard, a
//   gamepad, as its InputManager announces it, or a finger going down on it); a pad
//   press is a finger on it or the player's horizontal input pushed its way. Only the latest listen is live, so a later press of an earlier step's control
//   (the keyboard reaches hidden buttons) never runs that step's actions again.
//
// The subclass's script starts at Start (the level's first frame) as one routine; the
// routine and the listen end with the object. Every field is optional: a step on a
// missing object does nothing, and a wait on a missing control never ends.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/input/InputTypes.h"

namespace Engine {
class Text;
class TouchAxisPad;
class TouchButton;
}  // namespace Engine

class TutLevelBase : public Engine::Component {
public:
    // Level data. ---------------------------------------------------------------------
    // The lock overlay (a dim that leaves only the HUD controls touchable), shown and
    // hidden as a whole.
    Engine::Ref<Engine::GameObject> imgLockTutorial;
    Engine::Ref<Engine::TouchAxisPad> btnLeft, btnRight;
    Engine::Ref<Engine::TouchButton> btnSwap, btnJump, btnCamera;
    // The pointing hand; its object's position is the tip of the finger.
    Engine::Ref<Engine::GameObject> imgTutHand;
    // While the touch controls are hidden for a keyboard or gamepad player, the hand is
    // hidden (it never points at a control that is not on screen) and this label (may be
    // empty) says instead which key or pad button does the pointed control's work:
    // keyHint with "{key}" its name from the input bindings (ControlPrompt).
    Engine::Ref<Engine::Text> txtKeyHint;
    std::string keyHint = "Press {key}";

    void Start() override;
    void LateUpdate() override;

    // The control of the current step has been pressed.
    bool pressed() const { return isPressed; }

    // Whether a control is being pressed from any device this frame (see the top).
    static bool PressedNow(const Engine::TouchButton& button);
    static bool PressedNow(const Engine::TouchAxisPad& pad);
    // Where the hand's tip goes for a control: its rectangle's centre in world space
    // (screen pixels for a screen canvas), or its position when it has no rectangle.
    static Engine::Vector3 PointOf(const Engine::Component& control);

protected:
    // The level's script, started at Start.
    virtual Engine::Routine Script() = 0;

    void HideAll();
    void PointAt(Engine::Component* control);
    void ShowHand(bool shown);
    void ShowLock(bool shown);
    static void Show(Engine::Component* control, bool shown);
    static void Show(const Engine::Ref<Engine::GameObject>& object, bool shown);

    // The swap lesson that ends a tutorial: lock, point at btnSwap, show it and `caption`,
    // and listen for it; at the press (whenever it comes) unlock, hide the hand and the
    // caption, and show left, right, jump and camera.
    void TeachSwap(const Engine::Ref<Engine::GameObject>& caption);

    void ListenFor(Engine::TouchButton* button, std::function<void()> onPress = nullptr);
    void ListenFor(Engine::TouchAxisPad* pad, std::function<void()> onPress = nullptr);
    // Waits until isPressed (tested once a frame).
    Engine::Routine WaitForPress();
    // Waits until character order `index`'s exit is open with it inside (openedGates of
    // the level controller); `other` >= 0 also ends the wait on that order's.
    Engine::Routine WaitForGate(int index, int other = -1);
    static bool GateOpen(int index);
    // The name of the key or pad button that does the work of `control` (a touch button
    // or pad) on `device`, or "" for anything else.
    static std::string KeyName(const Engine::Component* control, Engine::InputDevice device);

    bool isPressed = false;

private:
    void ShowKeyHint();

    Engine::Ref<Engine::Component> mPointed;
    bool mHandWanted = false;  // the script points the hand at mPointed
    Engine::Ref<Engine::TouchButton> mListenButton;
    Engine::Ref<Engine::TouchAxisPad> mListenPad;
    std::function<void()> mOnPress;
    uint64_t mListenSerial = 0;
    bool mSawPress = false;  // a press of the listened button was announced this frame
};
