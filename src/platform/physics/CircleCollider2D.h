#pragma once
// A circle collider of `radius` around `offset`. Under a non-uniform scale it stays a
// circle, scaled by the larger axis.
#include "platform/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units, before scale

protected:
    bool BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const override;
    bool ShapeFieldsChanged() const override { return radius != mAppliedRadius; }
    void RememberShapeFields() override { mAppliedRadius = radius; }

private:
    float mAppliedRadius = 0.0f;
};

}  // namespace Engine
