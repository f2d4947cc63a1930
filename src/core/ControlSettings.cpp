/*
 * Keeps the player's controls as a difference from a snapshot of the shipped bindings. ApplyStored
 * must come first: it takes the snapshot that Reset restores and Store compares with, then puts
 * the saved changes on the input system. A later bind edits a copy of the live bindings, and only
 * an accepted copy is saved and then made live. The text functions read the live bindings, so they
 * show a change as soon as it is made.
 */
#include "core/ControlSettings.h"

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "platform/engine/DataError.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"

using Engine::BindingSide;
using Engine::BindingSlot;
using Engine::InputBindings;
using Engine::InputSystem;
using Engine::Log;

namespace {

// The bindings the game shipped with, as the host's input system first had them.
InputBindings& Shipped() {
    // Defaults() only fills in until ApplyStored overwrites this with the bindings the host really
    // started with.
    static InputBindings shipped = InputBindings::Defaults();
    return shipped;
}

// Passed to each bind so that InputBindings can tell holders the player can see, which cause a
// refusal, from hidden ones, which lose the key.
std::vector<BindingSlot> SeenSlots() {
    std::vector<BindingSlot> out;
    for (const ControlSettings::Control& c : ControlSettings::Controls()) out.push_back(c.slot);
    return out;
}

// The window keeps these for itself (full screen, the physics colliders).
bool ReservedKey(SDL_Scancode key, std::string& why) {
    // The comma operator sets why first and then returns true.
    if (key == SDL_SCANCODE_F11) return why = "F11 is kept for full screen", true;
    if (key == SDL_SCANCODE_F3) return why = "F3 is kept for the colliders view", true;
    return false;
}

// "Tab is already the key for Swap": the control's own name, as the panel shows it.
std::string HeldMessage(const std::string& what, const char* kind, const BindingSlot& heldBy) {
    for (const ControlSettings::Control& c : ControlSettings::Controls())
        if (c.slot == heldBy) return what + " is already the " + kind + " for " + c.label;
    return what + " is taken";
}

// A null list, as when there is no input system, reads the same as an empty one. The separator
// goes in only once text has content, so labels Left and A give "Left / A".
template <typename Label, typename T>
std::string Joined(const std::vector<T>* list, Label label) {
    if (!list || list->empty()) return "-";
    std::string text;
    for (const T& v : *list) text += (text.empty() ? "" : " / ") + label(v);
    return text;
}

}  // namespace

const std::vector<ControlSettings::Control>& ControlSettings::Controls() {
    // Left and Right share the action "Horizontal" and differ only in side, so a slot must be
    // compared whole, not by action name alone.
    static const std::vector<Control> controls = {
        {"Left", {"Horizontal", BindingSide::Negative}}, {"Right", {"Horizontal", BindingSide::Positive}},
        {"Jump", {"Jump"}},     {"Swap", {"Swap"}},     {"Camera", {"Camera"}},     {"Pause", {"Pause"}},
    };
    return controls;
}

void ControlSettings::ApplyStored(InputSystem& input) {
    // Must precede SetBindings below: afterwards the input system holds the player's changes, and
    // they would be taken for shipped ones.
    Shipped() = input.bindings();
    const std::string stored = Config::inputBindings();
    if (stored.empty()) return;
    // Overrides go onto a copy, so an exception partway through leaves the live bindings
    // untouched.
    InputBindings mine = Shipped();
    try {
        const nlohmann::json overrides = nlohmann::json::parse(stored);
        mine.ApplyOverrides(overrides, "the stored \"inputBindings\"");
    } catch (const nlohmann::json::exception& e) {
        Log::Warning(std::string("ControlSettings: the stored \"inputBindings\" is not JSON (") + e.what() +
                     "); the shipped controls play");
        return;
    } catch (const Engine::DataError& e) {
        // The unusable record stays in Config until the next accepted bind or a Reset overwrites
        // it.
        Log::Warning(std::string("ControlSettings: ") + e.what() + "; the shipped controls play");
        return;
    }
    input.SetBindings(std::move(mine));
    Log::Debug("ControlSettings: the player's own controls are in use");
}

namespace {

// One binding on the current input system, stored when it holds: `bind` tries it on a
// copy of the bindings (false, with why and who holds it, when refused).
template <typename Bind>
bool BindOnInput(const std::string& label, const char* kind, std::string& why, Bind bind,
                 void (*store)(const InputBindings&)) {
    InputSystem* input = InputSystem::Current();
    if (!input) return why = "no input", false;
    InputBindings next = input->bindings();
    BindingSlot heldBy;
    if (!bind(next, heldBy)) {
        // A filled heldBy means another control has the key, so the message is rewritten with that
        // control's label. Otherwise the reason left by bind stands.
        if (!heldBy.action.empty()) why = HeldMessage(label, kind, heldBy);
        return false;
    }
    // Store has to run before the move, which gives up the contents of next.
    store(next);
    input->SetBindings(std::move(next));
    return true;
}

}  // namespace

bool ControlSettings::BindKey(const BindingSlot& slot, SDL_Scancode key, std::string& why) {
    // Checked before the bindings are touched; pad buttons have no such reserved set.
    if (ReservedKey(key, why)) return false;
    return BindOnInput(
        InputBindings::KeyLabel(key), "key", why,
        [&](InputBindings& b, BindingSlot& heldBy) { return b.BindKey(slot, key, SeenSlots(), why, &heldBy); }, &Store);
}

bool ControlSettings::BindButton(const BindingSlot& slot, SDL_GameControllerButton button, std::string& why) {
    return BindOnInput(
        InputBindings::ButtonLabel(button), "button", why,
        [&](InputBindings& b, BindingSlot& heldBy) { return b.BindButton(slot, button, SeenSlots(), why, &heldBy); },
        &Store);
}

void ControlSettings::Reset() {
    // Without an input system the live step is skipped, but the saved record is still reset.
    if (InputSystem* input = InputSystem::Current()) input->SetBindings(Shipped());
    Config::inputBindings("");
    Config::SaveGame();
}

std::string ControlSettings::KeysText(const BindingSlot& slot) {
    const InputSystem* input = InputSystem::Current();
    return Joined(input ? input->bindings().KeysOf(slot) : nullptr, [](SDL_Scancode k) { return InputBindings::KeyLabel(k); });
}

std::string ControlSettings::ButtonsText(const BindingSlot& slot) {
    const InputSystem* input = InputSystem::Current();
    return Joined(input ? input->bindings().ButtonsOf(slot) : nullptr,
                  [](SDL_GameControllerButton b) { return InputBindings::ButtonLabel(b); });
}

void ControlSettings::Store(const InputBindings& bindings) {
    const nlohmann::json overrides = bindings.OverridesFrom(Shipped());
    // An empty JSON object would dump as "{}", which is not an empty string. Saving std::string()
    // instead lets ApplyStored return early when nothing differs from the shipped bindings.
    Config::inputBindings(overrides.empty() ? std::string() : overrides.dump());
    Config::SaveGame();
}
