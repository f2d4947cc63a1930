#pragma once
// A 2D affine map written as an origin and the images of the unit x and y vectors:
// p -> origin + xAxis * p.x + yAxis * p.y. Drawables use it for their object's
// local-to-world transform (rotation, scale and flips of every parent included).
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/render/RectF.h"

namespace Engine {

struct Affine2D {
    Vector2 origin;
    Vector2 xAxis{1.0f, 0.0f};
    Vector2 yAxis{0.0f, 1.0f};

    Vector2 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    Vector2 ApplyVector(Vector2 v) const { return xAxis * v.x + yAxis * v.y; }
    // The axis-aligned box around a mapped local rectangle (its four corners).
    RectF ApplyBounds(const RectF& local) const {
        RectF out = RectF::Empty();
        out.Encapsulate(Apply({local.xMin, local.yMin}));
        out.Encapsulate(Apply({local.xMax, local.yMin}));
        out.Encapsulate(Apply({local.xMin, local.yMax}));
        out.Encapsulate(Apply({local.xMax, local.yMax}));
        return out;
    }

    static Affine2D Of(const Transform& t) {
        Vector3 o = t.position();
        return {{o.x, o.y}, t.TransformDirection({1.0f, 0.0f}), t.TransformDirection({0.0f, 1.0f})};
    }
    static Affine2D Identity() { return {}; }
    // `a` after `b`: p -> a.Apply(b.Apply(p)).
    static Affine2D Compose(const Affine2D& a, const Affine2D& b) {
        return {a.Apply(b.origin), a.ApplyVector(b.xAxis), a.ApplyVector(b.yAxis)};
    }
};

}  // namespace Engine
