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
//     "players": {"Player1": {"keyboard": true, "gamepads": [0]}}
//   }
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

struct PlayerBinding {
    std::string id;              // "Player1"
    bool keyboard = true;
    std::vector<int> gamepads;   // connection order, 0 = the first pad
    bool pointer = true;         // touch and mouse
};

class InputBindings {
public:
    std::vector<ActionBinding> actions;
    std::vector<PlayerBinding> players;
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
    // Whether the key pushes or holds an action of a player on the keyboard (a key bound
    // to nothing, F11 or a volume key, does not play the game).
    bool BindsKey(SDL_Scancode key) const;
};

}  // namespace Engine
