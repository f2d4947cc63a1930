/*
 * Draws a text block as one image laid over a rectangle in the world. Draw derives a pixel density
 * from the camera and the object's scale, and StyleFor turns it into a snapped font size plus the
 * factor that brings image pixels back to world units. Draw stores that density in mLastDensity,
 * and BlockSize and WorldBounds measure with it, so until the first draw they work from its
 * default.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/RenderBindings.h"

namespace Engine {
namespace {

// Up to 16 px the size goes to a whole pixel, never below 1. Above that it goes to the nearest
// eighth of an octave: 50 px has log2 5.64, which snaps to 5.625 and gives 49 px.
float SnapPixels(float px) {
    if (px <= 16.0f) return std::max(1.0f, std::round(px));
    return std::round(std::exp2(std::round(std::log2(px) * 8.0f) / 8.0f));
}

}  // namespace

TextStyle TextRenderer::StyleFor(float density, float& worldPerPixel) const {
    TextStyle s;
    float px = SnapPixels(fontSize * density);
    // Derived from the snapped size, not from density, so snapping doesn't change the size in the
    // world: 0.5 units at 49 px is about 0.0102 units per pixel.
    worldPerPixel = fontSize / px;
    s.fontSize = px;
    s.bold = bold;
    s.color = color;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    // Wrapping happens in image pixels: a maxWidth of 2 units at that scale is 196 px.
    s.wrapWidth = maxWidth > 0.0f ? maxWidth / worldPerPixel : 0.0f;
    s.richText = richText;
    return s;
}

Vector2 TextRenderer::BlockSize() const {
    if (text.empty() || fontSize <= 0.0f) return {};
    float wpp = 0.0f;
    TextStyle s = StyleFor(mLastDensity, wpp);
    // The rendered block is cached, so this is a lookup once the text has been drawn.
    ImagePtr img = TextRasterizer::Shared().Rasterize(text, s);
    return img ? Vector2{static_cast<float>(img->width()) * wpp, static_cast<float>(img->height()) * wpp} : Vector2{};
}

bool TextRenderer::WorldBounds(RectF& out) const {
    Vector2 size = BlockSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    Affine2D m = Affine2D::Of(transform());
    // Puts the pivot at the local origin: a 2 x 1 block with pivot (0.5, 0.5) spans -1..1 by
    // -0.5..0.5.
    RectF l{-pivot.x * size.x, -pivot.y * size.y, (1.0f - pivot.x) * size.x, (1.0f - pivot.y) * size.y};
    out = m.ApplyBounds(l);
    return true;
}

void TextRenderer::Draw(DrawContext& ctx) {
    if (text.empty() || fontSize <= 0.0f) return;
    Affine2D m = Affine2D::Of(transform());
    // Only the vertical scale sets the resolution; a different horizontal scale stretches the
    // image. The floor keeps a flattened object from bringing the density to zero.
    mLastDensity = ctx.pixelsPerUnit() * std::max(1e-4f, m.yAxis.Magnitude());
    float wpp = 0.0f;
    TextStyle s = StyleFor(mLastDensity, wpp);
    ImagePtr img = TextRasterizer::Shared().Rasterize(text, s);
    if (!img) return;
    Vector2 size{static_cast<float>(img->width()) * wpp, static_cast<float>(img->height()) * wpp};
    RectF l{-pivot.x * size.x, -pivot.y * size.y, (1.0f - pivot.x) * size.x, (1.0f - pivot.y) * size.y};
    // The corners go in as top left, top right and bottom left, which carries rotation and skew.
    // The tint is white because the text colour is already in the style.
    ctx.DrawImageWorld(img, {}, m.Apply({l.xMin, l.yMax}), m.Apply({l.xMax, l.yMax}), m.Apply({l.xMin, l.yMin}), Color::White());
}

STICKDUO_COMPONENT(TextRenderer) {
    BindDrawableFields(type)        .Field(FIELD(text))
        .Field(FIELD(fontSize))
        .Field(FIELD(color))
        .Field(FIELD(alignment))
        .Field(FIELD(bold))
        .Field(FIELD(lineSpacing))
        .Field(FIELD(maxWidth))
        .Field(FIELD(richText))
        .Field(FIELD(pivot));
}

}  // namespace Engine
