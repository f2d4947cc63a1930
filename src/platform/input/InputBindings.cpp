/*
 * Holds the table that maps named actions to keys, pad buttons and pad axes: it builds a built-in
 * set, reads and writes it as JSON, answers lookups and rebinds controls. Loading goes through
 * Reader, which stops at the first bad field with a DataError; LoadOrDefaults turns that error
 * into a log line and the built-in set. Shared actions are read before players and layouts,
 * because a player's own action must name a shared one of the same kind, and ActionFor later picks
 * between the two. Rebinding edits the shared actions through slots (an action plus a side), and
 * OverridesFrom and ApplyOverrides carry those edits as a small JSON difference.
 */
#include "platform/input/InputBindings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"

namespace Engine {

namespace {

using json = nlohmann::json;

// The positive side of an axis lives in the same `keys` and `buttons` that a button action uses;
// the negative side has its own lists. Code that handles either kind can therefore read `keys`
// without looking at the kind first.
ActionBinding Axis(std::string name, std::vector<SDL_Scancode> neg, std::vector<SDL_Scancode> pos,
                   SDL_GameControllerAxis axis, bool invert, SDL_GameControllerButton negButton,
                   SDL_GameControllerButton posButton) {
    ActionBinding a;
    a.name = std::move(name);
    a.kind = ActionKind::Axis;
    a.negativeKeys = std::move(neg);
    a.keys = std::move(pos);
    a.padAxis = axis;
    a.invertPadAxis = invert;
    a.negativeButtons = {negButton};
    a.buttons = {posButton};
    return a;
}

// Leaves `kind` unset and so relies on ActionBinding's default being a button.
ActionBinding Button(std::string name, std::vector<SDL_Scancode> keys, std::vector<SDL_GameControllerButton> buttons) {
    ActionBinding a;
    a.name = std::move(name);
    a.keys = std::move(keys);
    a.buttons = std::move(buttons);
    return a;
}

// Typed access to JSON fields. A missing optional field gives the fallback or an empty list, while
// a present one of the wrong type or value throws, naming the field by its dotted path, such as
// "players.Player1.gamepads".
class Reader {
public:
    explicit Reader(const std::string& file) : mFile(file.empty() ? "input bindings" : file) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw DataError(mFile, "", "", field, message);
    }

    // Besides refusing misspelt fields, this is what proves `o` is an object before the other
    // readers call find() on it, so it has to run first. The list of known names is built for the
    // error text: a field "pads" under "players.Player1" fails as "players.Player1.pads" with the
    // accepted names after it.
    void OnlyKeys(const json& o, const std::string& where, std::initializer_list<const char*> known) const {
        if (!o.is_object()) Fail(where, "expected an object");
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool ok = false;
            std::string list;
            for (const char* k : known) {
                ok = ok || it.key() == k;
                list += (list.empty() ? "" : ", ") + std::string(k);
            }
            if (!ok) Fail(Join(where, it.key()), "unknown field; known: " + list);
        }
    }

    // The top level has an empty `where`, so its fields get no leading dot.
    static std::string Join(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

    // The fallback is returned without a range check. The range test is written as a negation so
    // that NaN, for which both comparisons are false, is refused too.
    float Number(const json& o, const std::string& where, const char* key, float fallback, float min, float max) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_number()) Fail(Join(where, key), "expected a number");
        const double v = it->get<double>();
        if (!(v >= min && v <= max)) {
            std::ostringstream s;
            s << "must be from " << min << " to " << max;
            Fail(Join(where, key), s.str());
        }
        return static_cast<float>(v);
    }

    bool Boolean(const json& o, const std::string& where, const char* key, bool fallback) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_boolean()) Fail(Join(where, key), "expected true or false");
        return it->get<bool>();
    }

    // A missing key and an explicit [] both come back as an empty list. A caller that must tell
    // them apart checks contains() first, as ApplyOverrides does.
    std::vector<std::string> Names(const json& o, const std::string& where, const char* key) const {
        std::vector<std::string> out;
        auto it = o.find(key);
        if (it == o.end()) return out;
        if (!it->is_array()) Fail(Join(where, key), "expected a list of names");
        for (const json& n : *it) {
            if (!n.is_string()) Fail(Join(where, key), "expected a list of names");
            out.push_back(n.get<std::string>());
        }
        return out;
    }

    // One unknown name fails the whole list rather than being dropped, so a typing error can't
    // quietly leave an action without its key. Order and duplicates are kept as written.
    std::vector<SDL_Scancode> Keys(const json& o, const std::string& where, const char* key) const {
        std::vector<SDL_Scancode> out;
        for (const std::string& n : Names(o, where, key)) {
            SDL_Scancode s = SDL_GetScancodeFromName(n.c_str());
            if (s == SDL_SCANCODE_UNKNOWN) Fail(Join(where, key), "unknown key \"" + n + "\" (SDL key names: \"Space\", \"Left\", \"A\")");
            out.push_back(s);
        }
        return out;
    }

    // Takes SDL's mapping names ("leftshoulder"), not the display texts of ButtonLabel ("LB").
    std::vector<SDL_GameControllerButton> Buttons(const json& o, const std::string& where, const char* key) const {
        std::vector<SDL_GameControllerButton> out;
        for (const std::string& n : Names(o, where, key)) {
            SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(n.c_str());
            if (b == SDL_CONTROLLER_BUTTON_INVALID)
                Fail(Join(where, key), "unknown gamepad button \"" + n + "\" (\"a\", \"x\", \"start\", \"leftshoulder\", \"dpleft\")");
            out.push_back(b);
        }
        return out;
    }

private:
    std::string mFile;
};

// Writes the SDL names that Reader::Keys looks up again. Starting from array() makes an empty list
// come out as [] and not null, which Names would refuse.
json KeyNames(const std::vector<SDL_Scancode>& keys) {
    json a = json::array();
    for (SDL_Scancode k : keys) a.push_back(SDL_GetScancodeName(k));
    return a;
}

json ButtonNames(const std::vector<SDL_GameControllerButton>& buttons) {
    json a = json::array();
    for (SDL_GameControllerButton b : buttons) a.push_back(SDL_GameControllerGetStringForButton(b));
    return a;
}

}  // namespace

// Player1 and Player2 have no actions of their own here, so ActionFor gives both the same shared
// bindings, and both list pad 0. Separate controls come from the "TwoPlayers" layout, which takes
// effect through UseLayout.
InputBindings InputBindings::Defaults() {
    InputBindings b;
    b.actions.push_back(Axis("Horizontal", {SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D},
                             SDL_CONTROLLER_AXIS_LEFTX, false, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                             SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    // SDL's stick Y grows downwards, so this axis is inverted to make up the positive side, in
    // line with the Up and W keys.
    b.actions.push_back(Axis("Vertical", {SDL_SCANCODE_DOWN, SDL_SCANCODE_S}, {SDL_SCANCODE_UP, SDL_SCANCODE_W},
                             SDL_CONTROLLER_AXIS_LEFTY, true, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                             SDL_CONTROLLER_BUTTON_DPAD_UP));
    b.actions.push_back(Button("Jump", {SDL_SCANCODE_SPACE}, {SDL_CONTROLLER_BUTTON_A}));
    b.actions.push_back(Button("Swap", {SDL_SCANCODE_TAB}, {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y}));
    b.actions.push_back(Button("Camera", {SDL_SCANCODE_C},
                               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}));
    b.actions.push_back(Button("Pause", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}, {SDL_CONTROLLER_BUTTON_START}));
    b.players.push_back({"Player1", true, {0}, true, {}});
    b.players.push_back({"Player2", true, {0}, true, {}});
    // Two players on one device: each their own side of the keyboard and their own pad.
    auto own = [](std::string id, int pad, SDL_Scancode left, SDL_Scancode right, SDL_Scancode up, SDL_Scancode down) {
        // Own actions cover movement and jumping; Swap, Camera and Pause are absent, so ActionFor
        // falls back to the shared ones for both players.
        PlayerBinding p{std::move(id), true, {pad}, true, {}};
        p.actions.push_back(Axis("Horizontal", {left}, {right}, SDL_CONTROLLER_AXIS_LEFTX, false,
                                 SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
        p.actions.push_back(Axis("Vertical", {down}, {up}, SDL_CONTROLLER_AXIS_LEFTY, true,
                                 SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP));
        // The up key serves two actions: for Player1, W is both Vertical's positive side and Jump.
        // Space, the shared Jump key, does nothing for a player with this binding.
        p.actions.push_back(Button("Jump", {up}, {SDL_CONTROLLER_BUTTON_A}));
        return p;
    };
    b.layouts.push_back({"TwoPlayers",
                         {own("Player1", 0, SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_W, SDL_SCANCODE_S),
                          own("Player2", 1, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN)}});
    return b;
}

std::filesystem::path InputBindings::DefaultFile() { return std::filesystem::path(STICKDUO_ASSET_DIR) / "input.json"; }

namespace {

// Reads one action, shared or a player's own. The result starts from a fresh ActionBinding, so
// lists left out are empty and nothing is inherited from a shared action of the same name.
ActionBinding ReadAction(const Reader& r, const std::string& name, const json& o, const std::string& where) {
    if (name.empty() || name.find('_') != std::string::npos)
        r.Fail(where, "an action name is not empty and has no '_' (it separates a player id: \"Player2_Jump\")");
    // The type is not known yet, so this first pass accepts the fields of both kinds; the branches
    // below narrow it. An axis with "keys" passes here and fails there, with the axis fields
    // listed in the message.
    r.OnlyKeys(o, where, {"type", "keys", "buttons", "negativeKeys", "positiveKeys", "negativeButtons",
                          "positiveButtons", "padAxis", "invertPadAxis"});
    ActionBinding a;
    a.name = name;
    // An action without "type" is a button, so an axis must always say so, also where a player
    // rebinds one.
    std::string type = "button";
    if (auto t = o.find("type"); t != o.end()) {
        if (!t->is_string()) r.Fail(where + ".type", "expected \"button\" or \"axis\"");
        type = t->get<std::string>();
    }
    if (type == "button") {
        r.OnlyKeys(o, where, {"type", "keys", "buttons"});
        a.keys = r.Keys(o, where, "keys");
        a.buttons = r.Buttons(o, where, "buttons");
    } else if (type == "axis") {
        r.OnlyKeys(o, where, {"type", "negativeKeys", "positiveKeys", "negativeButtons", "positiveButtons", "padAxis", "invertPadAxis"});
        a.kind = ActionKind::Axis;
        a.negativeKeys = r.Keys(o, where, "negativeKeys");
        a.keys = r.Keys(o, where, "positiveKeys");
        a.negativeButtons = r.Buttons(o, where, "negativeButtons");
        a.buttons = r.Buttons(o, where, "positiveButtons");
        // Without "padAxis" the action keeps ActionBinding's default axis; a name SDL doesn't know
        // is an error, not a missing axis.
        if (auto ax = o.find("padAxis"); ax != o.end()) {
            if (!ax->is_string()) r.Fail(where + ".padAxis", "expected an axis name");
            a.padAxis = SDL_GameControllerGetAxisFromString(ax->get<std::string>().c_str());
            if (a.padAxis == SDL_CONTROLLER_AXIS_INVALID)
                r.Fail(where + ".padAxis", "unknown gamepad axis \"" + ax->get<std::string>() + "\" (\"leftx\", \"lefty\", \"righttrigger\")");
        }
        a.invertPadAxis = r.Boolean(o, where, "invertPadAxis", false);
    } else {
        r.Fail(where + ".type", "expected \"button\" or \"axis\", got \"" + type + "\"");
    }
    return a;
}

// Reads a set of players, for "players" or for one layout. nlohmann::json keeps object keys
// sorted, so the players' indices follow the order of their ids and not the order in the file.
// `shared` must already hold all shared actions.
std::vector<PlayerBinding> ReadPlayers(const Reader& r, const json& players, const std::string& field,
                                       const std::vector<ActionBinding>& shared) {
    if (!players.is_object() || players.empty()) r.Fail(field, "expected an object of player ids");
    std::vector<PlayerBinding> out;
    for (auto it = players.begin(); it != players.end(); ++it) {
        const std::string where = field + "." + it.key();
        r.OnlyKeys(it.value(), where, {"keyboard", "gamepads", "pointer", "actions"});
        if (it.key().empty() || it.key().find('_') != std::string::npos) r.Fail(where, "a player id is not empty and has no '_'");
        PlayerBinding p;
        p.id = it.key();
        p.keyboard = r.Boolean(it.value(), where, "keyboard", true);
        p.pointer = r.Boolean(it.value(), where, "pointer", true);
        if (auto pads = it.value().find("gamepads"); pads != it.value().end()) {
            if (!pads->is_array()) r.Fail(where + ".gamepads", "expected a list of pad numbers");
            for (const json& n : *pads) {
                // The integer test comes first because get<int>() throws the JSON library's own
                // exception on a string, which would get past the DataError handler in
                // LoadOrDefaults.
                if (!n.is_number_integer() || n.get<int>() < 0 || n.get<int>() > 15)
                    r.Fail(where + ".gamepads", "expected pad numbers from 0 to 15");
                p.gamepads.push_back(n.get<int>());
            }
        }
        if (auto own = it.value().find("actions"); own != it.value().end()) {
            if (!own->is_object()) r.Fail(where + ".actions", "expected an object of named actions");
            for (auto a = own->begin(); a != own->end(); ++a) {
                const std::string at = where + ".actions." + a.key();
                // A player can rebind an existing action but not add one, since actions are
                // addressed by their index in the shared list.
                auto base = std::find_if(shared.begin(), shared.end(), [&](const ActionBinding& b) { return b.name == a.key(); });
                if (base == shared.end()) r.Fail(at, "no such action in \"actions\" (a player rebinds shared actions)");
                ActionBinding mine = ReadAction(r, a.key(), a.value(), at);
                // ActionFor ignores an own action of another kind, so a mismatch is reported here
                // instead of having no effect. Rebinding "Horizontal" without "type": "axis" ends
                // here, because it was read as a button.
                if (mine.kind != base->kind) r.Fail(at + ".type", "must be the shared action's type");
                p.actions.push_back(std::move(mine));
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

json PlayersJson(const std::vector<PlayerBinding>& players);

}  // namespace

// Builds a complete set or throws; no half-read set gets out. Actions are stored in sorted name
// order (Camera, Horizontal, Jump...), which differs from the order in Defaults(), so an action
// index from one set must not be used with another.
InputBindings InputBindings::FromJson(const json& j, const std::string& file) {
    Reader r(file);
    r.OnlyKeys(j, "", {"deadZone", "sensitivity", "gravity", "actions", "players", "layouts"});
    InputBindings b;
    // The value b was constructed with is the fallback, so the defaults of these numbers stay in
    // one place, the class itself.
    b.deadZone = r.Number(j, "", "deadZone", b.deadZone, 0.0f, 0.9f);
    b.sensitivity = r.Number(j, "", "sensitivity", b.sensitivity, 0.0f, 1000.0f);
    b.gravity = r.Number(j, "", "gravity", b.gravity, 0.0f, 1000.0f);

    auto actions = j.find("actions");
    // Actions are the one required part: without them the players would have nothing to control or
    // rebind.
    if (actions == j.end() || !actions->is_object() || actions->empty()) r.Fail("actions", "expected an object of named actions");
    for (auto it = actions->begin(); it != actions->end(); ++it)
        b.actions.push_back(ReadAction(r, it.key(), it.value(), "actions." + it.key()));

    // Players fall back to the built-in ones, which is possible with any action list because they
    // have no actions of their own.
    if (auto players = j.find("players"); players != j.end()) b.players = ReadPlayers(r, *players, "players", b.actions);
    else b.players = Defaults().players;

    // Layouts have no such fallback: a file without "layouts" doesn't get "TwoPlayers" from
    // Defaults(), and UseLayout("TwoPlayers") then returns false.
    if (auto layouts = j.find("layouts"); layouts != j.end()) {
        if (!layouts->is_object()) r.Fail("layouts", "expected an object of named player sets");
        for (auto it = layouts->begin(); it != layouts->end(); ++it) {
            if (it.key().empty()) r.Fail("layouts", "a layout has a name");
            b.layouts.push_back({it.key(), ReadPlayers(r, it.value(), "layouts." + it.key(), b.actions)});
        }
    }
    return b;
}

// `file` serves the error messages; nothing is opened under that name here.
InputBindings InputBindings::FromText(std::string_view text, const std::string& file) {
    return FromJson(DataFile::Parse(text, file.empty() ? "input bindings" : file), file);
}

InputBindings InputBindings::FromFile(const std::filesystem::path& file) {
    return FromText(DataFile::ReadText(file, file.string()), file.string());
}

// A missing file is normal and gives the defaults silently. A file with a DataError is logged and
// replaced as a whole, never merged with the defaults; other exceptions pass through to the
// caller.
InputBindings InputBindings::LoadOrDefaults(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload doesn't throw: a path that can't be examined counts as missing.
    if (!std::filesystem::exists(file, ec)) return Defaults();
    try {
        return FromFile(file);
    } catch (const DataError& e) {
        Log::Error(std::string(e.what()) + "; using the built-in input bindings");
        return Defaults();
    }
}

namespace {

// Writes just the fields ReadAction accepts for the kind, because an extra one would make the
// result unreadable by FromJson.
json ActionJson(const ActionBinding& a) {
    json o;
    if (a.kind == ActionKind::Button) {
        o["type"] = "button";
        o["keys"] = KeyNames(a.keys);
        o["buttons"] = ButtonNames(a.buttons);
    } else {
        o["type"] = "axis";
        o["negativeKeys"] = KeyNames(a.negativeKeys);
        o["positiveKeys"] = KeyNames(a.keys);
        o["negativeButtons"] = ButtonNames(a.negativeButtons);
        o["positiveButtons"] = ButtonNames(a.buttons);
        // An axis action may have no pad axis. SDL has no name for the invalid value, so the field
        // is left out.
        if (a.padAxis != SDL_CONTROLLER_AXIS_INVALID) o["padAxis"] = SDL_GameControllerGetStringForAxis(a.padAxis);
        o["invertPadAxis"] = a.invertPadAxis;
    }
    return o;
}

// Own actions are written in full, since ReadAction fills in nothing from the shared ones. The
// object is keyed by id, so of two players with one id the later would replace the earlier.
json PlayersJson(const std::vector<PlayerBinding>& players) {
    json out = json::object();
    for (const PlayerBinding& p : players) {
        json o = {{"keyboard", p.keyboard}, {"gamepads", p.gamepads}, {"pointer", p.pointer}};
        if (!p.actions.empty()) {
            json own = json::object();
            for (const ActionBinding& a : p.actions) own[a.name] = ActionJson(a);
            o["actions"] = own;
        }
        out[p.id] = o;
    }
    return out;
}

}  // namespace

// The counterpart of FromJson. It writes the current players, so after UseLayout the layout's
// players appear under "players" as well.
json InputBindings::ToJson() const {
    json j;
    j["deadZone"] = deadZone;
    j["sensitivity"] = sensitivity;
    j["gravity"] = gravity;
    json actionsJson = json::object();
    for (const ActionBinding& a : actions) actionsJson[a.name] = ActionJson(a);
    j["actions"] = actionsJson;
    j["players"] = PlayersJson(players);
    if (!layouts.empty()) {
        json layoutsJson = json::object();
        for (const InputLayout& l : layouts) layoutsJson[l.name] = PlayersJson(l.players);
        j["layouts"] = layoutsJson;
    }
    return j;
}

// The pointer goes into `actions` and is valid until that vector is changed or replaced, for
// instance by ApplyOverrides.
const ActionBinding* InputBindings::Find(std::string_view action) const {
    int i = ActionIndex(action);
    return i < 0 ? nullptr : &actions[static_cast<size_t>(i)];
}

// The first match wins; -1 means there is no such action.
int InputBindings::ActionIndex(std::string_view action) const {
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].name == action) return static_cast<int>(i);
    return -1;
}

const PlayerBinding* InputBindings::Player(std::string_view id) const {
    int i = PlayerIndex(id);
    return i < 0 ? nullptr : &players[static_cast<size_t>(i)];
}

int InputBindings::PlayerIndex(std::string_view id) const {
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].id == id) return static_cast<int>(i);
    return -1;
}

const ActionBinding* PlayerBinding::Own(std::string_view action) const {
    for (const ActionBinding& a : actions)
        if (a.name == action) return &a;
    return nullptr;
}

// `action` must be a valid index, as it is not checked; a `player` out of range gets the shared
// action. An own action replaces the shared one entirely: under "TwoPlayers", Jump for player
// index 1 is the Up arrow alone, while Swap is still the shared Tab.
const ActionBinding& InputBindings::ActionFor(size_t player, size_t action) const {
    const ActionBinding& shared = actions[action];
    if (player >= players.size()) return shared;
    const ActionBinding* own = players[player].Own(shared.name);
    return own && own->kind == shared.kind ? *own : shared;
}

const InputLayout* InputBindings::Layout(std::string_view name) const {
    for (const InputLayout& l : layouts)
        if (l.name == name) return &l;
    return nullptr;
}

// Copies the layout's players over the current ones, so the layout can be used again but the
// previous players are gone. An unknown name changes nothing.
bool InputBindings::UseLayout(std::string_view name) {
    const InputLayout* l = Layout(name);
    if (!l) return false;
    players = l->players;
    return true;
}

// ---- Rebinding ------------------------------------------------------------------------

namespace {

// The names of a slot's lists in the file: keys, then pad buttons.
struct SlotLists {
    const char* keys;
    const char* buttons;
};
// These names must stay the ones ApplyOverrides reads, since OverridesFrom writes its lists under
// them. A button has one pair of lists, so its side is ignored.
SlotLists ListsOf(ActionKind kind, BindingSide side) {
    if (kind == ActionKind::Button) return {"keys", "buttons"};
    return side == BindingSide::Positive ? SlotLists{"positiveKeys", "positiveButtons"}
                                         : SlotLists{"negativeKeys", "negativeButtons"};
}

std::string SlotLabel(const BindingSlot& slot, ActionKind kind) {
    if (kind == ActionKind::Button) return slot.action;
    return slot.action + (slot.side == BindingSide::Positive ? " +" : " -");
}

// Every slot of `b`, in order.
std::vector<BindingSlot> AllSlots(const InputBindings& b) {
    std::vector<BindingSlot> out;
    for (const ActionBinding& a : b.actions) {
        out.push_back({a.name, BindingSide::Positive});
        // A button has no negative slot, so KeysOf and ButtonsOf give a list for every slot
        // returned here. The built-in set has 8: two for each of its 2 axes and one for each of
        // its 4 buttons.
        if (a.kind == ActionKind::Axis) out.push_back({a.name, BindingSide::Negative});
    }
    return out;
}

// Makes `value` the sole binding of `slot` and takes it from every other slot, for keys or pad
// buttons depending on `lists`. From the defaults, binding Jump to P leaves Jump {P} and Pause
// {Escape}, and Space is free. With Pause guarded the same call changes nothing and reports "P is
// already used by Pause". It touches the shared actions, not the players' own ones or the layouts.
template <typename T, typename Lists>
bool BindOne(InputBindings& b, const BindingSlot& slot, T value, const std::vector<BindingSlot>& guarded,
             std::string& why, BindingSlot* heldBy, Lists lists, const std::string& label) {
    // Null for an unknown action or for the negative side of a button.
    std::vector<T>* own = lists(b, slot);
    const ActionBinding* action = b.Find(slot.action);
    if (!own || !action) {
        why = "\"" + SlotLabel(slot, action ? action->kind : ActionKind::Button) + "\" cannot be bound";
        return false;
    }
    // This pass only looks. All guarded slots are checked before anything is erased, so a refusal
    // leaves the bindings as they were. The slot itself is skipped, so binding a value it already
    // holds succeeds.
    for (const BindingSlot& other : AllSlots(b)) {
        if (other == slot) continue;
        std::vector<T>* list = lists(b, other);
        if (!list || std::find(list->begin(), list->end(), value) == list->end()) continue;
        if (std::find(guarded.begin(), guarded.end(), other) != guarded.end()) {
            why = label + " is already used by " + SlotLabel(other, b.Find(other.action)->kind);
            if (heldBy) *heldBy = other;
            return false;
        }
    }
    // Reached once no guarded slot holds the value. Another slot may end up with an empty list:
    // giving Tab to Jump leaves Swap without a key.
    for (const BindingSlot& other : AllSlots(b))
        if (other != slot)
            if (std::vector<T>* list = lists(b, other)) std::erase(*list, value);
    *lists(b, slot) = {value};
    why.clear();
    return true;
}

}  // namespace

// The cast is sound because this overload runs on a non-const object; the lookup itself stays in
// the const overload.
std::vector<SDL_Scancode>* InputBindings::KeysOf(const BindingSlot& slot) {
    return const_cast<std::vector<SDL_Scancode>*>(std::as_const(*this).KeysOf(slot));
}

// Null means that the slot doesn't exist, which differs from an existing slot with an empty list.
const std::vector<SDL_Scancode>* InputBindings::KeysOf(const BindingSlot& slot) const {
    const ActionBinding* a = Find(slot.action);
    if (!a) return nullptr;
    if (slot.side == BindingSide::Positive) return &a->keys;
    return a->kind == ActionKind::Axis ? &a->negativeKeys : nullptr;
}

std::vector<SDL_GameControllerButton>* InputBindings::ButtonsOf(const BindingSlot& slot) {
    return const_cast<std::vector<SDL_GameControllerButton>*>(std::as_const(*this).ButtonsOf(slot));
}

const std::vector<SDL_GameControllerButton>* InputBindings::ButtonsOf(const BindingSlot& slot) const {
    const ActionBinding* a = Find(slot.action);
    if (!a) return nullptr;
    if (slot.side == BindingSide::Positive) return &a->buttons;
    return a->kind == ActionKind::Axis ? &a->negativeButtons : nullptr;
}

bool InputBindings::BindKey(const BindingSlot& slot, SDL_Scancode key, const std::vector<BindingSlot>& guarded,
                            std::string& why, BindingSlot* heldBy) {
    // The comma expression sets `why` and returns false. SDL_NUM_SCANCODES is a count, not a key,
    // hence >=. `heldBy` stays untouched, as no other slot is involved.
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return why = "no key", false;
    return BindOne(*this, slot, key, guarded, why, heldBy,
                   [](InputBindings& b, const BindingSlot& s) { return b.KeysOf(s); }, KeyLabel(key));
}

bool InputBindings::BindButton(const BindingSlot& slot, SDL_GameControllerButton button,
                               const std::vector<BindingSlot>& guarded, std::string& why, BindingSlot* heldBy) {
    // SDL's invalid button is -1 and A is 0, so <= refuses the invalid value and still lets A
    // through.
    if (button <= SDL_CONTROLLER_BUTTON_INVALID || button >= SDL_CONTROLLER_BUTTON_MAX) return why = "no button", false;
    return BindOne(*this, slot, button, guarded, why, heldBy,
                   [](InputBindings& b, const BindingSlot& s) { return b.ButtonsOf(s); }, ButtonLabel(button));
}

// Collects the lists that differ from `base`. After Jump takes P from Pause this gives {"Jump":
// {"keys": ["P"]}, "Pause": {"keys": ["Escape"]}}; with no difference it is {}. Pad axes, players
// and layouts are not part of it.
json InputBindings::OverridesFrom(const InputBindings& base) const {
    json out = json::object();
    for (const BindingSlot& slot : AllSlots(*this)) {
        const ActionBinding* mine = Find(slot.action);
        // An action that `base` lacks, or has as another kind, is skipped: its lists have no
        // counterpart to compare with, and KeysOf(slot) could be null there.
        if (!base.Find(slot.action) || (mine->kind != base.Find(slot.action)->kind)) continue;
        const SlotLists lists = ListsOf(mine->kind, slot.side);
        // out[...] creates the action's entry on first use, so it must stay behind the comparison
        // or unchanged actions would appear as empty objects. The comparison counts order, and a
        // list emptied by rebinding is written as [].
        if (*KeysOf(slot) != *base.KeysOf(slot)) out[slot.action][lists.keys] = KeyNames(*KeysOf(slot));
        if (*ButtonsOf(slot) != *base.ButtonsOf(slot)) out[slot.action][lists.buttons] = ButtonNames(*ButtonsOf(slot));
    }
    return out;
}

// Replaces the lists that are named and keeps the rest. Unlike a full action, an entry has no
// "type": the existing action's kind decides which fields are allowed.
void InputBindings::ApplyOverrides(const json& overrides, const std::string& source) {
    Reader r(source);
    if (!overrides.is_object()) r.Fail("", "expected an object of actions");
    // All edits go to a copy that replaces *this at the end, so an error in a later entry leaves
    // the current bindings untouched.
    InputBindings next = *this;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        ActionBinding* a = const_cast<ActionBinding*>(next.Find(it.key()));
        if (!a) r.Fail(it.key(), "no such action");
        if (!it.value().is_object()) r.Fail(it.key(), "expected an object of key and button lists");
        if (a->kind == ActionKind::Button) {
            r.OnlyKeys(it.value(), it.key(), {"keys", "buttons"});
            // contains() separates a list left out, which keeps the current keys, from [], which
            // clears them; Keys returns an empty list for both.
            if (it.value().contains("keys")) a->keys = r.Keys(it.value(), it.key(), "keys");
            if (it.value().contains("buttons")) a->buttons = r.Buttons(it.value(), it.key(), "buttons");
        } else {
            r.OnlyKeys(it.value(), it.key(), {"positiveKeys", "negativeKeys", "positiveButtons", "negativeButtons"});
            if (it.value().contains("positiveKeys")) a->keys = r.Keys(it.value(), it.key(), "positiveKeys");
            if (it.value().contains("negativeKeys")) a->negativeKeys = r.Keys(it.value(), it.key(), "negativeKeys");
            if (it.value().contains("positiveButtons")) a->buttons = r.Buttons(it.value(), it.key(), "positiveButtons");
            if (it.value().contains("negativeButtons"))
                a->negativeButtons = r.Buttons(it.value(), it.key(), "negativeButtons");
        }
    }
    *this = std::move(next);
}

// SDL gives an empty string for a scancode without a name, so the number is shown in that case.
std::string InputBindings::KeyLabel(SDL_Scancode key) {
    const char* name = SDL_GetScancodeName(key);
    return name && *name ? name : "key " + std::to_string(static_cast<int>(key));
}

// Texts for display. They are not the names in the JSON, where LB is "leftshoulder", so they can't
// be read back by Reader::Buttons.
std::string InputBindings::ButtonLabel(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "A";
        case SDL_CONTROLLER_BUTTON_B: return "B";
        case SDL_CONTROLLER_BUTTON_X: return "X";
        case SDL_CONTROLLER_BUTTON_Y: return "Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Back";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "Guide";
        case SDL_CONTROLLER_BUTTON_START: return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "LS";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "RS";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "D-pad up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "D-pad down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "D-pad left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "D-pad right";
        default: {
            // SDL returns null for a value it has no name for, and a std::string must not be built
            // from null.
            const char* name = SDL_GameControllerGetStringForButton(button);
            return name ? name : "button " + std::to_string(static_cast<int>(button));
        }
    }
}

// Goes through ActionFor, so it answers for the bindings in effect and not for the shared list.
// With the default players Space is bound; after UseLayout("TwoPlayers") it is not, as both
// players have their own Jump. Players with the keyboard off don't count.
bool InputBindings::BindsKey(SDL_Scancode key) const {
    for (size_t p = 0; p < players.size(); ++p) {
        if (!players[p].keyboard) continue;
        for (size_t i = 0; i < actions.size(); ++i) {
            const ActionBinding& a = ActionFor(p, i);
            if (std::find(a.keys.begin(), a.keys.end(), key) != a.keys.end() ||
                std::find(a.negativeKeys.begin(), a.negativeKeys.end(), key) != a.negativeKeys.end())
                return true;
        }
    }
    return false;
}

}  // namespace Engine
