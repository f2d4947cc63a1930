/*
 * Resolves the collider handle anew on each call, so an empty or stale handle gives nullptr.
 */
#include "platform/physics/RaycastHit2D.h"

#include "platform/physics/Collider2D.h"

namespace Engine {

Rigidbody2D* RaycastHit2D::rigidbody() const {
    Collider2D* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

}  // namespace Engine
