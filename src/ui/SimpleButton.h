#pragma once
// A JustButton with a plain label: `label()` is mLabel, or the first Text among the
// button's children (its own object included), searched once and kept, even when none
// was found.
#include "platform/engine/Object.h"
#include "ui/JustButton.h"

namespace Engine {
class Text;
}

namespace Utilities::Components {

class SimpleButton : public JustButton {
public:
    // Level data; empty: found among the children on first use.
    Engine::Ref<Engine::Text> mLabel;

    Engine::Text* label();

private:
    bool mFindLabel = false;  // the search was done
};

}  // namespace Utilities::Components
