/*
 * Registers IFade as a component with no fields to load.
 */
#include "ui/IFade.h"

#include "platform/engine/ComponentRegistry.h"

namespace Utilities::Components {

STICKDUO_COMPONENT(IFade) {}

}  // namespace Utilities::Components
