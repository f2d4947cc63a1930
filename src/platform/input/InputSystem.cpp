/*
 * Turns SDL events, scripted input and replays into one action state per player and action. Events
 * are only queued when they arrive; once a frame Step applies them to the key, pad and pointer
 * tables, and Compute then combines those tables with the script entries, or takes a replay frame
 * instead. Down and up edges come from comparing the held flags with the previous frame, so
 * queries between two steps give steady answers. Tapped flags keep a press that ends within the
 * same frame visible for one step. The state tables are indexed by the active bindings' players
 * and actions and are rebuilt whenever those change.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/InputRecorder.h"

namespace Engine {

InputSystem* InputSystem::sCurrent = nullptr;

const char* InputDeviceName(InputDevice device) {
    switch (device) {
        case InputDevice::None: return "None";
        case InputDevice::Keyboard: return "Keyboard";
        case InputDevice::Gamepad: return "Gamepad";
        case InputDevice::Touch: return "Touch";
        case InputDevice::Mouse: return "Mouse";
        case InputDevice::Script: return "Script";
        case InputDevice::Replay: return "Replay";
    }
    return "None";
}

InputSystem::InputSystem() : InputSystem(InputBindings::LoadOrDefaults(InputBindings::DefaultFile())) {}

// The newest system becomes the current one and remembers the one it covers. The destructor puts
// that one back, so nested systems are to be destroyed in reverse order of creation.
InputSystem::InputSystem(InputBindings bindings) : mPrevious(sCurrent) {
    sCurrent = this;
    SetBindings(std::move(bindings));
}

// The recorder is told first so it drops its pointer to this system. Controllers are closed before
// the subsystem they belong to is shut down.
InputSystem::~InputSystem() {
    if (mRecorder) mRecorder->InputGone();
    for (Pad& p : mPads)
        if (p.controller) SDL_GameControllerClose(p.controller);
    mPads.clear();
    if (mStartedGamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (sCurrent == this) sCurrent = mPrevious;
}

InputSystem* InputSystem::Current() { return sCurrent; }

bool InputSystem::InitGamepads() {
    // If the subsystem is already running, mStartedGamepads is not set here, and the destructor
    // leaves a subsystem started elsewhere running.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
        return false;
    }
    mStartedGamepads = true;
    return true;
}

// mBase keeps the bindings with their own players, and mBindings is the copy with the layout
// applied. The current layout is kept if the new bindings have one of that name, else it is
// dropped. Script entries store actions by index, which could mean another action in the new
// bindings, so they are cleared.
void InputSystem::SetBindings(InputBindings bindings) {
    mBase = std::move(bindings);
    mBindings = mBase;
    if (!mLayout.empty() && !mBindings.UseLayout(mLayout)) mLayout.clear();
    mScript.clear();
    ResetStates();
}

bool InputSystem::SetLayout(std::string_view name) {
    if (name == mLayout) return true;
    // Starts from mBase, not from the active bindings, so an empty name brings back the original
    // players. An unknown name returns before anything is changed.
    InputBindings next = mBase;
    if (!name.empty() && !next.UseLayout(name)) return false;
    mBindings = std::move(next);
    mLayout = std::string(name);
    // Script entries name players by id: one the new players lack applies to no one.
    ResetStates();
    return true;
}

// Both tables must have one row per player and one column per action, as Compute indexes them
// unchecked. The held flags are cleared too, so a key still held across the change gives a new
// down edge at the next step.
void InputSystem::ResetStates() {
    mStates.assign(mBindings.players.size(), std::vector<ActionState>(mBindings.actions.size()));
    mSmoothed.assign(mBindings.players.size(), std::vector<float>(mBindings.actions.size(), 0.0f));
}

// A width or height of zero or less is ignored and the last good one stays. The size scales finger
// positions to pixels.
void InputSystem::screenSize(int width, int height) {
    if (width > 0) mScreenWidth = static_cast<float>(width);
    if (height > 0) mScreenHeight = static_cast<float>(height);
}

void InputSystem::HandleEvent(const SDL_Event& event) { mQueue.push_back(event); }

void InputSystem::BeginFrame(World&) { Step(Time::unscaledDeltaTime()); }

// Old edges are cleared before new events arrive, and the events are applied before the states are
// computed. A released pointer therefore stays in the list for exactly one step with its up flag
// set.
void InputSystem::Step(float unscaledDeltaTime) {
    // Pointers released last frame are gone; this frame's edges start clear.
    std::erase_if(mPointers, [](const PointerState& p) { return p.up; });
    for (PointerState& p : mPointers) p.down = false;

    mKeyPressed.reset();
    mPadButtonPressed.reset();
    std::vector<SDL_Event> queue;
    // The queue is swapped out first, so an event added while these are applied would wait for the
    // next step instead of disturbing the loop.
    queue.swap(mQueue);
    for (const SDL_Event& e : queue) Apply(e);
    ApplyPointerEvents();
    Compute(unscaledDeltaTime);
    ++mFrame;
}

InputSystem::Pad* InputSystem::FindPad(SDL_JoystickID instance) {
    for (Pad& p : mPads)
        if (p.instance == instance) return &p;
    return nullptr;
}

// Events from an unknown instance create a pad without an opened controller, so its buttons and
// axes count even before a device-added event. New pads go at the end, which gives the numbering
// the players' gamepad lists use. The reference holds only until mPads next grows or shrinks.
InputSystem::Pad& InputSystem::AdoptPad(SDL_JoystickID instance) {
    if (Pad* p = FindPad(instance)) return *p;
    mPads.push_back(Pad{});
    mPads.back().instance = instance;
    return mPads.back();
}

// Later pads move down one place, so their numbers in the players' gamepad lists change too.
void InputSystem::RemovePad(SDL_JoystickID instance) {
    for (size_t i = 0; i < mPads.size(); ++i) {
        if (mPads[i].instance != instance) continue;
        if (mPads[i].controller) SDL_GameControllerClose(mPads[i].controller);
        mPads.erase(mPads.begin() + static_cast<std::ptrdiff_t>(i));
        // The last used pad must follow the shift: with pads 0, 1, 2 and pad 2 last used, removing
        // pad 1 makes it 1. If the removed pad was the last used, none is.
        if (mLastPad == static_cast<int>(i)) mLastPad = -1;
        else if (mLastPad > static_cast<int>(i)) --mLastPad;
        Log::Debug("Gamepad removed");
        return;
    }
}

void InputSystem::Apply(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat would set the tapped flag again and again while a key is held.
            if (e.key.repeat) break;
            if (e.key.keysym.scancode > SDL_SCANCODE_UNKNOWN && e.key.keysym.scancode < SDL_NUM_SCANCODES) {
                mKeyHeld[e.key.keysym.scancode] = true;
                // Tapped survives a key-up in the same batch of events, so a press shorter than a
                // frame still holds its action for one step.
                mKeyTapped[e.key.keysym.scancode] = true;
                if (!mKeyPressed) mKeyPressed = e.key.keysym.scancode;
                // Keys bound to nothing do not change the last used device.
                if (mBindings.BindsKey(e.key.keysym.scancode)) mLastDevice = InputDevice::Keyboard;
            }
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode > SDL_SCANCODE_UNKNOWN && e.key.keysym.scancode < SDL_NUM_SCANCODES)
                mKeyHeld[e.key.keysym.scancode] = false;
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never report: drop them all.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) std::fill(std::begin(mKeyHeld), std::end(mKeyHeld), false);
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event SDL gives a device index, while the removed, button and axis events
            // carry an instance id. Pads are kept by instance id, so it is fetched after opening.
            int index = e.cdevice.which;
            if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(index)) break;
            SDL_GameController* c = SDL_GameControllerOpen(index);
            if (!c) {
                Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
                break;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            Pad& pad = AdoptPad(id);
            if (pad.controller && pad.controller != c) SDL_GameControllerClose(pad.controller);
            pad.controller = c;
            const char* name = SDL_GameControllerName(c);
            Log::Debug(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            RemovePad(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) break;
            Pad& pad = AdoptPad(e.cbutton.which);
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            pad.held[e.cbutton.button] = down;
            if (down) {
                pad.tapped[e.cbutton.button] = true;
                if (!mPadButtonPressed) mPadButtonPressed = static_cast<SDL_GameControllerButton>(e.cbutton.button);
                mLastDevice = InputDevice::Gamepad;
                mLastPad = static_cast<int>(&pad - mPads.data());
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
            Pad& pad = AdoptPad(e.caxis.which);
            // SDL axes run from -32768 to 32767, so the lowest value would fall just below -1
            // without the clamp.
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            pad.axes[e.caxis.axis] = v;
            // A stick resting slightly off centre must not take over as the last used device; the
            // value itself is stored either way.
            if (std::fabs(v) > mBindings.deadZone) {
                mLastDevice = InputDevice::Gamepad;
                mLastPad = static_cast<int>(&pad - mPads.data());
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, seen as SDL_FINGER*
            mMouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            // Moving without the left button down updates only the mouse position and makes no
            // pointer.
            if (mMouseDown) mPointerEvents.push_back({PointerEvent::Move, kMousePointer, mMouse, InputDevice::Mouse});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mMouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            mMouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            mPointerEvents.push_back({mMouseDown ? PointerEvent::Down : PointerEvent::Up, kMousePointer, mMouse, InputDevice::Mouse});
            if (mMouseDown) mLastDevice = InputDevice::Mouse;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, seen as SDL_MOUSE*
            // SDL gives window finger positions as fractions of its size, so 0.5 on a width of
            // 1280 becomes 640.
            Vector2 p{e.tfinger.x * mScreenWidth, e.tfinger.y * mScreenHeight};
            auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Down : e.type == SDL_FINGERUP ? PointerEvent::Up : PointerEvent::Move;
            mPointerEvents.push_back({kind, static_cast<int64_t>(e.tfinger.fingerId), p, InputDevice::Touch});
            if (kind == PointerEvent::Down) mLastDevice = InputDevice::Touch;
            break;
        }
        default:
            break;
    }
}

void InputSystem::ApplyPointerEvents() {
    for (const PointerEvent& ev : mPointerEvents) {
        // A pointer already released this frame no longer matches. An up followed by a new down
        // with the same id thus adds a second entry, and both the release and the press can be
        // seen.
        auto it = std::find_if(mPointers.begin(), mPointers.end(), [&](const PointerState& p) { return p.id == ev.id && !p.up; });
        switch (ev.kind) {
            case PointerEvent::Down:
                if (it != mPointers.end()) {  // a second down without an up: take it as a move
                    it->position = ev.position;
                    break;
                }
                mPointers.push_back({ev.id, ev.position, ev.position, true, true, false, ev.device});
                break;
            case PointerEvent::Move:
                // A move or an up for a pointer that never went down is ignored.
                if (it != mPointers.end()) it->position = ev.position;
                break;
            case PointerEvent::Up:
                if (it != mPointers.end()) {
                    it->position = ev.position;
                    // Down is left as it is: a press and release within one frame shows both
                    // edges, with held already false.
                    it->held = false;
                    it->up = true;
                }
                break;
        }
    }
    mPointerEvents.clear();
}

bool InputSystem::KeyHeld(SDL_Scancode s) const { return s > 0 && s < SDL_NUM_SCANCODES && (mKeyHeld[s] || mKeyTapped[s]); }

bool InputSystem::ButtonHeld(const Pad& pad, SDL_GameControllerButton b) const {
    return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && (pad.held[b] || pad.tapped[b]);
}

// Travel beyond the dead zone is stretched to the full range, so the value rises from 0 without a
// jump. With a dead zone of 0.2, a stick at 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5, and 1 still
// gives 1.
float InputSystem::StickValue(const Pad& pad, SDL_GameControllerAxis axis, bool invert) const {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return 0.0f;
    float v = pad.axes[axis] * (invert ? -1.0f : 1.0f);
    float dz = mBindings.deadZone;
    float m = std::fabs(v);
    if (m <= dz) return 0.0f;
    return std::copysign(std::min(1.0f, (m - dz) / (1.0f - dz)), v);
}

void InputSystem::Compute(float dt) {
    const size_t players = mBindings.players.size();
    const size_t actions = mBindings.actions.size();
    if (mStates.size() != players) ResetStates();
    // Copied before anything below overwrites the states, since the edges at the end need last
    // frame's held flags.
    const Snapshot previous = mStates;

    bool replayed = mRecorder && mRecorder->Supply(mBindings, mStates, mPointers);
    if (replayed) {
        mLastDevice = InputDevice::Replay;
    } else {
        for (size_t p = 0; p < players; ++p) {
            const PlayerBinding& pb = mBindings.players[p];
            for (size_t a = 0; a < actions; ++a) {
                const ActionBinding& ab = mBindings.ActionFor(p, a);
                bool pos = false, neg = false;
                float analog = 0.0f;
                if (pb.keyboard) {
                    for (SDL_Scancode k : ab.keys) pos = pos || KeyHeld(k);
                    for (SDL_Scancode k : ab.negativeKeys) neg = neg || KeyHeld(k);
                }
                for (int padIndex : pb.gamepads) {
                    // A player may list a pad that is not connected; it simply adds nothing.
                    if (padIndex < 0 || padIndex >= static_cast<int>(mPads.size())) continue;
                    const Pad& pad = mPads[static_cast<size_t>(padIndex)];
                    for (auto b : ab.buttons) pos = pos || ButtonHeld(pad, b);
                    for (auto b : ab.negativeButtons) neg = neg || ButtonHeld(pad, b);
                    if (ab.kind == ActionKind::Axis) {
                        float v = StickValue(pad, ab.padAxis, ab.invertPadAxis);
                        // Among several pads the largest deflection wins, whichever side it is on.
                        if (std::fabs(v) > std::fabs(analog)) analog = v;
                    }
                }
                for (const ScriptAction& s : mScript) {
                    // An entry with an empty player applies to everyone. Script input is added to
                    // the devices and does not depend on the player's keyboard or pad settings.
                    if (s.action != static_cast<int>(a) || (!s.player.empty() && s.player != pb.id)) continue;
                    pos = pos || s.held || s.tapped;
                    if (s.hasAxis && std::fabs(s.axis) > std::fabs(analog)) analog = s.axis;
                }

                ActionState& st = mStates[p][a];
                if (ab.kind == ActionKind::Button) {
                    st.held = pos;
                    st.raw = st.value = pos ? 1.0f : 0.0f;
                    continue;
                }
                // Opposite directions held together cancel to 0, and the smoothed value then falls
                // back as if both were released.
                float digital = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
                float& smooth = mSmoothed[p][a];
                if (digital != 0.0f) {
                    if (smooth != 0.0f && std::signbit(smooth) != std::signbit(digital)) smooth = 0.0f;  // snap on reversal
                    float step = mBindings.sensitivity * dt;
                    // With a sensitivity of 3 and a frame of 1/60 second the step is 0.05, so a
                    // held key takes about 20 frames to reach 1. The min and max stop it from
                    // overshooting.
                    smooth = digital > 0.0f ? std::min(digital, smooth + step) : std::max(digital, smooth - step);
                } else {
                    float step = mBindings.gravity * dt;
                    smooth = smooth > 0.0f ? std::max(0.0f, smooth - step) : std::min(0.0f, smooth + step);
                }
                // Raw prefers keys and buttons over the stick, while value takes the larger of the
                // two. A key just pressed (smoothed 0.05) with the stick at 0.4 gives raw 1 and
                // value 0.4.
                st.raw = digital != 0.0f ? digital : analog;
                st.value = std::fabs(analog) > std::fabs(smooth) ? analog : smooth;
                // Held follows raw, so the up edge comes in the frame the key is released, even
                // while value still glides to 0.
                st.held = st.raw != 0.0f;
            }
        }
    }
    // Runs for live and replayed frames alike; a replay supplies only held flags and values.
    for (size_t p = 0; p < players; ++p)
        for (size_t a = 0; a < actions; ++a) {
            ActionState& st = mStates[p][a];
            bool was = previous[p][a].held;
            st.down = st.held && !was;
            st.up = !st.held && was;
        }

    // Taps have been seen once; they held their action for this frame only.
    std::fill(std::begin(mKeyTapped), std::end(mKeyTapped), false);
    for (Pad& pad : mPads) std::fill(std::begin(pad.tapped), std::end(pad.tapped), false);
    for (ScriptAction& s : mScript) s.tapped = false;
    // A press lasts one step and its entry goes here, while a held or deflected entry stays until
    // it is released.
    std::erase_if(mScript, [](const ScriptAction& s) { return !s.held && !s.tapped && !s.hasAxis; });

    // The recorder is tested again because Supply detaches it with the last replay frame.
    if (mRecorder) mRecorder->Capture(mBindings, mStates, mPointers, dt);
}

// Splits a name at its first underscore if the part before it is a player id: "Player2_Jump" is
// Jump for Player2. Otherwise the whole name is taken as the action, so action names may contain
// underscores. Without a player, queries mean the first one, and script calls get -1 for all
// players.
bool InputSystem::Resolve(std::string_view name, int& player, int& action, bool forScript) const {
    player = forScript ? -1 : 0;
    std::string_view actionName = name;
    if (size_t cut = name.find('_'); cut != std::string_view::npos) {
        int p = mBindings.PlayerIndex(name.substr(0, cut));
        if (p >= 0) {
            player = p;
            actionName = name.substr(cut + 1);
        }
    }
    action = mBindings.ActionIndex(actionName);
    if (action < 0 || (!forScript && player >= static_cast<int>(mBindings.players.size()))) {
        // Queries may run each frame, so a wrong name is logged once and then remembered.
        if (std::find(mWarnedNames.begin(), mWarnedNames.end(), name) == mWarnedNames.end()) {
            mWarnedNames.emplace_back(name);
            Log::Warning("No input action named \"" + std::string(name) + "\"");
        }
        return false;
    }
    return true;
}

ActionState InputSystem::State(std::string_view action) const {
    int p = 0, a = -1;
    if (!Resolve(action, p, a, false) || p < 0 || static_cast<size_t>(p) >= mStates.size()) return {};
    return mStates[static_cast<size_t>(p)][static_cast<size_t>(a)];
}

// Takes the player and action separately, without splitting. The joined name is used only for the
// warning list, which it shares with Resolve, so the same wrong pair is not logged twice through
// both routes. An unknown name reads as a released action.
ActionState InputSystem::State(std::string_view player, std::string_view action) const {
    int p = mBindings.PlayerIndex(player);
    int a = mBindings.ActionIndex(action);
    if (p < 0 || a < 0 || static_cast<size_t>(p) >= mStates.size()) {
        std::string name = std::string(player) + "_" + std::string(action);
        if (std::find(mWarnedNames.begin(), mWarnedNames.end(), name) == mWarnedNames.end()) {
            mWarnedNames.push_back(name);
            Log::Warning("No input action \"" + std::string(action) + "\" for player \"" + std::string(player) + "\"");
        }
        return {};
    }
    return mStates[static_cast<size_t>(p)][static_cast<size_t>(a)];
}

// The result points into the pointer list and is good only until the next step changes it.
const PointerState* InputSystem::Pointer(int64_t id) const {
    for (const PointerState& p : mPointers)
        if (p.id == id) return &p;
    return nullptr;
}

// Pads known only from their events have no opened controller, so if the last used one has none,
// the first that does is returned.
SDL_GameController* InputSystem::LastGamepad() const {
    if (mLastPad >= 0 && mLastPad < static_cast<int>(mPads.size()) && mPads[static_cast<size_t>(mLastPad)].controller)
        return mPads[static_cast<size_t>(mLastPad)].controller;
    for (const Pad& p : mPads)
        if (p.controller) return p.controller;
    return nullptr;
}

// Finds or creates the entry for one action and player. An entry for all players is separate from
// one for a single player, so holding "Jump" is not undone by releasing "Player1_Jump". An unknown
// name yields a shared dummy with ok false, which callers must check before writing. The reference
// must not be kept, as the list grows and shrinks.
InputSystem::ScriptAction& InputSystem::Script(std::string_view name, bool& ok) {
    static ScriptAction sink;
    int p = -1, a = -1;
    ok = Resolve(name, p, a, true);
    if (!ok) {
        sink = {};
        return sink;
    }
    std::string player = p >= 0 ? mBindings.players[static_cast<size_t>(p)].id : std::string();
    mLastDevice = InputDevice::Script;
    for (ScriptAction& s : mScript)
        if (s.action == a && s.player == player) return s;
    mScript.push_back({player, a});
    return mScript.back();
}

void InputSystem::Hold(std::string_view action) {
    bool ok = false;
    ScriptAction& s = Script(action, ok);
    // Setting tapped as well makes a hold count for one step even if Release follows before that
    // step.
    if (ok) s.held = s.tapped = true;
}

// Ends a hold and a scripted axis together, but leaves a pending tap to run its one step. If there
// was no entry, an empty one is made and dropped at the end of the next step.
void InputSystem::Release(std::string_view action) {
    bool ok = false;
    ScriptAction& s = Script(action, ok);
    if (ok) {
        s.held = false;
        s.hasAxis = false;
        s.axis = 0.0f;
    }
}

void InputSystem::Press(std::string_view action) {
    bool ok = false;
    ScriptAction& s = Script(action, ok);
    if (ok) s.tapped = true;
}

void InputSystem::SetAxis(std::string_view action, float value) {
    bool ok = false;
    ScriptAction& s = Script(action, ok);
    if (!ok) return;
    s.axis = std::clamp(value, -1.0f, 1.0f);
    // A value of 0 hands the axis back to the devices, and the entry is dropped unless it is also
    // held. The dead zone is not applied to scripted values.
    s.hasAxis = s.axis != 0.0f;
}

void InputSystem::ClearScript() { mScript.clear(); }

// Scripted pointer events skip the SDL queue, so those made between two steps are applied before
// that step's mouse and finger events.
void InputSystem::PointerDown(float x, float y, int64_t id) {
    mPointerEvents.push_back({PointerEvent::Down, id, {x, y}, InputDevice::Script});
    mLastDevice = InputDevice::Script;
}

void InputSystem::PointerMove(float x, float y, int64_t id) {
    mPointerEvents.push_back({PointerEvent::Move, id, {x, y}, InputDevice::Script});
}

void InputSystem::PointerUp(float x, float y, int64_t id) {
    mPointerEvents.push_back({PointerEvent::Up, id, {x, y}, InputDevice::Script});
}

}  // namespace Engine
