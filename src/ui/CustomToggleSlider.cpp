/*
 * Keeps a switch's look in step with its toggle value. Restyle reads the value and sets the whole
 * look from it, so it can be run at any time and repeated without harm. Enabling adds a listener
 * that calls it, and disabling takes that listener out again.
 */
#include "ui/CustomToggleSlider.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/JustButton.h"

namespace Utilities::Components {

void CustomToggleSlider::Restyle() {
    const bool on = isOn();
    if (enableOnOffContent) {
        if (Engine::GameObject* go = onObject.Get()) go->SetActive(on);
        if (Engine::GameObject* go = offObject.Get()) go->SetActive(!on);
    }
    Engine::RectTransform* knob = toggleTransform.Get();
    // The on and off objects are already switched by now; without a knob only its place and colour
    // are skipped.
    if (!knob) return;
    knob->anchoredPosition(on ? onPosition : offPosition);
    if (enableOnOffColor)
        if (auto* image = knob->GetComponent<Engine::UIImage>()) image->color = on ? onColor : offColor;
}

void CustomToggleSlider::OnEnable() {
    Toggle::OnEnable();
    // The listener hears only later changes, so the present value is applied by hand.
    Restyle();
    onValueChanged.push_back(Listener{this});
}

void CustomToggleSlider::OnDisable() {
    // std::function objects cannot be compared with each other, so the listener is found by its
    // stored type and then by its owner. Other callbacks in the list stay.
    std::erase_if(onValueChanged, [this](const std::function<void(bool)>& f) {
        const Listener* l = f.target<Listener>();
        return l && l->owner == this;
    });
    Toggle::OnDisable();
}

void CustomToggleSlider::OnPointerClick() {
    const bool before = isOn();
    Toggle::OnPointerClick();
    if (mPlaySound && isOn() != before && JustButton::playClickSound) JustButton::playClickSound();
}

STICKDUO_COMPONENT(CustomToggleSlider, "Toggle") {
    type.Field(FIELD(toggleTransform))
        .Field(FIELD(onPosition))
        .Field(FIELD(offPosition))
        .Field(FIELD(enableOnOffContent))
        .Field(FIELD(onObject))
        .Field(FIELD(offObject))
        .Field(FIELD(enableOnOffColor))
        .Field(FIELD(onColor))
        .Field(FIELD(offColor))
        .Field(FIELD(txtLabel))
        .Field(FIELD(mPlaySound));
}

}  // namespace Utilities::Components
