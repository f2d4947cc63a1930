#pragma once
// A pointing hand over one button (a home-screen or HUD button), shown in one level only
// and gone at the first click of that button.
//
// Decided once, when the object first starts (Start, so every Awake of the screen has run
// and the level read is the one the screen shows): when Config::currentSceneIndex() is not
// `level`, the hand's own object is hidden and nothing else happens; when it is, a click
// listener is added to btnFocus that hides the hand's own object. A click while the button
// is disabled does not count (the button ignores it). The hand may share its object with a
// TutHandBob.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Utilities::Components {
class SimpleTMPButton;
}

class TutHand : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Utilities::Components::SimpleTMPButton> btnFocus;  // the button the hand points at
    int level = 1;                                                 // the level number it is shown in

    void Start() override;
};
