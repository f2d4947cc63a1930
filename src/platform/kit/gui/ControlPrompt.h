#pragma once
// The words that tell a player which control to use, in the terms of the device the
// player is on: the on-screen button for touch ("Tap Swap"), the bound key for the
// keyboard ("Press Tab"), the bound button for a gamepad ("Press X"). One place decides
// the device and the names; captions hold their own texts (DeviceCaption).
//
// The device follows the level's GUIManager: Keyboard or Gamepad while its touch controls
// are hidden for that device, Touch while they show (and with no GUIManager), so the
// words always match what is on screen.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/input/InputTypes.h"

namespace Engine {

namespace ControlPrompt {

// Touch, Keyboard or Gamepad (see the top).
InputDevice Device();
// The name of the first key (Keyboard) or pad button (Gamepad) bound to `action` in the
// current input system's bindings; for an axis, of what pushes it toward the sign of
// `direction`. SDL's key names ("Tab", "Space", "Right"); pad buttons as printed on a
// common pad ("A", "LB", "D-pad Right"). "" for Touch, an unknown action or nothing bound.
std::string KeyName(std::string_view action, float direction, InputDevice device);
// `text` with every "{key}" replaced by `key`.
std::string Fill(std::string_view text, std::string_view key);

}  // namespace ControlPrompt

// Keeps the Text on its object saying the current device's words: touchText for touch,
// keyboardText for the keyboard, gamepadText for a pad (keyboardText when empty), with
// "{key}" the name of `action`'s key or button (ControlPrompt::KeyName with `direction`).
// Applied in LateUpdate, so the words switch in the frame the device changes.
class DeviceCaption : public Component {
public:
    // Level data.
    std::string action = "Jump";
    float direction = 1.0f;
    std::string touchText;
    std::string keyboardText;
    std::string gamepadText;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
    // The words for `device`.
    std::string Words(InputDevice device) const;
};

}  // namespace Engine
