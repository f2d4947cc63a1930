#pragma once
// The values input queries answer with.
#include <cstdint>

#include "platform/engine/Vector2.h"

namespace Engine {

// Where the latest input came from. The on-screen touch controls show only for Touch.
enum class InputDevice { None, Keyboard, Gamepad, Touch, Mouse, Script, Replay };
const char* InputDeviceName(InputDevice device);

// One action of one player in the current frame.
struct ActionState {
    float value = 0.0f;  // axes: smoothed from keys, direct from sticks; -1..1
    float raw = 0.0f;    // axes: -1, 0 or 1 from keys and buttons, the stick's value otherwise
    bool held = false;   // buttons (and axes: raw is not 0)
    bool down = false;   // held this frame and not the frame before
    bool up = false;     // held the frame before and not this frame
    bool operator==(const ActionState&) const = default;
};

// A finger, the mouse's left button or a scripted pointer, in window coordinates
// (pixels from the top-left, as the host's window reports them).
struct PointerState {
    int64_t id = 0;       // kMousePointer, kScriptPointer, or the finger's id
    Vector2 position;
    Vector2 startPosition;  // where it went down
    bool down = false;    // went down this frame
    bool held = false;    // is down now
    bool up = false;      // came up this frame (it is dropped the next frame)
    InputDevice device = InputDevice::None;
    bool operator==(const PointerState&) const = default;
};

inline constexpr int64_t kMousePointer = -1;
inline constexpr int64_t kScriptPointer = -2;

}  // namespace Engine
