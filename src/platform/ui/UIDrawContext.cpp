/*
 * Maps UI geometry from local space to target pixels and passes it to the render backend, counting
 * each call it issues.
 */
#include "platform/ui/UIDrawContext.h"

namespace Engine {

Affine2D UIDrawContext::LocalToPixel(const Transform& t) const {
    Affine2D l = Affine2D::Of(t);
    // The origin is mapped as a point and the axes as vectors, so any translation moves only the
    // origin.
    return {mWorldToPixel.Apply(l.origin), mWorldToPixel.ApplyVector(l.xAxis), mWorldToPixel.ApplyVector(l.yAxis)};
}

void UIDrawContext::DrawQuad(const ImagePtr& image, const RectF& src, const RectF& r, const Affine2D& m, Color tint) {
    if (!image || tint.a <= 0.0f || r.width() <= 0.0f || r.height() <= 0.0f) return;
    // Three corners, top-left, top-right and bottom-left, are enough to carry rotation and skew.
    mCtx.backend().DrawImage(image, src, m.Apply({r.xMin, r.yMax}), m.Apply({r.xMax, r.yMax}), m.Apply({r.xMin, r.yMin}), tint);
    ++drawCalls;
}

void UIDrawContext::DrawTriangles(const ImagePtr& image, std::vector<RenderVertex>& vertices, const std::vector<int>& indices,
                                  const Affine2D& m) {
    if (vertices.empty() || indices.empty()) return;
    // Overwrites the caller's vertices with pixel positions, so they must be refilled before
    // another draw.
    for (RenderVertex& v : vertices) v.position = m.Apply(v.position);
    mCtx.backend().DrawTriangles(image, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                                 static_cast<int>(indices.size()));
    ++drawCalls;
}

}  // namespace Engine
