/*
 * Adds a rectangle of `size` centred on `offset` to the geometry, and binds `size` beside the
 * shared collider fields.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ColliderBindings.h"
#include "platform/physics/ColliderGeometry.h"

namespace Engine {

bool BoxCollider2D::BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const {
    return out.AddBox(toFrame, offset, size);
}

STICKDUO_COMPONENT(BoxCollider2D) { BindColliderFields(type).Field(FIELD(size)); }

}  // namespace Engine
