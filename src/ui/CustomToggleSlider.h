#pragma once
// A switch: a toggle whose knob (toggleTransform) jumps between onPosition and
// offPosition, optionally recolouring the knob's image and showing one object per state.
//
// It restyles when it is enabled and on every change of its value (it listens to its
// own onValueChanged while enabled), so set isOn through the toggle (isOn(v), a click,
// or SetIsOnWithoutNotify followed by Restyle) and the look follows.
//
// A click that flips it plays the button click (JustButton::playClickSound) after the
// change, so the sound switch is heard when it comes on and not when it goes off; values
// set by code are silent.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Toggle.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Utilities::Components {

class CustomToggleSlider : public Engine::Toggle {
public:
    // Level data.
    Engine::Ref<Engine::RectTransform> toggleTransform;  // the knob
    Engine::Vector2 onPosition;                          // the knob's anchored position, canvas units
    Engine::Vector2 offPosition;
    bool enableOnOffContent = false;
    Engine::Ref<Engine::GameObject> onObject;   // shown exactly while on
    Engine::Ref<Engine::GameObject> offObject;  // shown exactly while off
    bool enableOnOffColor = false;
    Engine::Color onColor = Engine::Color::White();  // the knob image's colour
    Engine::Color offColor = Engine::Color::White();
    Engine::Ref<Engine::Text> txtLabel;  // for the screens; the switch leaves it alone
    bool mPlaySound = true;              // a click that flips it plays the button click

    // Applies the look of the current value.
    void Restyle();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick() override;

private:
    struct Listener {
        CustomToggleSlider* owner;
        void operator()(bool) const { owner->Restyle(); }
    };
};

}  // namespace Utilities::Components
