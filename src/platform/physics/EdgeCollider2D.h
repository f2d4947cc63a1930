#pragma once
// An open line collider through `points` (local units, moved by `offset`): solid from
// both sides, with no inside. At least two points make a segment.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace Engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

protected:
    bool BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const override;
    bool ShapeFieldsChanged() const override { return points != mAppliedPoints; }
    void RememberShapeFields() override { mAppliedPoints = points; }

private:
    std::vector<Vector2> mAppliedPoints;
};

}  // namespace Engine
