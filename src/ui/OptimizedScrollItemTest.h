#pragma once
// A scroll list item for trying a list out: it names its object after its row and shows
// the row number (decimal) in `mTxtIndex`.
#include "platform/engine/Object.h"
#include "ui/OptimizedScrollItem.h"

namespace Engine {
class Text;
}

namespace Utilities::Components {

class OptimizedScrollItemTest : public OptimizedScrollItem {
public:
    // Level data: the label; empty: only the object's name changes.
    Engine::Ref<Engine::Text> mTxtIndex;

    void UpdateContent(int pIndex) override;
};

}  // namespace Utilities::Components
