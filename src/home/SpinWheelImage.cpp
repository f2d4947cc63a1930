/*
 * Draws the wheel disc in one of two ways, chosen at each draw by comparing the transform's
 * rotation with the angle remembered from the draw before. An unchanged angle goes to the base
 * image; a changed one builds triangles, slices first and dividers after them, and sends them in a
 * single call. The vertex and index buffers are members, so their memory is reused from draw to
 * draw.
 */
#include "home/SpinWheelImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "platform/ui/UIDrawContext.h"

namespace {

Engine::Color SpinWheelTinted(Engine::Color c, Engine::Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

}  // namespace

void SpinWheelImage::DrawGraphic(Engine::UIDrawContext& ctx, const Engine::RectF& rect, const Engine::Affine2D& m) {
    const float angle = transform().rotation();
    // The first draw has no earlier angle to compare with, so it counts as standing still.
    const bool turning = mHasAngle && std::fabs(angle - mLastAngle) > 1e-4f;
    mHasAngle = true;
    mLastAngle = angle;
    mDrewGeometry = false;
    const Engine::Color tint = DrawColor(ctx.alpha);
    const size_t n = sliceColors.size();
    // These cases keep the picture even in motion: fewer than two slices have no boundary between
    // them, and a fully transparent disc needs no triangles.
    if (!turning || n < 2 || tint.a <= 0.0f) {
        UIImage::DrawGraphic(ctx, rect, m);
        return;
    }
    const float cx = (rect.xMin + rect.xMax) * 0.5f, cy = (rect.yMin + rect.yMax) * 0.5f;
    const float rx = rect.width() * 0.5f, ry = rect.height() * 0.5f;
    const int steps = std::max(1, segmentsPerSlice);
    const float slice = 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
    const float inner = std::clamp(bandInner, 0.0f, 1.0f);
    mVertices.clear();
    mIndices.clear();
    // A point at `radius` (fraction) and `a` radians counter-clockwise from the top.
    auto vertex = [&](float radius, float a, Engine::Color color) {
        Engine::RenderVertex v;
        // With y up, a = 0 is the top and a = pi/2 the left side, so growing angles run
        // counter-clockwise. Separate rx and ry make the disc an ellipse in a rect that is not
        // square.
        v.position = {cx - std::sin(a) * radius * rx, cy + std::cos(a) * radius * ry};
        v.color = color;
        mVertices.push_back(v);
        return static_cast<int>(mVertices.size()) - 1;
    };
    for (size_t i = 0; i < n; ++i) {
        const Engine::Color face = SpinWheelTinted(sliceColors[i], tint);
        // bandColors may be shorter than sliceColors; a slice without an entry keeps its own
        // colour out to the edge.
        const Engine::Color band = SpinWheelTinted(i < bandColors.size() ? bandColors[i] : sliceColors[i], tint);
        // Half a slice back, so that slice 0 straddles the top: with 8 slices it spans -22.5 to
        // 22.5 degrees.
        const float a0 = (static_cast<float>(i) - 0.5f) * slice;
        const int centre = vertex(0.0f, 0.0f, face);
        for (int k = 0; k < steps; ++k) {
            const float s0 = a0 + slice * static_cast<float>(k) / static_cast<float>(steps);
            const float s1 = a0 + slice * static_cast<float>(k + 1) / static_cast<float>(steps);
            const int f0 = vertex(inner, s0, face), f1 = vertex(inner, s1, face);
            mIndices.insert(mIndices.end(), {centre, f0, f1});
            // Same positions as f0 and f1, but the colour belongs to the vertex: shared points
            // would blend the face into the band.
            const int b0 = vertex(inner, s0, band), b1 = vertex(inner, s1, band);
            const int o0 = vertex(1.0f, s0, band), o1 = vertex(1.0f, s1, band);
            mIndices.insert(mIndices.end(), {b0, o0, o1, b0, o1, b1});
        }
    }
    // The dividers: thin quads from the centre to the edge along each slice boundary.
    const Engine::Color line = SpinWheelTinted(dividerColor, tint);
    // A width of 0 or less makes half 0, and the loop below then adds no dividers.
    const float half = std::max(0.0f, dividerWidth) * 0.5f;
    for (size_t i = 0; i < n && half > 0.0f; ++i) {
        const float a = (static_cast<float>(i) + 0.5f) * slice;
        const float nx = std::cos(a) * half, ny = std::sin(a) * half;  // across the divider, in radius fractions
        const float dx = -std::sin(a), dy = std::cos(a);
        auto at = [&](float along, float side) {
            Engine::RenderVertex v;
            v.position = {cx + (dx * along + nx * side) * rx, cy + (dy * along + ny * side) * ry};
            v.color = line;
            mVertices.push_back(v);
            return static_cast<int>(mVertices.size()) - 1;
        };
        const int p0 = at(0.0f, -1.0f), p1 = at(0.0f, 1.0f), p2 = at(1.0f, 1.0f), p3 = at(1.0f, -1.0f);
        mIndices.insert(mIndices.end(), {p0, p1, p2, p0, p2, p3});
    }
    ctx.DrawTriangles(nullptr, mVertices, mIndices, m);
    mDrewGeometry = true;
}

STICKDUO_COMPONENT(SpinWheelImage, "Image") {
    type.Field(FIELD(sliceColors))
        .Field(FIELD(bandColors))
        .Field(FIELD(dividerColor))
        .Field(FIELD(bandInner))
        .Field(FIELD(dividerWidth))
        .Field(FIELD(segmentsPerSlice));
}
