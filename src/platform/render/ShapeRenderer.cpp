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
    return std::exp2(std::round(std::log2(ppu) * 8.0f) / 8.0f);
}

}  // namespace

RectF ShapeRenderer::LocalBounds() const {
    RectF r = RectF::Empty();
    for (const Vector2& p : points) r.Encapsulate(p);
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
    bool same = mImage && scale == mImageScale && points == mRasterPoints && closed == mRasterClosed && fill == mRasterFill &&
                fillColor == mRasterFillColor && outlineColor == mRasterOutlineColor && outlineWidth == mRasterOutline;
    if (!same) {
        RectF l = LocalBounds();
        // One pixel of room on each side for the anti-aliased edge.
        const float pad = 1.0f / scale;
        l = l.Expanded(pad);
        int w = std::clamp(static_cast<int>(std::ceil(l.width() * scale)), 1, 4096);
        int h = std::clamp(static_cast<int>(std::ceil(l.height() * scale)), 1, 4096);
        auto img = std::make_shared<Image>(w, h);
        std::vector<Vector2> px;
        px.reserve(points.size());
        for (const Vector2& p : points) px.push_back({(p.x - l.xMin) * scale, (l.yMax - p.y) * scale});
        if (closed && fill && px.size() >= 3) {
            VectorPath path;
            path.AddPolygon(px);
            ShapeRasterizer::Fill(*img, path, Paint::Solid(fillColor));
        }
        if (outlineWidth > 0) ShapeRasterizer::Fill(*img, VectorPath::Stroke(px, outlineWidth * scale, closed), Paint::Solid(outlineColor));
        mImage = img;
        mImageScale = scale;
        mImageBounds = {l.xMin, l.yMax - h / scale, l.xMin + w / scale, l.yMax};
        mRasterPoints = points;
        mRasterClosed = closed;
        mRasterFill = fill;
        mRasterFillColor = fillColor;
        mRasterOutlineColor = outlineColor;
        mRasterOutline = outlineWidth;
    }
    const RectF& b = mImageBounds;
    ctx.DrawImageWorld(mImage, {}, m.Apply({b.xMin, b.yMax}), m.Apply({b.xMax, b.yMax}), m.Apply({b.xMin, b.yMin}), Color::White());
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
