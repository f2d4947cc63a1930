/*
 * Forwards each static query to whatever InputSystem::Current() returns at the moment of the call;
 * no system pointer is kept here between calls. When there is no current system the caller gets a
 * neutral value instead: zero, false, an empty list, InputDevice::None or a default-constructed
 * struct.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace Engine {

float Input::GetAxis(std::string_view action) {
    InputSystem* s = InputSystem::Current();
    return s ? s->GetAxis(action) : 0.0f;
}

float Input::GetAxisRaw(std::string_view action) {
    InputSystem* s = InputSystem::Current();
    return s ? s->GetAxisRaw(action) : 0.0f;
}

bool Input::GetButton(std::string_view action) {
    InputSystem* s = InputSystem::Current();
    return s && s->GetButton(action);
}

bool Input::GetButtonDown(std::string_view action) {
    InputSystem* s = InputSystem::Current();
    return s && s->GetButtonDown(action);
}

bool Input::GetButtonUp(std::string_view action) {
    InputSystem* s = InputSystem::Current();
    return s && s->GetButtonUp(action);
}

ActionState Input::GetState(std::string_view player, std::string_view action) {
    InputSystem* s = InputSystem::Current();
    return s ? s->State(player, action) : ActionState{};
}

const std::vector<PointerState>& Input::pointers() {
    // This function returns a reference, so the empty fallback list must outlive the call; a plain
    // local would leave the caller with a dangling reference.
    static const std::vector<PointerState> none;
    InputSystem* s = InputSystem::Current();
    return s ? s->pointers() : none;
}

Vector2 Input::mousePosition() {
    InputSystem* s = InputSystem::Current();
    return s ? s->mousePosition() : Vector2{};
}

InputDevice Input::lastDevice() {
    InputSystem* s = InputSystem::Current();
    return s ? s->lastDevice() : InputDevice::None;
}

}  // namespace Engine
