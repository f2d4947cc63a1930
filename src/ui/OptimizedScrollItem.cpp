/*
 * Keeps the row number that a recycled list item currently stands for.
 */
#include "ui/OptimizedScrollItem.h"

#include "platform/engine/ComponentRegistry.h"

namespace Utilities::Components {

void OptimizedScrollItem::UpdateContent(int pIndex) { mIndex = pIndex; }

STICKDUO_COMPONENT(OptimizedScrollItem) {}

}  // namespace Utilities::Components
