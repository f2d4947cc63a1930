/*
 * Turns a list of positions into strip points with a width, colour and texture coordinate each,
 * and hands them to LineStrip. BuildPoints does the work and is run afresh by both WorldBounds and
 * Draw, so an edit to a public field shows at the next call with no dirty flag to set.
 */
#include "platform/render/LineRenderer.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/Affine2D.h"
#include "platform/render/RenderBindings.h"
#include "platform/render/SpriteLibrary.h"

namespace Engine {

void LineRenderer::positionCount(int count) {
    if (count < 0) count = 0;
    Vector3 fill = positions.empty() ? Vector3{} : positions.back();
    positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3{};
}

// Fewer than two positions give an empty result. Distances are measured after the transform, so a
// scaled object changes the Tile repeat count; z is dropped.
std::vector<LineStrip::Point> LineRenderer::BuildPoints() const {
    std::vector<LineStrip::Point> pts;
    if (positions.size() < 2) return pts;
    Affine2D m = useWorldSpace ? Affine2D::Identity() : Affine2D::Of(transform());
    std::vector<Vector2> world;
    world.reserve(positions.size() + 1);
    for (const Vector3& p : positions) world.push_back(m.Apply({p.x, p.y}));
    // The closing point is a real extra point at t = 1, so it has the end width and colour even
    // though it lies on the first.
    if (loop) world.push_back(world.front());
    std::vector<float> along(world.size(), 0.0f);
    for (size_t i = 1; i < world.size(); ++i) along[i] = along[i - 1] + Vector2::Distance(world[i - 1], world[i]);
    const float total = along.back();
    for (size_t i = 0; i < world.size(); ++i) {
        // Points (0,0), (3,0), (3,1) lie at lengths 0, 3, 4, so t is 0, 0.75, 1; widths 0.1 to 0.5
        // give 0.4 at the middle one. When the points coincide, total is 0 and t stays 0 instead
        // of dividing by it.
        float t = total > 0 ? along[i] / total : 0.0f;
        float u = textureMode == LineTextureMode::Stretch ? t : along[i];
        u = u * material.tiling.x + material.offset.x;
        float w = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
        Color c = Color::Lerp(startColor, endColor, t);
        pts.push_back({world[i], w, {c.r * material.color.r, c.g * material.color.g, c.b * material.color.b, c.a * material.color.a}, u});
    }
    return pts;
}

bool LineRenderer::WorldBounds(RectF& out) const {
    auto pts = BuildPoints();
    if (pts.empty()) return false;
    out = LineStrip::Bounds(pts);
    return true;
}

void LineRenderer::Draw(DrawContext& ctx) {
    LineStrip::Draw(ctx, material, BuildPoints(), mVertices, mIndices);
}

STICKDUO_ENUM(LineTextureMode, {"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile});

STICKDUO_COMPONENT(LineRenderer) {
    BindDrawableFields(type)        .Field(FIELD(positions))
        .Field(FIELD(useWorldSpace))
        .Field(FIELD(loop))
        .Field(FIELD(startWidth))
        .Field(FIELD(endWidth))
        .Field(FIELD(widthMultiplier))
        .Field(FIELD(startColor))
        .Field(FIELD(endColor))
        .Field(FIELD(material))
        .Field(FIELD(textureMode));
}

}  // namespace Engine
