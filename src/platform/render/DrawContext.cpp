/*
 * Turns sprites, images and meshes into the backend's DrawImage and DrawTriangles calls. The world
 * helpers send their corners through ToPixel, which uses the mapping the constructor takes from
 * the camera; the pixel helpers skip it. A quad is given by three corners, so it can be rotated or
 * skewed but remains a parallelogram.
 */
#include "platform/render/DrawContext.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Engine {

DrawContext::DrawContext(RenderBackend& backend, const Camera* camera) : mBackend(backend), mCamera(camera) {
    if (camera) {
        mPpu = camera->pixelsPerUnit();
        Vector3 c = camera->transform().position();
        mCenter = {c.x, c.y};
        const RectF px = camera->pixelRect();
        mCenterPx = {(px.xMin + px.xMax) * 0.5f, (px.yMin + px.yMax) * 0.5f};
        // World y points up and pixel y down: at 100 pixels per unit, a point 2 units above the
        // camera's centre lands 200 pixels above mCenterPx.
        mYSign = -1.0f;
    }
}

void DrawContext::SpriteQuad(const Sprite& sprite, const Affine2D& m, bool flipX, bool flipY, RectF& src, Vector2& tl,
                             Vector2& tr, Vector2& bl) {
    const RectF& r = sprite.rect();
    const Image& img = *sprite.image();
    // Take one more texel around the rectangle where the image has it, so bilinear
    // sampling fades the sprite's outer edge instead of cutting it.
    float ml = std::min(1.0f, r.xMin), mt = std::min(1.0f, r.yMin);
    // No margin is taken past the image's edge: x from 0 to 32 in an image 64 wide gives ml 0 and
    // mr 1, so src spans 0 to 33.
    float mr = std::min(1.0f, static_cast<float>(img.width()) - r.xMax), mb = std::min(1.0f, static_cast<float>(img.height()) - r.yMax);
    src = {r.xMin - ml, r.yMin - mt, r.xMax + mr, r.yMax + mb};
    float inv = 1.0f / sprite.pixelsPerUnit();
    RectF local = sprite.LocalBounds();
    // Grows the quad by the same texels, which keeps the sprite's scale. Image y runs down and
    // local y up, so mb lowers yMin.
    local = {local.xMin - ml * inv, local.yMin - mb * inv, local.xMax + mr * inv, local.yMax + mt * inv};
    float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    tl = m.Apply({local.xMin * sx, local.yMax * sy});
    tr = m.Apply({local.xMax * sx, local.yMax * sy});
    bl = m.Apply({local.xMin * sx, local.yMin * sy});
}

void DrawContext::DrawSprite(const Sprite& sprite, const Affine2D& m, Color tint, bool flipX, bool flipY) {
    if (!sprite.image()) return;
    RectF src;
    Vector2 tl, tr, bl;
    SpriteQuad(sprite, m, flipX, flipY, src, tl, tr, bl);
    mBackend.DrawImage(sprite.image(), src, ToPixel(tl), ToPixel(tr), ToPixel(bl), tint);
}

void DrawContext::DrawSpritePixels(const Sprite& sprite, const Affine2D& m, Color tint) {
    if (!sprite.image()) return;
    RectF src;
    Vector2 tl, tr, bl;
    SpriteQuad(sprite, m, false, false, src, tl, tr, bl);
    // The matrix already yields pixels, so neither ToPixel nor the world shift applies.
    mBackend.DrawImage(sprite.image(), src, tl, tr, bl, tint);
}

void DrawContext::DrawSpritePart(const Sprite& sprite, const RectF& src, const RectF& local, const Affine2D& m, Color tint) {
    if (!sprite.image() || src.width() <= 0 || src.height() <= 0 || local.width() <= 0 || local.height() <= 0) return;
    Vector2 tl = m.Apply({local.xMin, local.yMax});
    Vector2 tr = m.Apply({local.xMax, local.yMax});
    Vector2 bl = m.Apply({local.xMin, local.yMin});
    mBackend.DrawImage(sprite.image(), src, ToPixel(tl), ToPixel(tr), ToPixel(bl), tint);
}

void DrawContext::DrawImageWorld(const ImagePtr& image, const RectF& src, Vector2 tl, Vector2 tr, Vector2 bl, Color tint) {
    mBackend.DrawImage(image, src, ToPixel(tl), ToPixel(tr), ToPixel(bl), tint);
}

void DrawContext::DrawTrianglesWorld(const ImagePtr& image, std::vector<RenderVertex>& vertices, const std::vector<int>& indices) {
    // Overwrites the caller's vertices; passing them again without refilling them would convert
    // them twice.
    for (auto& v : vertices) v.position = ToPixel(v.position);
    mBackend.DrawTriangles(image, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
}

void DrawContext::DrawImagePixels(const ImagePtr& image, const RectF& src, const RectF& dst, Color tint) {
    mBackend.DrawImage(image, src, {dst.xMin, dst.yMin}, {dst.xMax, dst.yMin}, {dst.xMin, dst.yMax}, tint);
}

}  // namespace Engine
