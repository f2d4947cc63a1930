#pragma once
// An on/off selectable: a click flips isOn (inside a ToggleGroup, see its rules), the
// `graphic` (a check mark, a highlight) is shown only while on, and onValueChanged
// listeners hear every change with the new value.
//
// In data, "isOn" is the starting value (no listener runs for it); "group" names the
// object of a ToggleGroup.
#include <functional>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
public:
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;  // shown while on
    std::vector<std::function<void(bool)>> onValueChanged;

    bool isOn() const { return mIsOn; }
    // Changes the value (group rules apply) and tells the listeners when it changed.
    void isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    // Moves the toggle to another group (or none).
    void SetGroup(ToggleGroup* newGroup);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SyncGroup();
    void PlayEffect();

    bool mIsOn = false;
    Ref<ToggleGroup> mRegistered;
};

}  // namespace Engine
