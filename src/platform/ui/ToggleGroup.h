#pragma once
// Makes toggles exclusive: switching one on switches the others of the group off.
// Without allowSwitchOff one is always on: switching the on one off is refused, and
// when the group starts with none on, the first one registered is switched on (with
// more than one on, all but the first are switched off).
#include <vector>

#include "platform/engine/Component.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Start() override;

    // Toggles register when they are enabled with this group, and leave when disabled.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // `toggle` went on: every other one goes off (their onValueChanged runs when
    // `sendCallback`).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Applies the rule of allowSwitchOff to the current toggles.
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const { return mToggles; }

private:
    std::vector<Toggle*> mToggles;
};

}  // namespace Engine
