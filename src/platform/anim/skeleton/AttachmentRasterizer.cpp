/*
 * Turns a list of vector shapes into a fill sprite and, when asked for, a second sprite holding
 * their grown silhouettes for an outline. Bounds measures the shapes in attachment units first,
 * and that rectangle fixes the pixel scale, canvas size and pivot. Each shape then becomes a path
 * in pixels, an area from Region or a stroked band from Band, which ShapeRasterizer paints into an
 * Image. Bounds and the drawing code must agree on how far strokes and outlines reach, or edges
 * would be cut off at the canvas border.
 */
#include "platform/anim/skeleton/AttachmentRasterizer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Mathf.h"
#include "platform/render/Image.h"
#include "platform/render/ShapeRasterizer.h"
#include "platform/render/VectorPath.h"

namespace Engine {
namespace {

// Transparent pixels kept round the shapes, so bilinear sampling fades the edges.
constexpr int kPadding = 2;
// The largest side of an attachment's canvas; a bigger one is rasterised coarser.
constexpr float kMaxSide = 2048.0f;

// Attachment space (units, y up) to canvas pixels (y down).
struct PixelCanvas {
    // Left and top edge of the bounds in units, and the final scale after any reduction. With minX
    // -1, maxY 2 and ppu 100, the point (0, 0) lands on pixel (102, 202), padding included.
    float minX, maxY, ppu;
    Vector2 Px(Vector2 p) const { return {(p.x - minX) * ppu + kPadding, (maxY - p.y) * ppu + kPadding}; }
};

// Gradient geometry has to move with the shapes: points go through Px, while a radius is a length
// and is only scaled, without the padding offset.
Paint ToCanvas(const Paint& p, const PixelCanvas& c) {
    switch (p.kind) {
        case Paint::Kind::Solid: return p;
        case Paint::Kind::Linear: return Paint::Linear(c.Px(p.from), c.Px(p.to), p.stops);
        case Paint::Kind::Radial: return Paint::Radial(c.Px(p.from), p.radius * c.ppu, p.stops);
    }
    return p;
}

// Contours joined in one fill must wind the same way to add up (VectorPath::Stroke
// winds its pieces this way).
std::vector<Vector2> Positive(std::vector<Vector2> c) {
    // Shoelace sum, twice the signed area; only its sign matters, so it is not halved. (0,0),
    // (1,0), (1,1) gives +1 and keeps its order.
    float a = 0.0f;
    for (size_t i = 0, n = c.size(); i < n; ++i) a += c[i].x * c[(i + 1) % n].y - c[(i + 1) % n].x * c[i].y;
    if (a < 0.0f) std::reverse(c.begin(), c.end());
    return c;
}

// A rotated ellipse as one contour, in pixels.
std::vector<Vector2> EllipsePoints(Vector2 centre, float rx, float ry, float rotationDegrees) {
    std::vector<Vector2> pts;
    // Built round the origin so that the rotation below turns it about its own centre before it is
    // moved into place.
    VectorPath::AppendArc(pts, {0, 0}, rx, ry, 0.0f, Mathf::TwoPi);
    // A full turn ends where it began, so the repeated point is dropped.
    pts.pop_back();
    // Counter-clockwise on screen is clockwise in pixel rows (y down).
    float a = -rotationDegrees * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
    for (auto& p : pts) p = {centre.x + p.x * cs - p.y * sn, centre.y + p.x * sn + p.y * cs};
    return Positive(std::move(pts));
}

// A capsule as one convex contour (so an edge line along it has no inner seams).
std::vector<Vector2> CapsulePoints(Vector2 a, Vector2 b, float r) {
    std::vector<Vector2> pts;
    Vector2 d = b - a;
    // Coinciding ends have no direction; angle 0 then makes the two half circles meet as a full
    // circle.
    float theta = d.SqrMagnitude() > 1e-8f ? std::atan2(d.y, d.x) : 0.0f;
    // Half circle round b facing away from a, then the opposite half round a; the straight sides
    // are the joins between them. For a (0,0), b (10,0), r 2 the contour runs (10,-2), (12,0),
    // (10,2), (0,2), (-2,0), (0,-2).
    VectorPath::AppendArc(pts, b, r, r, theta - Mathf::Pi * 0.5f, theta + Mathf::Pi * 0.5f);
    VectorPath::AppendArc(pts, a, r, r, theta + Mathf::Pi * 0.5f, theta + Mathf::Pi * 1.5f);
    return Positive(std::move(pts));
}

// The area a closed shape covers, grown by `grow` pixels all round (for outlines).
VectorPath Region(const AttachmentShape& s, const PixelCanvas& c, float grow) {
    VectorPath path;
    const float ppu = c.ppu;
    switch (s.kind) {
        case AttachmentShape::Kind::Circle:
            path.AddCircle(c.Px(s.points[0]), s.radius * ppu + grow);
            break;
        case AttachmentShape::Kind::Ellipse:
            if (s.rotation == 0.0f) path.AddEllipse(c.Px(s.points[0]), s.radii.x * ppu + grow, s.radii.y * ppu + grow);
            else path.AddPolygon(EllipsePoints(c.Px(s.points[0]), s.radii.x * ppu + grow, s.radii.y * ppu + grow, s.rotation));
            break;
        case AttachmentShape::Kind::Capsule:
            path.AddPolygon(CapsulePoints(c.Px(s.points[0]), c.Px(s.points[1]), s.width * 0.5f * ppu + grow));
            break;
        case AttachmentShape::Kind::Polygon: {
            std::vector<Vector2> pts;
            for (auto& p : s.points) pts.push_back(c.Px(p));
            pts = Positive(std::move(pts));
            path.AddPolygon(pts);
            // A stroke centred on the edge reaches half its width outwards, hence 2 * grow. Its
            // inner half overlaps the polygon, which is why the points were wound positively
            // first.
            if (grow > 0.0f) path.Append(VectorPath::Stroke(pts, 2.0f * grow, true, LineCap::Round));
            break;
        }
        case AttachmentShape::Kind::RoundedRect: {
            // points[0] is the corner with the smaller x and y, points[1] the opposite one, so the
            // top left in pixels mixes the two.
            Vector2 tl = c.Px({s.points[0].x, s.points[1].y});
            float w = (s.points[1].x - s.points[0].x) * ppu, h = (s.points[1].y - s.points[0].y) * ppu;
            path.AddRoundedRect(tl.x - grow, tl.y - grow, w + 2.0f * grow, h + 2.0f * grow, s.radius * ppu + grow);
            break;
        }
        // The area lies between the curve and the straight line joining its ends, and the growing
        // stroke is closed so that it follows that line too.
        case AttachmentShape::Kind::Arc: {
            std::vector<Vector2> pts;
            VectorPath::AppendArc(pts, c.Px(s.points[0]), s.radii.x * ppu, s.radii.y * ppu,
                                  -s.startAngle * Mathf::Deg2Rad, -s.endAngle * Mathf::Deg2Rad);
            pts = Positive(std::move(pts));
            path.AddPolygon(pts);
            if (grow > 0.0f) path.Append(VectorPath::Stroke(pts, 2.0f * grow, true, LineCap::Round));
            break;
        }
        // A line encloses nothing, so its path stays empty; Band draws it instead.
        case AttachmentShape::Kind::Line: break;
    }
    return path;
}

// The band of a line or an arc, `extra` pixels wider on each side.
VectorPath Band(const AttachmentShape& s, const PixelCanvas& c, float extra) {
    std::vector<Vector2> pts;
    bool closed = false;
    if (s.kind == AttachmentShape::Kind::Line) {
        for (auto& p : s.points) pts.push_back(c.Px(p));
        closed = s.closed;
    } else {
        // Angles count counter-clockwise with y up: negate them for pixel rows.
        VectorPath::AppendArc(pts, c.Px(s.points[0]), s.radii.x * c.ppu, s.radii.y * c.ppu,
                              -s.startAngle * Mathf::Deg2Rad, -s.endAngle * Mathf::Deg2Rad);
    }
    // Both sides widen, so a 10 pixel line with extra 3 becomes 16 pixels wide.
    return VectorPath::Stroke(pts, s.width * c.ppu + 2.0f * extra, closed, s.cap);
}

void Include(RectF& r, Vector2 p, float margin) {
    r.Encapsulate(Vector2{p.x - margin, p.y - margin});
    r.Encapsulate(Vector2{p.x + margin, p.y + margin});
}

}  // namespace

RectF AttachmentRasterizer::Bounds(const std::vector<AttachmentShape>& shapes, float outlineWidth) {
    RectF r = RectF::Empty();
    for (const auto& s : shapes) {
        // A stroke is centred on the edge, so half of it lies outside, and the outline goes beyond
        // that.
        float m = outlineWidth + (s.hasStroke ? s.strokeWidth * 0.5f : 0.0f);
        switch (s.kind) {
            case AttachmentShape::Kind::Circle: Include(r, s.points[0], s.radius + m); break;
            case AttachmentShape::Kind::Ellipse: {
                float a = s.rotation * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
                // Half extents of the turned ellipse's upright box: radii 3 and 1 at 90 degrees
                // give hx 1 and hy 3.
                float hx = std::hypot(s.radii.x * cs, s.radii.y * sn), hy = std::hypot(s.radii.x * sn, s.radii.y * cs);
                r.Encapsulate(Vector2{s.points[0].x - hx - m, s.points[0].y - hy - m});
                r.Encapsulate(Vector2{s.points[0].x + hx + m, s.points[0].y + hy + m});
                break;
            }
            case AttachmentShape::Kind::Capsule:
            case AttachmentShape::Kind::Line:
                // A stroke-only shape reaches half its width plus the outline; otherwise the
                // bracket adds the half stroke as well, making width / 2 + m.
                for (auto& p : s.points) Include(r, p, s.width * 0.5f + outlineWidth + (s.IsStrokeOnly() ? 0.0f : m - outlineWidth));
                break;
            case AttachmentShape::Kind::Polygon:
            case AttachmentShape::Kind::RoundedRect:
                for (auto& p : s.points) Include(r, p, m);
                break;
            // Takes the box of the whole ellipse whatever the angles are, so a short arc gets a
            // roomier canvas than it needs.
            case AttachmentShape::Kind::Arc: {
                float edge = s.IsStrokeOnly() ? s.width * 0.5f + outlineWidth : m;
                float mx = s.radii.x + edge, my = s.radii.y + edge;
                r.Encapsulate(Vector2{s.points[0].x - mx, s.points[0].y - my});
                r.Encapsulate(Vector2{s.points[0].x + mx, s.points[0].y + my});
                break;
            }
        }
    }
    // Without shapes the rectangle collapses to zero, and Rasterize still gets a 4 by 4 canvas
    // from the padding, so its pivot division has no zero divisor.
    if (r.IsEmpty()) r = {0, 0, 0, 0};
    return r;
}

AttachmentRasterizer::Result AttachmentRasterizer::Rasterize(const std::string& name, const std::vector<AttachmentShape>& shapes,
                                                             float outlineWidth, Color outlineColor, float pixelsPerUnit) {
    RectF b = Bounds(shapes, outlineWidth);
    float ppu = pixelsPerUnit;
    float side = std::max(b.width(), b.height()) * ppu;
    // A side of 4096 pixels halves ppu. Both axes shrink alike, and the sprites receive the
    // reduced value, so their size in units stays the same. Padding is added on top of the limit.
    if (side > kMaxSide) ppu *= kMaxSide / side;
    int w = static_cast<int>(std::ceil(b.width() * ppu)) + 2 * kPadding;
    int h = static_cast<int>(std::ceil(b.height() * ppu)) + 2 * kPadding;
    PixelCanvas canvas{b.xMin, b.yMax, ppu};
    Vector2 origin = canvas.Px({0, 0});
    // The attachment's origin as a fraction of the canvas, measured from the bottom. Bounds of x
    // -1 to 1 and y 0 to 2 at ppu 100 give a 204 pixel square and a pivot of (0.5, 2/204). It may
    // fall outside 0 to 1 when the shapes lie away from the origin.
    Vector2 pivot{origin.x / static_cast<float>(w), (static_cast<float>(h) - origin.y) / static_cast<float>(h)};

    auto fill = std::make_shared<Image>(w, h);
    for (const auto& s : shapes) {
        if (s.IsStrokeOnly()) {
            ShapeRasterizer::Fill(*fill, Band(s, canvas, 0.0f), ToCanvas(s.stroke, canvas), s.opacity);
            continue;
        }
        VectorPath region = Region(s, canvas, 0.0f);
        if (s.hasFill) ShapeRasterizer::Fill(*fill, region, ToCanvas(s.fill, canvas), s.opacity);
        // Painted after the fill, so the stroke's inner half covers the fill's edge.
        if (s.hasStroke)
            ShapeRasterizer::Fill(*fill, VectorPath::StrokeOutline(region, s.strokeWidth * ppu), ToCanvas(s.stroke, canvas),
                                  s.opacity);
    }
    Result out;
    out.fill = std::make_shared<Sprite>(name, fill, ppu, pivot);
    if (outlineWidth > 0.0f) {
        // Same size, scale and pivot as the fill image, so the two sprites line up when drawn at
        // one position.
        auto outline = std::make_shared<Image>(w, h);
        Paint paint = Paint::Solid(outlineColor);
        for (const auto& s : shapes) {
            // Starts from the stroke's outer edge: outline 0.02 and stroke 0.04 at ppu 100 grow
            // the area by 4 pixels. The result is a solid silhouette, not a ring.
            float grow = (outlineWidth + (s.hasStroke && !s.IsStrokeOnly() ? s.strokeWidth * 0.5f : 0.0f)) * ppu;
            VectorPath grown = s.IsStrokeOnly() ? Band(s, canvas, outlineWidth * ppu) : Region(s, canvas, grow);
            ShapeRasterizer::Fill(*outline, grown, paint);
        }
        out.outline = std::make_shared<Sprite>(name + "#outline", outline, ppu, pivot);
    }
    return out;
}

}  // namespace Engine
