/*
 * Registers a component whose one field refers to a container for dragging.
 */
#include "ui/UIDragController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Utilities::Components {

STICKDUO_COMPONENT(UIDragController) { type.Field(FIELD(dragContainer)); }

}  // namespace Utilities::Components
