/*
 * Draws one sprite per object in one of three modes, and answers how much of the world it covers.
 * LocalRect is the shared base: bounds, coverage, slicing and tiling all start from the rectangle
 * it gives in local space, and the object's transform is applied afterwards. Each public call
 * resolves the sprite afresh through sprite(), so a changed spriteName takes effect at the next
 * call.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/NineSlice.h"
#include "platform/render/RenderBindings.h"
#include "platform/render/SpriteLibrary.h"

namespace Engine {

SpritePtr SpriteRenderer::sprite() const { return mSprite.Resolve(spriteName); }

void SpriteRenderer::SetSprite(SpritePtr s) { mSprite.Set(std::move(s), spriteName); }

RectF SpriteRenderer::LocalRect(const Sprite& s) const {
    if (drawMode == SpriteDrawMode::Simple) {
        RectF r = s.LocalBounds();
        // Mirrors about the pivot at 0, swapping the ends so min stays below max: -0.2..0.8
        // becomes -0.8..0.2.
        if (flipX) r = {-r.xMax, r.yMin, -r.xMin, r.yMax};
        if (flipY) r = {r.xMin, -r.yMax, r.xMax, -r.yMin};
        return r;
    }
    // The pivot splits `size`: pivot (0.5, 0) with size (4, 2) gives x -2..2 and y 0..2. Flips
    // play no part here.
    Vector2 p = s.pivot();
    return {-p.x * size.x, -p.y * size.y, (1.0f - p.x) * size.x, (1.0f - p.y) * size.y};
}

// Leaves `out` untouched when it returns false, which includes a fully transparent tint.
bool SpriteRenderer::WorldBounds(RectF& out) const {
    SpritePtr s = sprite();
    if (!s || !s->image() || color.a <= 0.0f) return false;
    out = Affine2D::Of(transform()).ApplyBounds(LocalRect(*s));
    return true;
}

// True only when the whole view is surely hidden; any doubtful case, such as a tint below full
// alpha or a tiled sprite, answers false.
bool SpriteRenderer::CoversOpaquely(const RectF& view) const {
    SpritePtr s = sprite();
    if (!s || !s->opaque() || color.a < 1.0f || drawMode == SpriteDrawMode::Tiled) return false;
    Affine2D m = Affine2D::Of(transform());
    if (std::fabs(m.xAxis.y) > 1e-6f || std::fabs(m.yAxis.x) > 1e-6f) return false;  // turned: corners leave gaps
    RectF b;
    // Half a pixel of margin at the smallest density a phone uses is plenty.
    return WorldBounds(b) && b.xMin <= view.xMin + 0.01f && b.yMin <= view.yMin + 0.01f && b.xMax >= view.xMax - 0.01f &&
           b.yMax >= view.yMax - 0.01f;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    SpritePtr s = sprite();
    if (!s) return;
    Affine2D m = Affine2D::Of(transform());
    switch (drawMode) {
        case SpriteDrawMode::Simple: ctx.DrawSprite(*s, m, color, flipX, flipY); break;
        case SpriteDrawMode::Sliced: DrawSliced(ctx, *s, m); break;
        case SpriteDrawMode::Tiled: DrawTiled(ctx, *s, m); break;
    }
}

void SpriteRenderer::DrawSliced(DrawContext& ctx, const Sprite& s, const Affine2D& m) {
    // The last argument is world units per image pixel, 0.01 at 100 pixels a unit, since borders
    // are given in pixels.
    for (const NineSlice::Piece& p : NineSlice::Cut(s, LocalRect(s), 1.0f / s.pixelsPerUnit()))
        ctx.DrawSpritePart(s, p.src, p.dst, m, color);
}

void SpriteRenderer::DrawTiled(DrawContext& ctx, const Sprite& s, const Affine2D& m) {
    const RectF& r = s.rect();
    RectF local = LocalRect(s);
    Vector2 tile = s.size();
    if (tile.x <= 0 || tile.y <= 0) return;
    // The small allowance stops rounding error from adding an empty tile: 3.00001 tiles gives 3,
    // while 2.5 still gives 3 with the last one cut.
    int nx = static_cast<int>(std::ceil(local.width() / tile.x - 1e-4f));
    int ny = static_cast<int>(std::ceil(local.height() / tile.y - 1e-4f));
    // Widened to 64 bits before multiplying, so two large counts cannot overflow. Exactly 4096
    // tiles are still drawn.
    if (static_cast<int64_t>(nx) * ny > 4096) return;  // a size far beyond reason
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float x0 = local.xMin + i * tile.x, y0 = local.yMin + j * tile.y;
            float x1 = std::min(local.xMax, x0 + tile.x), y1 = std::min(local.yMax, y0 + tile.y);
            // Share of the tile that fits: 1 except in the last column or row. With 2.5 tiles
            // across, the third has fu = 0.5. Image y runs down, so the source keeps its yMax edge
            // to show the bottom part.
            float fu = (x1 - x0) / tile.x, fv = (y1 - y0) / tile.y;
            // A cut tile keeps its left and bottom part.
            RectF src{r.xMin, r.yMax - fv * r.height(), r.xMin + fu * r.width(), r.yMax};
            ctx.DrawSpritePart(s, src, {x0, y0, x1, y1}, m, color);
        }
}

STICKDUO_ENUM(SpriteDrawMode,
              {"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled});

// Data calls the field "sprite" though the member is spriteName; setting it loads nothing until
// sprite() is next called.
STICKDUO_COMPONENT(SpriteRenderer) {
    BindDrawableFields(type)        .Field("sprite", &SpriteRenderer::spriteName)
        .Field(FIELD(color))
        .Field(FIELD(flipX))
        .Field(FIELD(flipY))
        .Field(FIELD(drawMode))
        .Field(FIELD(size));
}

}  // namespace Engine
