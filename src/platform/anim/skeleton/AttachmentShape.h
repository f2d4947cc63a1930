#pragma once
// One vector shape of a skeleton attachment, in the attachment's own space: world
// units of the rig, y up, the origin where the attachment sits on its bone.
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/render/Paint.h"
#include "platform/render/VectorPath.h"

namespace Engine {

struct AttachmentShape {
    enum class Kind {
        Circle,       // points[0] centre, radius
        Ellipse,      // points[0] centre, radii, rotation (degrees)
        Capsule,      // points[0] to points[1], width: a limb with round ends
        Polygon,      // points
        RoundedRect,  // points[0] bottom-left, points[1] top-right, radius of the corners
        Line,         // points, width, cap, closed: a stroke only
        Arc,          // points[0] centre, radii, from startAngle to endAngle (degrees): with a fill the
                      // piece closed by the chord, else a stroke of `width`
    };

    Kind kind = Kind::Circle;
    std::vector<Vector2> points;
    Vector2 radii;             // ellipse and arc
    float radius = 0.0f;       // circle; corner of a rounded rectangle
    float rotation = 0.0f;     // ellipse, degrees counter-clockwise
    float width = 0.0f;        // capsule thickness; stroke of a line or an arc
    float startAngle = 0.0f;   // arc, degrees counter-clockwise from +x
    float endAngle = 0.0f;
    bool closed = false;       // line
    LineCap cap = LineCap::Round;

    bool hasFill = false;
    Paint fill;                // gradient coordinates in the attachment's space
    bool hasStroke = false;    // an edge line along the shape (centred on it)
    Paint stroke;
    float strokeWidth = 0.0f;
    float opacity = 1.0f;

    // A line and an arc without a fill are strokes: they paint their band with `stroke`.
    bool IsStrokeOnly() const { return kind == Kind::Line || (kind == Kind::Arc && !hasFill); }
};

}  // namespace Engine
