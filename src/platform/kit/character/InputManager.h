#pragma once
// One player's input as the kit's characters read it: the named actions of the input
// system for `playerID` (keyboard, gamepads), merged with what the touch controls and
// tutorials set through this component. Found by player id with ForPlayer.
//
// Buttons by action name ("Jump", "Swap", "Camera", "Pause", or any other action of the
// bindings): held, and down/up edges for this frame. A touch press (ButtonDown) shows as
// down in the next frame the manager reads, even when released before it (a tap is never
// lost). The state is computed once a frame, on the first query or in Update, whichever
// comes first, so every reader in a frame agrees.
//
// Every down edge, from any device, is announced on onButtonDown (touch buttons raise
// their pressed-first-time event from it for keys and pads too).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/input/InputTypes.h"

namespace Engine {

class InputManager : public Component {
public:
    struct InputButton {
        bool down = false;  // pressed this frame
        bool held = false;  // pressed now
        bool up = false;    // released this frame
    };

    // Data.
    std::string playerID = "Player1";
    bool inputDetectionActive = true;  // false: every button released, no movement
    std::string horizontalAxisName = "Horizontal";

    std::vector<std::function<void(std::string_view action)>> onButtonDown;

    // The enabled manager of `playerID`, or nullptr.
    static InputManager* ForPlayer(std::string_view playerID);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const InputButton& Button(std::string_view action) const;
    // -1..1: a device's value when it is pushed, otherwise what touch controls set.
    float horizontal() const;
    bool cameraHeld() const { return Button("Camera").held; }
    InputDevice lastDevice() const { return mLastDevice; }

    // Touch pads and tutorials: the horizontal value until changed.
    void SetHorizontalMovement(float value);
    // Touch buttons: press and release an action.
    void ButtonDown(std::string_view action);
    void ButtonUp(std::string_view action);

    void InputDetectionActive(bool active);
    // Releases everything touch set and drops this frame's edges; held device buttons
    // show as held again but not as a new press.
    void ResetInput();

private:
    struct Action {
        std::string name;
        InputButton state;
        bool touchHeld = false;
        bool touchTapped = false;  // went down since the last read
        bool touchReleased = false;
        bool wasHeld = false;
        bool suppressed = false;   // held through a reset: not held until released
    };
    // Queries read lazily, once a frame: the reading state is mutable.
    Action& Find(std::string_view action) const;
    void Refresh() const;
    void Read(Action& a, bool announce) const;

    mutable std::deque<Action> mActions;  // stable references for Button()
    float mTouchHorizontal = 0.0f;
    mutable float mHorizontal = 0.0f;
    mutable uint64_t mReadFrame = 0;
    mutable bool mRead = false;
    mutable InputDevice mLastDevice = InputDevice::None;
};

}  // namespace Engine
