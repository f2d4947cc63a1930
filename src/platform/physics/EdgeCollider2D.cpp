/*
 * Adds the open polyline through `points`, moved by `offset`, to the geometry, and binds `points`
 * beside the shared collider fields.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ColliderBindings.h"
#include "platform/physics/ColliderGeometry.h"

namespace Engine {

bool EdgeCollider2D::BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const {
    return out.AddChain(toFrame, points, offset);
}

STICKDUO_COMPONENT(EdgeCollider2D) { BindColliderFields(type).Field(FIELD(points)); }

}  // namespace Engine
