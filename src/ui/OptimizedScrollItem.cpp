#include "ui/OptimizedScrollItem.h"

namespace Utilities::Components {

void OptimizedScrollItem::UpdateContent(int pIndex) { mIndex = pIndex; }

}  // namespace Utilities::Components
