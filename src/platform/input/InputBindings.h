#pragma once
// Which keys, gamepad buttons and sticks drive each named action, and which devices
// each player id listens to. Built-in defaults; assets/input.json may replace them:
//
//   {
//     "deadZone": 0.2,        // stick travel ignored around the centre (0..0.9)
//     "sensitivity": 3,       // axis units a second GetAxis moves toward a held key
//     "gravity": 3,           // axis units a second it returns to 0 when released
//     "actions": {
//       "Horizontal": {"type": "axis", "negativeKeys": ["Left", "A"], "positiveKeys": ["Right", "D"],
//                      "padAxis": "leftx", "negativeButtons": ["dpleft"], "positiveButtons": ["dpright"]},
//       "Vertical":   {"type": "axis", ..., "padAxis": "lefty", "invertPadAxis": true},
//       "Jump":       {"type": "button", "keys": ["Space"], "buttons": ["a"]}
//     },
//     "players": {"Player1": {"keyboard": true, "gamepads": [0]}},
//     "layouts": {"TwoPlayers": {
//       "Player1": {"gamepads": [0], "actions": {"Jump": {"type": "button", "keys": ["W"], "buttons": ["a"]}}},
//       "Player2": {"gamepads": [1], "actions": {"Jump": {"type": "button", "keys": ["Up"], "buttons": ["a"]}}}}}
//   }
//
// A player's "actions" are its own bindings of shared actions (same name, same type):
// they replace the shared entry for that player only, so two players on one keyboard
// can each have their keys. A layout is a second set of players the host may switch to
// (InputSystem::SetLayout); the shared actions, and a player's rebinding of them, stay.
//
// Key names are SDL scancode names (physical positions: "A" is where A is on a US
// keyboard); button and axis names are SDL game controller names ("a", "start",
// "leftshoulder", "dpleft", "leftx"). Gamepads are numbered in the order they were
// connected, from 0. Comments are allowed; every fault is a DataError naming the field.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

enum class ActionKind { Button, Axis };

struct ActionBinding {
    std::string name;
    ActionKind kind = ActionKind::Button;
    // Buttons: what holds it. Axes: what pushes it to +1.
    std::vector<SDL_Scancode> keys;
    std::vector<SDL_GameControllerButton> buttons;
    // Axes only: what pushes it to -1, and a stick or trigger axis.
    std::vector<SDL_Scancode> negativeKeys;
    std::vector<SDL_GameControllerButton> negativeButtons;
    SDL_GameControllerAxis padAxis = SDL_CONTROLLER_AXIS_INVALID;
    bool invertPadAxis = false;  // SDL's y axes grow downwards
};

// One place a player rebinds: an action's keys or pad buttons; an axis has two, its
// positive side (right, up) and its negative side, a button action only the positive.
enum class BindingSide { Positive, Negative };
struct BindingSlot {
    std::string action;
    BindingSide side = BindingSide::Positive;
    bool operator==(const BindingSlot&) const = default;
};

struct PlayerBinding {
    std::string id;              // "Player1"
    bool keyboard = true;
    std::vector<int> gamepads;   // connection order, 0 = the first pad
    bool pointer = true;         // touch and mouse
    // This player's own bindings of shared actions (each names one and has its type).
    std::vector<ActionBinding> actions;

    const ActionBinding* Own(std::string_view action) const;
};

// A named set of players the bindings can switch to ("TwoPlayers").
struct InputLayout {
    std::string name;
    std::vector<PlayerBinding> players;
};

class InputBindings {
public:
    std::vector<ActionBinding> actions;
    std::vector<PlayerBinding> players;
    std::vector<InputLayout> layouts;
    float deadZone = 0.2f;
    float sensitivity = 3.0f;
    float gravity = 3.0f;

    // Horizontal, Vertical (axes), Jump, Swap, Camera, Pause (buttons) for Player1 and
    // Player2, both on the keyboard and the first pad.
    static InputBindings Defaults();
    // STICKDUO_ASSET_DIR/input.json.
    static std::filesystem::path DefaultFile();

    // Throw DataError naming `file` and the field.
    static InputBindings FromJson(const nlohmann::json& j, const std::string& file = {});
    static InputBindings FromText(std::string_view text, const std::string& file = {});
    static InputBindings FromFile(const std::filesystem::path& file);
    // The file's bindings, or the defaults when it is missing (quietly) or broken (logged).
    static InputBindings LoadOrDefaults(const std::filesystem::path& file);

    // The same shape FromJson reads.
    nlohmann::json ToJson() const;

    const ActionBinding* Find(std::string_view action) const;
    int ActionIndex(std::string_view action) const;   // -1 when unknown
    const PlayerBinding* Player(std::string_view id) const;
    int PlayerIndex(std::string_view id) const;       // -1 when unknown
    // What drives `action` (an index into actions) for `player` (an index into players):
    // the player's own binding of it when it has one, else the shared one.
    const ActionBinding& ActionFor(size_t player, size_t action) const;
    const InputLayout* Layout(std::string_view name) const;
    // The layout's players in place of ours; false (nothing changes) for an unknown one.
    bool UseLayout(std::string_view name);
    // ---- Rebinding ----------------------------------------------------------------
    // The slot's keys / pad buttons; nullptr for an unknown action or a button's
    // negative side.
    std::vector<SDL_Scancode>* KeysOf(const BindingSlot& slot);
    const std::vector<SDL_Scancode>* KeysOf(const BindingSlot& slot) const;
    std::vector<SDL_GameControllerButton>* ButtonsOf(const BindingSlot& slot);
    const std::vector<SDL_GameControllerButton>* ButtonsOf(const BindingSlot& slot) const;
    // Makes `key` (`button`) the slot's only one. `guarded` are the slots a player sees
    // and sets: a key one of them (other than `slot`) holds is refused, with `why`
    // naming it and `heldBy` (when given) set to it; any other slot holding it loses it.
    // Unknown slots are refused too.
    bool BindKey(const BindingSlot& slot, SDL_Scancode key, const std::vector<BindingSlot>& guarded, std::string& why,
                 BindingSlot* heldBy = nullptr);
    bool BindButton(const BindingSlot& slot, SDL_GameControllerButton button, const std::vector<BindingSlot>& guarded,
                    std::string& why, BindingSlot* heldBy = nullptr);
    // What differs from `base`, per action and list, in the shape of the file's actions
    // ({"Jump": {"keys": ["Up"]}, "Horizontal": {"negativeButtons": ["x"]}}); empty when
    // nothing does.
    nlohmann::json OverridesFrom(const InputBindings& base) const;
    // Applies what OverridesFrom wrote. A fault (an unknown action, list or name)
    // throws DataError naming `source` and the field, and changes nothing.
    void ApplyOverrides(const nlohmann::json& overrides, const std::string& source);
    // How a key / pad button reads on screen: "Space", "Left", "A"; "A", "Start", "LB",
    // "D-pad left".
    static std::string KeyLabel(SDL_Scancode key);
    static std::string ButtonLabel(SDL_GameControllerButton button);

    // Whether the key pushes or holds an action of a player on the keyboard (a key bound
    // to nothing, F11 or a volume key, does not play the game).
    bool BindsKey(SDL_Scancode key) const;
};

}  // namespace Engine
