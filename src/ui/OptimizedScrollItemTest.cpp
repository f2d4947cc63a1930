/*
 * Writes an item's row number into its object's name and, when there is one, its label.
 */
#include "ui/OptimizedScrollItemTest.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Utilities::Components {

void OptimizedScrollItemTest::UpdateContent(int pIndex) {
    // The base stores the row, so Index() agrees with the text written below.
    OptimizedScrollItem::UpdateContent(pIndex);
    const std::string number = std::to_string(pIndex);
    gameObject()->name(number);
    if (Engine::Text* label = mTxtIndex.Get()) label->text = number;
}

STICKDUO_COMPONENT(OptimizedScrollItemTest, "OptimizedScrollItem") { type.Field(FIELD(mTxtIndex)); }

}  // namespace Utilities::Components
