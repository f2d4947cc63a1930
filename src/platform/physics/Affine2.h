#pragma once
// A 2D affine map (2x2 linear part and a translation), used to carry collider shapes
// from a transform's local space into a body's frame or the world.
//   x' = a*x + c*y + tx
//   y' = b*x + d*y + ty
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

namespace Engine {

struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyLinear(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Lengths of the images of the unit axes: the scale along each local axis.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }

    // this ∘ o: apply o first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // A degenerate map (zero scale) inverts to the identity on its translation.
    Affine2 Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    bool NearlyEqual(const Affine2& o, float eps = 1e-5f) const {
        return std::fabs(a - o.a) <= eps && std::fabs(b - o.b) <= eps && std::fabs(c - o.c) <= eps &&
               std::fabs(d - o.d) <= eps && std::fabs(tx - o.tx) <= eps && std::fabs(ty - o.ty) <= eps;
    }

    // A rigid frame: rotation by `radians`, then translation.
    static Affine2 Rigid(Vector2 position, float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, position.x, position.y};
    }

    // Local space of `t` to the world, as the transform places points now.
    static Affine2 FromTransform(const Transform& t) {
        Vector3 o = t.TransformPoint(Vector3{0, 0, 0});
        Vector2 ex = t.TransformDirection({1, 0});
        Vector2 ey = t.TransformDirection({0, 1});
        return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
    }
};

}  // namespace Engine
