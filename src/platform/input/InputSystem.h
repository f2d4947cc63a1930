#pragma once
// Named actions from the keyboard, game controllers, touch and mouse, scripts and
// replays, computed once a frame (BeginFrame) so every query in a frame agrees.
//
// The host polls SDL and hands every event to HandleEvent; they are queued and applied
// at the next BeginFrame (input is never read from SDL here, so headless runs are
// driven entirely by what they feed). Scripted input (Hold, Press, SetAxis, Pointer*)
// also takes effect at the next BeginFrame.
//
// Actions are read per player id: "Player2_Jump" or GetButton("Player2", "Jump"); a
// name without a known player prefix is Player1's. Each player listens to the devices
// of its binding (keyboard, pads by connection order, pointer); scripted input applies
// to every player unless it names one ("Player2_Jump").
//
// Buttons: held, and down/up edges over frames. A key pressed and released between two
// frames still shows: held and down in the next frame, up in the one after. Axes: raw is
// -1/0/1 from keys and buttons or the stick's value past the dead zone (rescaled so the
// edge of the dead zone is 0); value moves toward a key's ±1 at `sensitivity` units a
// second and back at `gravity` (snapping to 0 when reversed), while a stick's or a
// script's value is taken as it is. Smoothing uses unscaled time (input works paused).
//
// Game controllers are opened when SDL reports them (SDL_CONTROLLERDEVICEADDED), which
// needs InitGamepads; events from a controller that was not opened here are taken as
// from a new pad, so tests can feed controller events without a device.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputTypes.h"

namespace Engine {

class InputRecorder;

class InputSystem : public FrameSystem {
public:
    // Reads STICKDUO_ASSET_DIR/input.json, falling back to the built-in bindings.
    InputSystem();
    explicit InputSystem(InputBindings bindings);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The system the Input facade and Vibration use: the newest one alive.
    static InputSystem* Current();

    // Starts SDL's game controller subsystem (SDL then reports connected pads as
    // events). False when it is not available; keyboard, touch and scripts still work.
    bool InitGamepads();

    // The bindings as given (SetBindings), whatever layout is in use: what a player rebinds.
    const InputBindings& bindings() const { return mBase; }
    // What plays now: bindings() with the layout's players in place of its own.
    const InputBindings& activeBindings() const { return mBindings; }
    // Replaces the bindings (the layout in use stays in use when they have it); every
    // state starts from released.
    void SetBindings(InputBindings bindings);
    // Plays the bindings' layout `name` ("" for their own players). False, changing
    // nothing, when they have no such layout. A change starts every state from released
    // and keeps scripted input.
    bool SetLayout(std::string_view name);
    const std::string& layout() const { return mLayout; }

    // Window size in the units of mouse positions; touch positions (0..1 of the
    // window) are scaled by it. Default 1080 × 1920.
    void screenSize(int width, int height);

    // --- Frame ---
    void HandleEvent(const SDL_Event& event);
    void BeginFrame(World& world) override;
    // BeginFrame without a world: applies queued input and computes the frame's states,
    // smoothing axes over `unscaledDeltaTime` seconds.
    void Step(float unscaledDeltaTime);
    // Frames computed so far.
    uint64_t frame() const { return mFrame; }

    // --- Queries (this frame) ---
    ActionState State(std::string_view player, std::string_view action) const;
    // "Player2_Jump" or plain "Jump" (Player1).
    ActionState State(std::string_view action) const;
    float GetAxis(std::string_view action) const { return State(action).value; }
    float GetAxisRaw(std::string_view action) const { return State(action).raw; }
    bool GetButton(std::string_view action) const { return State(action).held; }
    bool GetButtonDown(std::string_view action) const { return State(action).down; }
    bool GetButtonUp(std::string_view action) const { return State(action).up; }

    // Pointers down now or released this frame, in the order they went down.
    const std::vector<PointerState>& pointers() const { return mPointers; }
    const PointerState* Pointer(int64_t id) const;
    // The mouse cursor (moves without a button too).
    Vector2 mousePosition() const { return mMouse; }

    // The device that played last: a key bound to an action (keys bound to nothing are
    // not play), a pad's button or stick past the dead zone, a finger, the mouse's left
    // button, a script or a replay.
    InputDevice lastDevice() const { return mLastDevice; }
    // The first key / pad button that went down this frame (its press, not a repeat),
    // bound or not: what a "press a key" prompt waits for.
    std::optional<SDL_Scancode> keyPressed() const { return mKeyPressed; }
    std::optional<SDL_GameControllerButton> padButtonPressed() const { return mPadButtonPressed; }
    // Pads known now, in connection order.
    int gamepadCount() const { return static_cast<int>(mPads.size()); }
    // The controller used last (a button or a stick past the dead zone), or the first
    // one; nullptr when no opened controller is there.
    SDL_GameController* LastGamepad() const;

    // --- Scripted input (device "Script") ---
    void Hold(std::string_view action);      // an axis: held at +1
    void Release(std::string_view action);
    void Press(std::string_view action);     // held for one frame: down, then up the next
    void SetAxis(std::string_view action, float value);
    void PointerDown(float x, float y, int64_t id = kScriptPointer);
    void PointerMove(float x, float y, int64_t id = kScriptPointer);
    void PointerUp(float x, float y, int64_t id = kScriptPointer);
    // Releases everything scripted.
    void ClearScript();

    // --- Replays (see InputRecorder) ---
    void recorder(InputRecorder* recorder) { mRecorder = recorder; }
    InputRecorder* recorder() const { return mRecorder; }
    // One frame's states: per player (bindings order), per action (bindings order).
    using Snapshot = std::vector<std::vector<ActionState>>;
    const Snapshot& snapshot() const { return mStates; }

private:
    struct Pad {
        SDL_JoystickID instance = -1;
        SDL_GameController* controller = nullptr;  // opened here; closed when removed
        bool held[SDL_CONTROLLER_BUTTON_MAX] = {};
        bool tapped[SDL_CONTROLLER_BUTTON_MAX] = {};
        float axes[SDL_CONTROLLER_AXIS_MAX] = {};  // -1..1 as SDL reports
    };
    struct ScriptAction {
        std::string player;  // "" for every player
        int action = -1;
        bool held = false;
        bool tapped = false;
        bool hasAxis = false;
        float axis = 0.0f;
    };
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        int64_t id;
        Vector2 position;
        InputDevice device;
    };

    void Apply(const SDL_Event& e);
    void Compute(float dt);
    bool KeyHeld(SDL_Scancode s) const;
    bool ButtonHeld(const Pad& pad, SDL_GameControllerButton b) const;
    float StickValue(const Pad& pad, SDL_GameControllerAxis axis, bool invert) const;
    Pad* FindPad(SDL_JoystickID instance);
    Pad& AdoptPad(SDL_JoystickID instance);
    void RemovePad(SDL_JoystickID instance);
    void ApplyPointerEvents();
    // Resolves "Player2_Jump" / "Jump": the player index (-1: every player for scripts)
    // and the action index; false when the action is unknown (warned once a name).
    bool Resolve(std::string_view name, int& player, int& action, bool forScript) const;
    ScriptAction& Script(std::string_view name, bool& ok);
    void ResetStates();

    static InputSystem* sCurrent;
    InputSystem* mPrevious = nullptr;

    InputBindings mBase;      // as given
    InputBindings mBindings;  // mBase in mLayout
    std::string mLayout;
    std::vector<SDL_Event> mQueue;
    bool mKeyHeld[SDL_NUM_SCANCODES] = {};
    bool mKeyTapped[SDL_NUM_SCANCODES] = {};
    std::optional<SDL_Scancode> mKeyPressed;
    std::optional<SDL_GameControllerButton> mPadButtonPressed;
    std::vector<Pad> mPads;
    int mLastPad = -1;  // index into mPads
    bool mStartedGamepads = false;

    std::vector<ScriptAction> mScript;
    std::vector<PointerEvent> mPointerEvents;
    std::vector<PointerState> mPointers;
    Vector2 mMouse;
    bool mMouseDown = false;
    float mScreenWidth = 1080.0f;
    float mScreenHeight = 1920.0f;

    Snapshot mStates;
    std::vector<std::vector<float>> mSmoothed;  // per player, per action: the keys' smoothed value
    InputDevice mLastDevice = InputDevice::None;
    uint64_t mFrame = 0;
    InputRecorder* mRecorder = nullptr;
    mutable std::vector<std::string> mWarnedNames;
};

}  // namespace Engine
