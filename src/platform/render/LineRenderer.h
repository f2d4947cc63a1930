#pragma once
// A polyline drawn as a band: width from startWidth at the first point to endWidth at
// the last (by length along the line), colour likewise, textured by `material`
// (default: a soft-edged line). The texture runs along the line: Stretch fits it once
// over the whole length, Tile repeats it every world unit; material.tiling.x scales
// that and material.offset.x (textureOffset) slides it, which is how a beam or a rope
// animates. Points are world positions, or local to the object when useWorldSpace is
// false.
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/render/Drawable.h"
#include "platform/render/LineStrip.h"
#include "platform/render/Material.h"

namespace Engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Drawable {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    Material material;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with copies of the last point (or the origin), or cuts the end.
    void positionCount(int count);
    // Out-of-range indices are ignored (and read as the origin).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    Vector2 textureOffset() const { return material.offset; }
    void textureOffset(Vector2 offset) { material.offset = offset; }

    bool WorldBounds(RectF& out) const override;
    void Draw(DrawContext& ctx) override;

    // The strip as drawn (world units), for tests and tools.
    std::vector<LineStrip::Point> BuildPoints() const;

private:
    std::vector<RenderVertex> mVertices;
    std::vector<int> mIndices;
};

}  // namespace Engine
