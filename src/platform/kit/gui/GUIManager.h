#pragma once
// The level's HUD controls: three groups of on-screen touch controls (the arrow pads,
// the joystick, the action buttons), each a CanvasGroup with its own opacity, and the
// pause screen. One per level, reached as GUIManager::Instance().
//
// Visibility: SetMobileControlsActive chooses whether the touch controls are wanted
// and whether movement is by arrows or by joystick (only one of the two shows). With
// hideControlsWithKeyboard, every group is also hidden while the last device that
// played is a keyboard or a gamepad (InputSystem::lastDevice: a key bound to nothing
// does not count), and shown again as soon as the screen is touched or the mouse's left
// button goes down on the window (a mouse is a finger here; scripts change nothing). Hidden groups are inactive objects, so a hidden pad or
// button lets go of what it held. Groups are only switched when what should show
// changes, so a group the game hides itself stays hidden until then.
//
// Opacity only changes how the groups look (0 leaves them invisible but usable).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Singleton.h"
#include "platform/input/InputTypes.h"

namespace Engine {

class CanvasGroup;
class TouchButton;

enum class MovementControls { Arrows, Joystick };

class GUIManager : public Component {
public:
    // Level data.
    Ref<CanvasGroup> arrows;
    Ref<CanvasGroup> joystick;
    Ref<CanvasGroup> buttons;
    Ref<GameObject> pauseScreen;
    // Shown exactly while the touch controls are hidden for a keyboard or gamepad (the
    // band's names of the keys); may be empty.
    Ref<GameObject> keyLegend;
    bool hideControlsWithKeyboard = true;
    bool mobileControlsActive = true;
    MovementControls movementControls = MovementControls::Arrows;

    // The level's manager (registered in Awake, else one found in the world), or nullptr.
    using Singleton = SceneSingleton<GUIManager>;  // lifetime: Singleton.h
    static GUIManager* Instance() { return Singleton::Instance(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetMobileControlsActive(bool state, MovementControls movement = MovementControls::Arrows);
    void SetPauseScreen(bool state);
    // Opacity 0..1 of one group, or of all three.
    void SetArrowsOpacity(float alpha);
    void SetJoystickOpacity(float alpha);
    void SetButtonsOpacity(float alpha);
    void SetControlsOpacity(float alpha);
    void SetControlsOpacity(float arrowsAlpha, float joystickAlpha, float buttonsAlpha);

    // Whether the controls are hidden now because a keyboard or gamepad was used last.
    bool hiddenForKeyboard() const { return mHiddenForDevice; }
    // Whether the controls show now (wanted and not hidden for the keyboard).
    bool controlsShown() const { return mobileControlsActive && !mHiddenForDevice; }
    // The device whose words prompts use: Keyboard or Gamepad while the controls are
    // hidden for it, else Touch.
    InputDevice promptDevice() const { return mHiddenForDevice ? mHidingDevice : InputDevice::Touch; }

private:
    struct Shown {
        bool arrows = false, joystick = false, buttons = false, legend = false;
        bool operator==(const Shown&) const = default;
    };
    Shown Wanted() const;
    void Apply();
    void CollectButtons();

    bool mHiddenForDevice = false;
    InputDevice mHidingDevice = InputDevice::Keyboard;
    Shown mApplied;
    InputDevice mLastSeen = InputDevice::None;
    std::vector<Ref<TouchButton>> mButtons;
};

}  // namespace Engine
