/*
 * Answers each pick request from the allowPicking flag alone, whichever item is asking.
 */
#include "platform/kit/bases/ItemPicker.h"

#include "platform/engine/ComponentRegistry.h"

namespace Engine {

bool ItemPicker::CanPick(PickableItem* /*item*/) { return allowPicking; }

STICKDUO_COMPONENT(ItemPicker) { type.Field(FIELD(allowPicking)); }

}  // namespace Engine
