#pragma once
// Holds the container that dragged UI items use while they are being dragged; it does
// nothing itself.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class RectTransform;
}

namespace Utilities::Components {

class UIDragController : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::RectTransform> dragContainer;
};

}  // namespace Utilities::Components
