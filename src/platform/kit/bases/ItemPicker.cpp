#include "platform/kit/bases/ItemPicker.h"

namespace Engine {

bool ItemPicker::CanPick(PickableItem* /*item*/) { return allowPicking; }

}  // namespace Engine
