#pragma once
// The controls (prefab "ControlsPanel"): one row per control of ControlSettings, with
// its key and its pad button. Pressing a cell waits for the next key (or pad button):
// it becomes the control's, or is refused with the reason on the message line ("Tab is
// already used by Swap"); pressing the cell again, or another, stops the wait. Reset puts
// the shipped controls back. Every change is stored at once. The "Two players" switch
// (togTwoPlayers) below the rows shows and stores Config::twoPlayers (the next level
// played takes it); the rows stay the one-player controls. The "Battery saver" switch
// (togBatterySaver) stores Config::batterySaver, which a window's pacing takes at once.
// Shown by MainPanel (its controls button); fades in over kFade and the home screen
// out; btnBack hides it at once and fades the home screen in.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Text;
}
namespace Utilities::Components {
class CustomToggleSlider;
class SimpleTMPButton;
}

class ControlsPanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    Engine::Ref<Button> btnBack, btnReset;
    Engine::Ref<Engine::GameObject> rows;  // the rows go under it, top to bottom
    Engine::Ref<Engine::Text> txtMessage;
    Engine::Ref<Utilities::Components::CustomToggleSlider> togTwoPlayers;
    // The battery saver: a window draws at most 30 frames a second (Config::batterySaver,
    // taken by the frame pacer at once).
    Engine::Ref<Utilities::Components::CustomToggleSlider> togBatterySaver;
    std::string rowPrefab = "ControlRow";
    float rowHeight = 150.0f;  // canvas units from one row to the next

    static constexpr float kFade = 0.35f;
    static constexpr const char* kWaitingLabel = "...";

    enum class Device { Key, Pad };
    // The control (index into ControlSettings::Controls()) and device waited for, if any.
    struct Waiting {
        int control;
        Device device;
    };
    std::optional<Waiting> waiting() const { return mWaiting; }
    // A press of a control's key or pad cell.
    void CellPressed(int control, Device device);
    void ResetPressed();
    void TwoPlayersChanged(bool on);
    void BatterySaverChanged(bool on);
    void Close();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Row {
        Engine::Ref<Engine::Text> key, pad;
    };
    void MakeRows();
    void Refresh();
    void Say(const std::string& message);

    bool mWired = false;
    std::vector<Row> mRows;
    std::optional<Waiting> mWaiting;
    Engine::Tween mFade;
};
