#pragma once
// The game's view of input, through the current InputSystem (see InputSystem.h for
// what the values mean). With no input system every query answers "nothing pressed".
//
//   float h = Input::GetAxis("Horizontal");          // Player1
//   if (Input::GetButtonDown("Player2_Jump")) ...     // Player2
#include <string_view>
#include <vector>

#include "platform/input/InputTypes.h"

namespace Engine {

class Input {
public:
    static float GetAxis(std::string_view action);
    static float GetAxisRaw(std::string_view action);
    static bool GetButton(std::string_view action);
    static bool GetButtonDown(std::string_view action);
    static bool GetButtonUp(std::string_view action);
    static ActionState GetState(std::string_view player, std::string_view action);

    // Pointers down now or released this frame.
    static const std::vector<PointerState>& pointers();
    static int touchCount() { return static_cast<int>(pointers().size()); }
    static Vector2 mousePosition();
    static InputDevice lastDevice();
};

}  // namespace Engine
