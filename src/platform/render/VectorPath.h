#pragma once
// Closed outlines to fill, in canvas pixels (x to the right, y down). Curves are
// flattened into short straight edges as they are added, so a path is only polygons.
// Overlapping outlines of the same winding add up (a union); an outline wound the
// other way inside another cuts a hole.
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/render/RectF.h"

namespace Engine {

enum class LineCap { Butt, Round, Square };

class VectorPath {
public:
    using Contour = std::vector<Vector2>;

    const std::vector<Contour>& contours() const { return mContours; }
    bool empty() const { return mContours.empty(); }
    RectF Bounds() const;

    // Any polygon, as given (its winding decides union or hole).
    void AddPolygon(const std::vector<Vector2>& points);
    void AddRect(float x, float y, float w, float h);
    // Corner radius clamped to half the shorter side.
    void AddRoundedRect(float x, float y, float w, float h, float radius);
    void AddEllipse(Vector2 center, float rx, float ry);
    void AddCircle(Vector2 center, float r) { AddEllipse(center, r, r); }
    void Append(const VectorPath& other);

    // The band of `width` pixels centred on a polyline (closed: the last point joins
    // the first), with round joins so bends have no gaps; `cap` shapes open ends.
    static VectorPath Stroke(const std::vector<Vector2>& points, float width, bool closed, LineCap cap = LineCap::Round);
    // The outline of a filled path's contours, as Stroke(contour, width, closed).
    static VectorPath StrokeOutline(const VectorPath& shape, float width);

    // Points of an elliptic arc, angles in radians measured with y down (0 = +x).
    static void AppendArc(std::vector<Vector2>& out, Vector2 center, float rx, float ry, float a0, float a1);

private:
    std::vector<Contour> mContours;
};

}  // namespace Engine
