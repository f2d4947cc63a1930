/*
 * Supplies the rectangle's offset and size as box geometry in the caller's frame.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ColliderGeometry.h"

namespace Engine {

bool BoxCollider2D::BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const {
    return out.AddBox(toFrame, offset, size);
}

}  // namespace Engine
