#pragma once
// Marks an object as one that fades; it has no data and does nothing itself.
#include "platform/engine/Component.h"

namespace Utilities::Components {

class IFade : public Engine::Component {};

}  // namespace Utilities::Components
