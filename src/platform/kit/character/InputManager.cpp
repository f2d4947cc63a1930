/*
 * Merges device and touch input into one snapshot per frame for a player's characters. Touch calls
 * only set flags; Refresh, run by the first query or by Update, turns them and the device state
 * into held, down and up. Enabled managers list themselves in a shared registry that ForPlayer
 * searches by player id.
 */
#include "platform/kit/character/InputManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"

namespace Engine {
namespace {

std::vector<InputManager*>& Managers() {
    static std::vector<InputManager*> managers;
    return managers;
}

}  // namespace

InputManager* InputManager::ForPlayer(std::string_view id) {
    auto& all = Managers();
    // The newest first: a manager of a scene just loaded wins over one kept from before.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->playerID == id) return *it;
    return nullptr;
}

void InputManager::OnEnable() {
    // Refresh reads only tracked actions, so these four raise onButtonDown even if nobody has
    // queried them. The list survives disabling and is filled only once.
    if (mActions.empty())
        for (const char* name : {"Jump", "Swap", "Camera", "Pause"}) {
            Action a;
            a.name = name;
            mActions.push_back(std::move(a));
        }
    Managers().push_back(this);
}

void InputManager::OnDisable() {
    std::erase(Managers(), this);
    // Leaves each action suppressed, so a key held while the manager is off does not count when it
    // is enabled again.
    ResetInput();
}

void InputManager::Update() { Refresh(); }

InputManager::Action& InputManager::Find(std::string_view action) const {
    for (Action& a : mActions)
        if (a.name == action) return a;
    Action fresh;
    fresh.name = std::string(action);
    mActions.push_back(std::move(fresh));
    Action& added = mActions.back();
    // Tracked from now: what is held already counts as held, not as a new press.
    if (mRead) {
        // Read without announcing; it also sets wasHeld, so the next frame sees no down edge for a
        // button that was already held.
        Read(added, false);
        added.state.down = false;
    }
    return added;
}

const InputManager::InputButton& InputManager::Button(std::string_view action) const {
    Refresh();
    return Find(action).state;
}

float InputManager::horizontal() const {
    Refresh();
    return mHorizontal;
}

void InputManager::SetHorizontalMovement(float value) {
    mTouchHorizontal = std::clamp(value, -1.0f, 1.0f);
    // Letting go of the touch control sends 0, which must not make touch the last device used.
    if (value != 0.0f) mLastDevice = InputDevice::Touch;
}

void InputManager::ButtonDown(std::string_view action) {
    // Find may read a new action immediately, so the flags are set after it; otherwise that read
    // would use up the tap.
    Action& a = Find(action);
    a.touchHeld = true;
    a.touchTapped = true;
    mLastDevice = InputDevice::Touch;
}

void InputManager::ButtonUp(std::string_view action) { Find(action).touchHeld = false; }

void InputManager::InputDetectionActive(bool active) { inputDetectionActive = active; }

void InputManager::ResetInput() {
    mTouchHorizontal = 0.0f;
    mHorizontal = 0.0f;
    for (Action& a : mActions) {
        a.state = {};
        a.touchHeld = a.touchTapped = false;
        a.wasHeld = false;
        a.suppressed = true;
    }
}

void InputManager::Read(Action& a, bool announce) const {
    InputSystem* system = InputSystem::Current();
    ActionState device = system ? system->State(playerID, a.name) : ActionState{};
    bool touch = a.touchHeld || a.touchTapped;
    // Used up by this read: a tap released before it is held and down in this frame, then up in
    // the next.
    a.touchTapped = false;
    // Turning detection off makes held false, so a button that was down still gets its up edge.
    bool held = inputDetectionActive && (device.held || touch);
    if (a.suppressed) {
        // Held through a reset: it counts again once let go.
        if (held && !device.down && !touch) held = false;
        else a.suppressed = false;
    }
    a.state.down = held && !a.wasHeld;
    a.state.up = !held && a.wasHeld;
    a.state.held = held;
    a.wasHeld = held;
    if (held && device.held && !touch && system) mLastDevice = system->lastDevice();
    if (announce && a.state.down)
        for (size_t i = 0; i < onButtonDown.size(); ++i)
            if (onButtonDown[i]) onButtonDown[i](a.name);
}

void InputManager::Refresh() const {
    uint64_t frame = Time::frameCount();
    // mRead is tested as well because mReadFrame starts at 0, which could match the first frame
    // and skip its read.
    if (mRead && mReadFrame == frame) return;
    // Marked as read before the loop, so a listener that queries a button returns here instead of
    // starting a second read.
    mRead = true;
    mReadFrame = frame;
    InputSystem* system = InputSystem::Current();
    float device = system ? system->State(playerID, horizontalAxisName).raw : 0.0f;
    if (device != 0.0f && system) mLastDevice = system->lastDevice();
    // A device that is pushed wins over touch: device -1 with touch 0.5 gives -1, and touch counts
    // only while the device is at exactly 0.
    mHorizontal = !inputDetectionActive ? 0.0f : device != 0.0f ? device : mTouchHorizontal;
    // Indices: a listener may press an action not tracked yet (the deque grows).
    for (size_t i = 0; i < mActions.size(); ++i) Read(mActions[i], true);
}

STICKDUO_COMPONENT(InputManager) {
    type.Field(FIELD(playerID))
        .Field(FIELD(inputDetectionActive))
        .Field(FIELD(horizontalAxisName));
}

}  // namespace Engine
