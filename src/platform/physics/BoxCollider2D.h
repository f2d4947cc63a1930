#pragma once
// A rectangle collider: `size` in local units around `offset`.
#include "platform/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};  // width and height before the transform's scale

protected:
    bool BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const override;
    bool ShapeFieldsChanged() const override { return !(size == mAppliedSize); }
    void RememberShapeFields() override { mAppliedSize = size; }

private:
    Vector2 mAppliedSize;
};

}  // namespace Engine
