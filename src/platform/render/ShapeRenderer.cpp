#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/RenderBindings.h"
#include "platform/render/ShapeRasterizer.h"

namespace Engine {
namespace {

// Densities snap to a ladder of 2^(1/8) steps so a zooming camera re-rasterises rarely.
float SnapDensity(float ppu) {
    if (ppu <= 0) return 1.0f;
    // For example, 100 becomes 2^(53/8), about 98.7.
    return std::exp2(std::round(std::log2(ppu) * 8.0f) / 8.0f);
}

}  // namespace

RectF ShapeRenderer::LocalBounds() const {
    RectF r = RectF::Empty();
    for (const Vector2& p : points) r.Encapsulate(p);
    // Half the outline's width lies outside the points.
    return r.Expanded(outlineWidth * 0.5f);
}

bool ShapeRenderer::WorldBounds(RectF& out) const {
    if (points.size() < 2 || (!fill && outlineWidth <= 0)) return false;
    RectF l = LocalBounds();
    Affine2D m = Affine2D::Of(transform());
    out = m.ApplyBounds(l);
    return true;
}

void ShapeRenderer::Draw(DrawContext& ctx) {
    if (points.size() < 2) return;
    Affine2D m = Affine2D::Of(transform());
    float axis = std::max(m.xAxis.Magnitude(), m.yAxis.Magnitude());
    float scale = SnapDensity(ctx.pixelsPerUnit() * axis);
    const RectF bounds = LocalBounds();
    // Past the budget of pixels the density drops (to a power-of-two step, so the same
    // shape and zoom always give the same density) and the pictures are drawn scaled up.
    auto rasterPixels = [&](float at) {
        const float pad = 1.0f / at;
        return static_cast<double>(std::ceil((bounds.width() + 2 * pad) * at)) * std::ceil((bounds.height() + 2 * pad) * at);
    };
    while (scale > 1e-3f && rasterPixels(scale) > static_cast<double>(kMaxRasterPixels)) scale *= 0.5f;
    bool same = !mTiles.empty() && scale == mImageScale && points == mRasterPoints && closed == mRasterClosed &&
                fill == mRasterFill && fillColor == mRasterFillColor && outlineColor == mRasterOutlineColor &&
                outlineWidth == mRasterOutline;
    if (!same) {
        // One pixel of room on each side for the anti-aliased edge.
        const RectF l = bounds.Expanded(1.0f / scale);
        const int w = std::max(1, static_cast<int>(std::ceil(l.width() * scale)));
        const int h = std::max(1, static_cast<int>(std::ceil(l.height() * scale)));
        mTiles.clear();
        for (int ty = 0; ty < h; ty += kMaxTileSide) {
            for (int tx = 0; tx < w; tx += kMaxTileSide) {
                const int tw = std::min(kMaxTileSide, w - tx), th = std::min(kMaxTileSide, h - ty);
                auto img = std::make_shared<Image>(tw, th);
                // The whole shape in this tile's pixels: what lies outside it is cut by the
                // rasteriser, and neighbouring tiles get the same coverage at their seam.
                std::vector<Vector2> px;
                px.reserve(points.size());
                for (const Vector2& p : points)
                    px.push_back({(p.x - l.xMin) * scale - static_cast<float>(tx), (l.yMax - p.y) * scale - static_cast<float>(ty)});
                if (closed && fill && px.size() >= 3) {
                    VectorPath path;
                    path.AddPolygon(px);
                    ShapeRasterizer::Fill(*img, path, Paint::Solid(fillColor));
                }
                if (outlineWidth > 0)
                    ShapeRasterizer::Fill(*img, VectorPath::Stroke(px, outlineWidth * scale, closed), Paint::Solid(outlineColor));
                // Neighbours share the very same edge, so no pixel column opens between them.
                auto edgeX = [&](int at) { return l.xMin + static_cast<float>(at) / scale; };
                auto edgeY = [&](int at) { return l.yMax - static_cast<float>(at) / scale; };
                mTiles.push_back({img, {edgeX(tx), edgeY(ty + th), edgeX(tx + tw), edgeY(ty)}});
            }
        }
        mImageScale = scale;
        mRasterPoints = points;
        mRasterClosed = closed;
        mRasterFill = fill;
        mRasterFillColor = fillColor;
        mRasterOutlineColor = outlineColor;
        mRasterOutline = outlineWidth;
    }
    for (const Tile& t : mTiles) {
        const RectF& b = t.bounds;
        ctx.DrawImageWorld(t.image, {}, m.Apply({b.xMin, b.yMax}), m.Apply({b.xMax, b.yMax}), m.Apply({b.xMin, b.yMin}),
                           Color::White());
    }
}

STICKDUO_COMPONENT(ShapeRenderer) {
    BindDrawableFields(type)        .Field(FIELD(points))
        .Field(FIELD(closed))
        .Field(FIELD(fill))
        .Field(FIELD(fillColor))
        .Field(FIELD(outlineWidth))
        .Field(FIELD(outlineColor));
}

}  // namespace Engine
