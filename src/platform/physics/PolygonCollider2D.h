#pragma once
// A polygon collider: one closed outline of `points` in local units (either winding),
// moved by `offset`. Concave outlines are split into triangles; a self-crossing one
// falls back to its convex hull.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace Engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

protected:
    bool BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const override;
    bool ShapeFieldsChanged() const override { return points != mAppliedPoints; }
    void RememberShapeFields() override { mAppliedPoints = points; }

private:
    std::vector<Vector2> mAppliedPoints;
};

}  // namespace Engine
