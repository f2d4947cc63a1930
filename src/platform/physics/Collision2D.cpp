/*
 * Gives the other object's transform, or nullptr when gameObject is null.
 */
#include "platform/physics/Collision2D.h"

#include "platform/engine/GameObject.h"

namespace Engine {

Transform* Collision2D::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

}  // namespace Engine
