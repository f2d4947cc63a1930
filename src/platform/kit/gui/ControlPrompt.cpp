/*
 * Turns an action name and a device into words for the player. DeviceCaption asks for the device
 * each frame, picks the text written for it, and has KeyName and Fill put the bound control's name
 * in place of the token. The free functions keep no state, so other code can build its own prompts
 * from them.
 */
#include "platform/kit/gui/ControlPrompt.h"

#include <SDL.h>

#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/gui/GUIManager.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

const char* PromptStickName(SDL_GameControllerAxis axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY: return "Left Stick";
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY: return "Right Stick";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "LT";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "RT";
        default: return "";
    }
}

}  // namespace

namespace ControlPrompt {

InputDevice Device() {
    const GUIManager* gui = GUIManager::Instance();
    return gui ? gui->promptDevice() : InputDevice::Touch;
}

// Only the first binding in a list is named, even when several are bound. No input system and an
// unknown action both end as index -1 and give an empty name.
std::string KeyName(std::string_view action, float direction, InputDevice device) {
    const InputSystem* input = InputSystem::Current();
    // The first player's keys: in a layout where players have their own, those.
    const int index = input ? input->activeBindings().ActionIndex(action) : -1;
    if (index < 0) return {};
    const ActionBinding* a = &input->activeBindings().ActionFor(0, static_cast<size_t>(index));
    // Direction matters for axis actions only; a direction of 0 counts as positive.
    const bool negative = a->kind == ActionKind::Axis && direction < 0.0f;
    if (device == InputDevice::Keyboard) {
        const std::vector<SDL_Scancode>& keys = negative ? a->negativeKeys : a->keys;
        return keys.empty() ? std::string() : std::string(SDL_GetScancodeName(keys.front()));
    }
    if (device == InputDevice::Gamepad) {
        const std::vector<SDL_GameControllerButton>& buttons = negative ? a->negativeButtons : a->buttons;
        if (!buttons.empty()) return InputBindings::ButtonLabel(buttons.front());
        // Buttons come before the stick. The stick's name is the same for both directions, as it
        // comes from the axis alone.
        return a->kind == ActionKind::Axis ? PromptStickName(a->padAxis) : "";
    }
    return {};
}

std::string Fill(std::string_view text, std::string_view key) {
    static constexpr std::string_view kToken = "{key}";
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(kToken); at != std::string_view::npos; at = text.find(kToken, from)) {
        out.append(text.substr(from, at - from)).append(key);
        // The search resumes behind the token in the source text, so a key that itself contained
        // "{key}" would not be expanded again. "Press {key}" with "Tab" gives "Press Tab".
        from = at + kToken.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace ControlPrompt

std::string DeviceCaption::Words(InputDevice device) const {
    // When the keyboard text stands in for an empty pad text, the device passed on is still the
    // gamepad, so "Press {key}" gets the pad button's name.
    const std::string& text = device == InputDevice::Touch ? touchText
                              : device == InputDevice::Gamepad && !gamepadText.empty() ? gamepadText
                                                                                       : keyboardText;
    return ControlPrompt::Fill(text, ControlPrompt::KeyName(action, direction, device));
}

void DeviceCaption::LateUpdate() {
    Text* label = GetComponent<Text>();
    if (!label) return;
    std::string words = Words(ControlPrompt::Device());
    // Assigned only on a difference, so an unchanged caption leaves the label alone.
    if (label->text != words) label->text = std::move(words);
}

STICKDUO_COMPONENT(DeviceCaption) {
    type.Field(FIELD(action))
        .Field(FIELD(direction))
        .Field(FIELD(touchText))
        .Field(FIELD(keyboardText))
        .Field(FIELD(gamepadText));
}

}  // namespace Engine
