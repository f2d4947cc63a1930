#pragma once
// Turns a polyline with a width and colour at each point into textured triangles:
// mitred joins (limited, so sharp turns do not spike), the texture's u running along
// the line and v across it. The texture repeats along u: the strip is cut where u
// crosses a whole number, so every piece samples inside one repeat (backends clamp).
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/RectF.h"
#include "platform/render/RenderBackend.h"

namespace Engine {

class DrawContext;
struct Material;

class LineStrip {
public:
    struct Point {
        Vector2 position;  // world units
        float width;       // world units
        Color color;
        float u;           // texture coordinate along the line (repeats every 1)
    };

    // Appends the triangles; `uvRect` is the part of the image the texture occupies (0..1).
    static void Build(const std::vector<Point>& points, const RectF& uvRect, std::vector<RenderVertex>& vertices,
                      std::vector<int>& indices);
    // The world rectangle the strip covers (points grown by half their width).
    static RectF Bounds(const std::vector<Point>& points);
    // Builds and draws the strip with the material's texture ("SoftLine" when it has
    // none); `vertices` and `indices` are the caller's reused buffers.
    static void Draw(DrawContext& ctx, const Material& material, const std::vector<Point>& points,
                     std::vector<RenderVertex>& vertices, std::vector<int>& indices);
};

}  // namespace Engine
