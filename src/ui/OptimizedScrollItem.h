#pragma once
// One row of a recycling scroll list: the list reuses a few items for many rows and
// calls UpdateContent with the row each item shows now.
#include "platform/engine/Component.h"

namespace Utilities::Components {

class OptimizedScrollItem : public Engine::Component {
public:
    // The row shown; -1 until the list first fills the item.
    int mIndex = -1;

    int Index() const { return mIndex; }
    // Shows row `pIndex` (0-based): stores it; subclasses fill in the row's content.
    virtual void UpdateContent(int pIndex);
};

}  // namespace Utilities::Components
