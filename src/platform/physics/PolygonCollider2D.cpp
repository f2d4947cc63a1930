/*
 * Hands the outline and offset to ColliderGeometry and returns its result unchanged.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/ColliderGeometry.h"

namespace Engine {

bool PolygonCollider2D::BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const {
    return out.AddPolygon(toFrame, points, offset);
}

}  // namespace Engine
