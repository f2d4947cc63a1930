/*
 * Keeps a toggle's value, its group membership and its graphic in step. Clicks, isOn and
 * SetIsOnWithoutNotify all end in Set, which joins the current group, lets the group's rules
 * correct the value, updates the graphic and runs the listeners last. mRegistered is the group
 * that was told about this toggle; it can lag behind the public group field until SyncGroup runs.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiBindings.h"

namespace Engine {

void Toggle::SyncGroup() {
    if (!isActiveAndEnabled() || group.Get() == mRegistered.Get()) return;
    if (ToggleGroup* old = mRegistered.Get()) old->UnregisterToggle(this);
    mRegistered = group;
    if (ToggleGroup* g = mRegistered.Get()) g->RegisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    group = newGroup;
    SyncGroup();
    ToggleGroup* g = mRegistered.Get();
    if (g && mIsOn && isActiveAndEnabled() && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SyncGroup();
    ToggleGroup* g = mRegistered.Get();
    if (g && mIsOn && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* old = mRegistered.Get()) old->UnregisterToggle(this);
    // Makes the next OnEnable see a difference from group, so that SyncGroup registers again.
    mRegistered.Reset();
    Selectable::OnDisable();
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) isOn(!mIsOn);
}

void Toggle::Set(bool value, bool sendCallback) {
    SyncGroup();
    const bool before = mIsOn;
    // Stored before the group is asked, because AnyTogglesOn counts this toggle too. Switching off
    // the only one on finds none on and puts it back; the value then equals before, so no listener
    // runs.
    mIsOn = value;
    ToggleGroup* g = mRegistered.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last one on in a group that must keep one stays on.
        if (mIsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            mIsOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect();
    if (sendCallback && mIsOn != before) {
        // A copy, since a listener may add or remove listeners during the loop.
        auto listeners = onValueChanged;
        for (auto& f : listeners)
            if (f) f(mIsOn);
    }
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic.Get()) {
        Color c = g->canvasRendererColor();
        c.a = mIsOn ? 1.0f : 0.0f;
        g->SetCanvasRendererColor(c);
    }
}

STICKDUO_COMPONENT(Toggle) {
    BindSelectableFields(type)
        .Field(FIELD(group))
        .Field(FIELD(graphic))
        .Custom("isOn", [](Toggle& t, const nlohmann::json& j, LoadContext& ctx) {
            bool v = false;
            FieldCodec<bool>::Read(j, v, ctx);
            t.SetIsOnWithoutNotify(v);
        });
}

}  // namespace Engine
