/*
 * Shows one row per control with its key and pad bindings, lets the player rebind them, and holds
 * two setting toggles. Pressing a cell stores it in mWaiting; Update then takes the next key or
 * pad press, hands it to ControlSettings and clears the wait. Refresh draws the cells from
 * ControlSettings and mWaiting, so it has to run after either changes. Rows and listeners are made
 * once, on the first enable, while the toggles are matched to Config on each enable.
 */
#include "home/ControlsPanel.h"

#include "core/Config.h"
#include "core/ControlSettings.h"
#include "home/PanelFade.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CustomToggleSlider.h"
#include "ui/SimpleTMPButton.h"

using Engine::Log;

namespace {

// Gives null both when the path finds no child and when the child has no Text, so callers must
// test the result.
Engine::Text* TextAt(Engine::GameObject& root, const char* path) {
    Engine::Transform* t = root.transform().Find(path);
    return t ? t->gameObject()->GetComponent<Engine::Text>() : nullptr;
}

ControlsPanel::Button* ButtonAt(Engine::GameObject& root, const char* path) {
    Engine::Transform* t = root.transform().Find(path);
    return t ? t->gameObject()->GetComponent<ControlsPanel::Button>() : nullptr;
}

}  // namespace

void ControlsPanel::OnEnable() {
    if (!mWired) {
        mWired = true;
        // The buttons are part of the panel: they never outlive `this`.
        if (Button* b = btnBack.Get()) b->AddListener([this] { Close(); });
        if (Button* b = btnReset.Get()) b->AddListener([this] { ResetPressed(); });
        MakeRows();
        // The stored value first, the listener after: showing it stores nothing.
        if (auto* t = togTwoPlayers.Get()) {
            t->isOn(Config::twoPlayers());
            t->onValueChanged.push_back([this](bool on) { TwoPlayersChanged(on); });
        }
        if (auto* t = togBatterySaver.Get()) {
            t->isOn(Config::batterySaver());
            t->onValueChanged.push_back([this](bool on) { BatterySaverChanged(on); });
        }
    }
    // On later showings Config may have changed while the panel was hidden. The listeners are
    // attached by now, but a call made from here would find Config already equal and return
    // without saving.
    if (auto* t = togTwoPlayers.Get(); t && t->isOn() != Config::twoPlayers()) t->isOn(Config::twoPlayers());
    if (auto* t = togBatterySaver.Get(); t && t->isOn() != Config::batterySaver()) t->isOn(Config::batterySaver());
    // The wait is cleared before Refresh, which reads it to choose between a binding and the
    // waiting label.
    mWaiting.reset();
    Say("");
    Refresh();
    PanelFade::Shown(*this, mFade, kFade);
}

void ControlsPanel::OnDisable() {
    // A wait left over from a hidden panel would otherwise let a press meant for something else
    // rebind a control.
    mWaiting.reset();
    PanelFade::Hidden(*this, mFade);
}

void ControlsPanel::Close() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

// Makes the rows in the order of ControlSettings::Controls(), so that mRows[i] and controls[i]
// describe the same control. If the prefab fails, the rows made before it stay usable, because
// Refresh stops at the shorter of the two lists.
void ControlsPanel::MakeRows() {
    Engine::GameObject* parent = rows.Get();
    const Engine::SceneLoader* loader = Engine::SceneManager::Loader();
    if (!parent || !loader) return;
    Engine::World& world = *gameObject()->world();
    const auto& controls = ControlSettings::Controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        Engine::GameObject* go = nullptr;
        try {
            go = loader->InstantiatePrefab(world, rowPrefab, &parent->transform());
        } catch (const Engine::DataError& error) {
            Log::Error(std::string("ControlsPanel: the row prefab cannot be made: ") + error.what());
            return;
        }
        go->name(controls[i].label);
        // Rows stack downwards from y = 0: with a rowHeight of 40, the row at index 2 sits at y =
        // -80.
        if (auto* rect = go->GetComponent<Engine::RectTransform>())
            rect->anchoredPosition({0.0f, -rowHeight * static_cast<float>(i)});
        if (Engine::Text* label = TextAt(*go, "Label")) label->text = controls[i].label;
        const int control = static_cast<int>(i);
        // The rows are part of the panel: they never outlive `this`.
        if (Button* b = ButtonAt(*go, "Key")) b->AddListener([this, control] { CellPressed(control, Device::Key); });
        if (Button* b = ButtonAt(*go, "Pad")) b->AddListener([this, control] { CellPressed(control, Device::Pad); });
        // Added even when a label was not found, since skipping a row would shift the later
        // indices. Refresh passes over the empty references.
        mRows.push_back({Engine::Ref<Engine::Text>(TextAt(*go, "Key/Label")), Engine::Ref<Engine::Text>(TextAt(*go, "Pad/Label"))});
    }
}

void ControlsPanel::Refresh() {
    const auto& controls = ControlSettings::Controls();
    for (size_t i = 0; i < mRows.size() && i < controls.size(); ++i) {
        // At most one cell matches: with mWaiting at control 2 and Device::Key, only the key cell
        // of row 2 shows the waiting label, and its pad cell keeps its binding text.
        const bool waitKey = mWaiting && mWaiting->control == static_cast<int>(i) && mWaiting->device == Device::Key;
        const bool waitPad = mWaiting && mWaiting->control == static_cast<int>(i) && mWaiting->device == Device::Pad;
        if (Engine::Text* t = mRows[i].key.Get()) t->text = waitKey ? kWaitingLabel : ControlSettings::KeysText(controls[i].slot);
        if (Engine::Text* t = mRows[i].pad.Get()) t->text = waitPad ? kWaitingLabel : ControlSettings::ButtonsText(controls[i].slot);
    }
}

void ControlsPanel::Say(const std::string& message) {
    if (Engine::Text* t = txtMessage.Get()) t->text = message;
    // Clearing the message with an empty string adds nothing to the log.
    if (!message.empty()) Log::Debug("ControlsPanel: " + message);
}

// Works as a switch: pressing the waiting cell again cancels the wait, while pressing another cell
// moves the wait there, as mWaiting holds a single cell.
void ControlsPanel::CellPressed(int control, Device device) {
    const auto& controls = ControlSettings::Controls();
    if (control < 0 || control >= static_cast<int>(controls.size())) return;
    const bool same = mWaiting && mWaiting->control == control && mWaiting->device == device;
    if (same) {
        mWaiting.reset();
        Say("");
    } else {
        mWaiting = Waiting{control, device};
        Say(std::string(device == Device::Key ? "Press a key for " : "Press a pad button for ") + controls[control].label);
    }
    Refresh();
}

void ControlsPanel::ResetPressed() {
    // Dropped first, so that the next press is not bound on top of the restored controls.
    mWaiting.reset();
    ControlSettings::Reset();
    Say("Controls reset");
    Refresh();
}

void ControlsPanel::TwoPlayersChanged(bool on) {
    // Stops here when the toggle is merely being matched to Config, which avoids a needless save
    // and message.
    if (Config::twoPlayers() == on) return;
    Config::twoPlayers(on);
    Config::SaveGame();
    Say(on ? "Two players: blue on A D W, red on the arrows" : "One player");
}

void ControlsPanel::BatterySaverChanged(bool on) {
    if (Config::batterySaver() == on) return;
    Config::batterySaver(on);
    Config::SaveGame();
    Say(on ? "Battery saver: 30 frames a second" : "Battery saver off");
}

// Polls once a frame while a cell waits. A frame without a press on the awaited device returns
// early and keeps the wait, so a pad press does nothing while a key is expected.
void ControlsPanel::Update() {
    if (!mWaiting) return;
    const Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input) return;
    // The index is in range because CellPressed checks it before storing it in mWaiting.
    const ControlSettings::Control& control = ControlSettings::Controls()[static_cast<size_t>(mWaiting->control)];
    std::string why;
    bool bound = false;
    std::string label;
    if (mWaiting->device == Device::Key) {
        const std::optional<SDL_Scancode> key = input->keyPressed();
        if (!key) return;
        // The result picks the message below: the new label when the key was bound, or the text in
        // `why` when it was refused.
        bound = ControlSettings::BindKey(control.slot, *key, why);
        label = Engine::InputBindings::KeyLabel(*key);
    } else {
        const std::optional<SDL_GameControllerButton> button = input->padButtonPressed();
        if (!button) return;
        bound = ControlSettings::BindButton(control.slot, *button, why);
        label = Engine::InputBindings::ButtonLabel(*button);
    }
    // One press ends the wait even if it was refused; the player has to press the cell again for
    // another try. `control` refers to the controls list, not to mWaiting, so it can still be read
    // after the reset.
    mWaiting.reset();
    Say(bound ? std::string(control.label) + " is now " + label : why);
    Refresh();
}

STICKDUO_COMPONENT(ControlsPanel) {
    type.Field(FIELD(btnBack))
        .Field(FIELD(btnReset))
        .Field(FIELD(rows))
        .Field(FIELD(txtMessage))
        .Field(FIELD(togTwoPlayers))
        .Field(FIELD(togBatterySaver))
        .Field(FIELD(rowPrefab))
        .Field(FIELD(rowHeight));
}
