#pragma once
// The button of the game's panels: a JustButton with a rich text label that can change
// colour with the button's state.
//
// `labelTMP()` is mLabelTMP, or the first Text among the button's children (its own
// object included), searched once and kept, even when none was found. SetEnable does
// what JustButton's does and then, with mFontColorSwap, colours the label
// mFontColorActive when enabling and mFontColorInactive when disabling.
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "ui/JustButton.h"

namespace Engine {
class Text;
}

namespace Utilities::Components {

class SimpleTMPButton : public JustButton {
public:
    // Level data.
    Engine::Ref<Engine::Text> mLabelTMP;  // empty: found among the children on first use
    bool mFontColorSwap = false;
    Engine::Color mFontColorActive = Engine::Color::White();
    Engine::Color mFontColorInactive{0.62f, 0.62f, 0.62f, 1.0f};

    Engine::Text* labelTMP();
    void SetEnable(bool pValue) override;

private:
    bool mFindLabel = false;  // the search was done
};

}  // namespace Utilities::Components
