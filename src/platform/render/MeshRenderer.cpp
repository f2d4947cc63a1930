/*
 * Draws a quad whose texture may repeat and scroll, by cutting it into cells that each show part
 * of one repeat. LateUpdate advances material.offset and Draw reads that same offset as the
 * texture coordinate of the quad's lower left corner. LocalRect supplies the rectangle for both
 * drawing and bounds.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderBindings.h"
#include "platform/render/SpriteLibrary.h"

namespace Engine {

void MeshRenderer::LateUpdate() {
    if (scrollSpeed.x == 0.0f && scrollSpeed.y == 0.0f) return;
    material.offset += scrollSpeed * Time::deltaTime();
    // Keep the offset small so float precision stays with the picture.
    material.offset.x -= std::floor(material.offset.x);
    // Subtracting the floor lands in 0..1 for either direction: 1.25 becomes 0.25 and -0.1 becomes
    // 0.9. Whole repeats look the same, so the wrap does not show.
    material.offset.y -= std::floor(material.offset.y);
}

RectF MeshRenderer::LocalRect() const {
    return {-pivot.x * size.x, -pivot.y * size.y, (1.0f - pivot.x) * size.x, (1.0f - pivot.y) * size.y};
}

bool MeshRenderer::WorldBounds(RectF& out) const {
    if (size.x <= 0 || size.y <= 0) return false;
    Affine2D m = Affine2D::Of(transform());
    RectF l = LocalRect();
    out = m.ApplyBounds(l);
    return true;
}

void MeshRenderer::Draw(DrawContext& ctx) {
    SpritePtr tex = material.Resolve(SpriteLibrary::Default(), "White");
    // Zero tiling must stop here, since localX and localY divide by the texture range.
    if (!tex || !tex->image() || material.tiling.x == 0.0f || material.tiling.y == 0.0f) return;
    const Affine2D m = Affine2D::Of(transform());
    const RectF l = LocalRect();
    const RectF& r = tex->rect();
    // Texture coordinates over the quad, cut into cells that each lie in one repeat.
    const float u0 = material.offset.x, u1 = material.offset.x + material.tiling.x;
    const float v0 = material.offset.y, v1 = material.offset.y + material.tiling.y;
    const float uLo = std::min(u0, u1), uHi = std::max(u0, u1), vLo = std::min(v0, v1), vHi = std::max(v0, v1);
    if ((uHi - uLo) * (vHi - vLo) > 4096.0f) return;  // tiling far beyond reason
    auto localX = [&](float u) { return l.xMin + (u - u0) / (u1 - u0) * l.width(); };
    auto localY = [&](float v) { return l.yMin + (v - v0) / (v1 - v0) * l.height(); };
    // With offset 0.25 and tiling 2, u runs 0.25 to 2.25 and is cut at 1 and 2; on a quad from -2
    // to 2 those cuts fall at x = -0.5 and 1.5. The 1e-6 makes a value just short of a whole
    // number count as that number, so rounding leaves no sliver cell.
    for (float vs = vLo; vs < vHi - 1e-6f;) {
        float vTile = std::floor(vs + 1e-6f), ve = std::min(vHi, vTile + 1.0f);
        for (float us = uLo; us < uHi - 1e-6f;) {
            float uTile = std::floor(us + 1e-6f), ue = std::min(uHi, uTile + 1.0f);
            // Image rows run down while v runs up.
            RectF src{r.xMin + (us - uTile) * r.width(), r.yMax - (ve - vTile) * r.height(), r.xMin + (ue - uTile) * r.width(),
                      r.yMax - (vs - vTile) * r.height()};
            float x0 = localX(us), x1 = localX(ue), y0 = localY(vs), y1 = localY(ve);
            RectF cell{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
            ctx.DrawSpritePart(*tex, src, cell, m, material.color);
            us = ue;
        }
        vs = ve;
    }
}

STICKDUO_COMPONENT(MeshRenderer) {
    BindDrawableFields(type)        .Field(FIELD(size))
        .Field(FIELD(pivot))
        .Field(FIELD(material))
        .Field(FIELD(scrollSpeed));
}

}  // namespace Engine
