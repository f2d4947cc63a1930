/*
 * Adds a circle of `radius` centred on `offset` to the geometry, and binds `radius` beside the
 * fields all colliders share.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/ColliderBindings.h"
#include "platform/physics/ColliderGeometry.h"

namespace Engine {

bool CircleCollider2D::BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const {
    return out.AddCircle(toFrame, offset, radius);
}

STICKDUO_COMPONENT(CircleCollider2D) { BindColliderFields(type).Field(FIELD(radius)); }

}  // namespace Engine
