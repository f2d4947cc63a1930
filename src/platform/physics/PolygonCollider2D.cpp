/*
 * Hands the outline and its offset to the shared collider geometry, and registers `points` as data
 * beside the common collider fields.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/ColliderBindings.h"
#include "platform/physics/ColliderGeometry.h"

namespace Engine {

bool PolygonCollider2D::BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const {
    return out.AddPolygon(toFrame, points, offset);
}

STICKDUO_COMPONENT(PolygonCollider2D) { BindColliderFields(type).Field(FIELD(points)); }

}  // namespace Engine
