/*
 * Holds the registered toggles in order of registration and turns the others off when one goes on.
 * It changes them through their own setters, which call back into the group from Toggle::Set. A
 * toggle must therefore already be on when it calls NotifyToggleOn: without allowSwitchOff, the
 * last of the others would otherwise refuse to go off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Toggle.h"

namespace Engine {

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle && std::find(mToggles.begin(), mToggles.end(), toggle) == mToggles.end()) mToggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(mToggles, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    auto copy = mToggles;  // a listener may change the group
    for (Toggle* t : copy) {
        if (t == toggle || !t->isOn()) continue;
        if (sendCallback) t->isOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(mToggles.begin(), mToggles.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : mToggles)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : mToggles)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;  // else the last one would refuse
    auto copy = mToggles;
    for (Toggle* t : copy) {
        if (sendCallback) t->isOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !mToggles.empty()) mToggles.front()->isOn(true);
    auto on = ActiveToggles();
    // Starts at 1, so the earliest registered one stays on, and the others are not refused because
    // one is still on. With A, B and C on, B and C go off and their listeners run.
    for (size_t i = 1; i < on.size(); ++i) on[i]->isOn(false);
}

STICKDUO_COMPONENT(ToggleGroup) { type.Field(FIELD(allowSwitchOff)); }

}  // namespace Engine
