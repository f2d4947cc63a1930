#pragma once
// The player's own keys and pad buttons. The controls a player sees and sets are
// Controls(): Left, Right, Jump, Swap, Camera and Pause, each one key and one pad button
// once set (the shipped ones may have several). What differs from the shipped bindings
// is stored through Config ("inputBindings", JSON) and flushed at each change, so it
// survives a relaunch; Reset puts the shipped bindings back and forgets the change.
//
// A key or button that another of these controls holds is refused, with a message
// naming it ("Tab is already used by Swap"); one held by an action no control shows
// (Vertical) is taken from it. F11 and F3 stay the window's (full screen, colliders).
// A stored record that cannot be read is reported and left unused (the shipped bindings
// play), never half applied.
//
// Main thread only; one input system at a time, the host's.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/input/InputBindings.h"

namespace Engine {
class InputSystem;
}

class ControlSettings {
public:
    ControlSettings() = delete;

    struct Control {
        const char* label;  // "Left", "Jump"
        Engine::BindingSlot slot;
    };
    static const std::vector<Control>& Controls();

    // At start-up, once the input system exists: its bindings are the shipped ones, and
    // the stored changes are applied onto them.
    static void ApplyStored(Engine::InputSystem& input);
    // Binds on the current input system and stores the change; false, with `why`, when
    // refused (nothing changes then).
    static bool BindKey(const Engine::BindingSlot& slot, SDL_Scancode key, std::string& why);
    static bool BindButton(const Engine::BindingSlot& slot, SDL_GameControllerButton button, std::string& why);
    // The shipped bindings again, the stored change removed.
    static void Reset();
    // How the slot's keys / pad buttons read: "Left / A"; "-" for none.
    static std::string KeysText(const Engine::BindingSlot& slot);
    static std::string ButtonsText(const Engine::BindingSlot& slot);

private:
    static void Store(const Engine::InputBindings& bindings);
};
