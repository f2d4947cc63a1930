/*
 * Builds filled polygons from shapes and from stroked lines. Shapes append their contours
 * directly, with curves flattened by AppendArc at a step that ArcSegments picks from the radius.
 * Stroke composes a band from one quad per segment and a disc at the joins, and AddPositive gives
 * all those pieces the same winding. StrokeOutline runs Stroke over each contour of an existing
 * path.
 */
#include "platform/render/VectorPath.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace Engine {
namespace {

// Segments so that a flattened arc strays less than a tenth of a pixel from the curve.
int ArcSegments(float radius, float sweep) {
    if (radius <= 0.1f) return 4;
    // A chord spanning an angle s sags r * (1 - cos(s / 2)) from its arc; solving for a sag of 0.1
    // gives this step. For r = 10 it is about 0.283 rad, so a full circle takes 23 segments. The
    // lower bound on the step in the next line avoids dividing by zero when a huge radius rounds
    // the cosine to 1.
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.1f / radius));
    int n = static_cast<int>(std::ceil(std::fabs(sweep) / std::max(step, 1e-3f)));
    return std::clamp(n, 4, 512);
}

// Shoelace sum, with the modulo closing the last edge. It is positive for the corner order AddRect
// uses.
float SignedArea(const std::vector<Vector2>& c) {
    float a = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const Vector2& p = c[i];
        const Vector2& q = c[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Every piece of a stroke is wound the same way so that overlaps join instead of cancel.
void AddPositive(VectorPath& path, std::vector<Vector2> c) {
    if (c.size() < 3) return;
    if (SignedArea(c) < 0) std::reverse(c.begin(), c.end());
    path.AddPolygon(c);
}

// The polygon is pushed out a little so that its area is the ellipse's (an inscribed
// polygon would be smaller, and its coverage short, by about a chord's sag all round).
std::vector<Vector2> EllipseContour(Vector2 center, float rx, float ry) {
    int n = ArcSegments(std::max(rx, ry), Mathf::TwoPi);
    // An n-gon of radius r has the area n / 2 * r² * sin(2π / n); k scales it up to πr². With n =
    // 23, k is about 1.006.
    float k = std::sqrt(Mathf::TwoPi / (static_cast<float>(n) * std::sin(Mathf::TwoPi / static_cast<float>(n))));
    std::vector<Vector2> c;
    VectorPath::AppendArc(c, center, rx * k, ry * k, 0.0f, Mathf::TwoPi);
    c.pop_back();  // the closing point repeats the first
    return c;
}

}  // namespace

RectF VectorPath::Bounds() const {
    RectF r = RectF::Empty();
    for (auto& c : mContours)
        for (auto& p : c) r.Encapsulate(p);
    return r;
}

void VectorPath::AddPolygon(const std::vector<Vector2>& points) {
    // Fewer than three points enclose no area and are dropped without an error.
    if (points.size() >= 3) mContours.push_back(points);
}

void VectorPath::AddRect(float x, float y, float w, float h) {
    if (w <= 0 || h <= 0) return;
    mContours.push_back({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void VectorPath::AppendArc(std::vector<Vector2>& out, Vector2 c, float rx, float ry, float a0, float a1) {
    int n = ArcSegments(std::max(rx, ry), a1 - a0);
    // Both end points are included, so n segments give n + 1 points.
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
}

void VectorPath::AddRoundedRect(float x, float y, float w, float h, float radius) {
    if (w <= 0 || h <= 0) return;
    // A 100 x 20 rectangle asked for radius 50 gets 10, which turns its short sides into half
    // circles.
    float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    if (r < 0.01f) {
        AddRect(x, y, w, h);
        return;
    }
    Contour c;
    // The quarter arcs run top right, bottom right, bottom left, top left (y down), the same
    // winding as AddRect. The straight sides need no points of their own: they are the edges from
    // one arc's end to the next one's start.
    AppendArc(c, {x + w - r, y + r}, r, r, -Mathf::Pi * 0.5f, 0.0f);
    AppendArc(c, {x + w - r, y + h - r}, r, r, 0.0f, Mathf::Pi * 0.5f);
    AppendArc(c, {x + r, y + h - r}, r, r, Mathf::Pi * 0.5f, Mathf::Pi);
    AppendArc(c, {x + r, y + r}, r, r, Mathf::Pi, Mathf::Pi * 1.5f);
    mContours.push_back(std::move(c));
}

void VectorPath::AddEllipse(Vector2 center, float rx, float ry) {
    if (rx <= 0 || ry <= 0) return;
    mContours.push_back(EllipseContour(center, rx, ry));
}

void VectorPath::Append(const VectorPath& other) {
    mContours.insert(mContours.end(), other.mContours.begin(), other.mContours.end());
}

VectorPath VectorPath::Stroke(const std::vector<Vector2>& input, float width, bool closed, LineCap cap) {
    VectorPath out;
    if (width <= 0) return out;
    std::vector<Vector2> pts;
    // Skips points within 0.0001 of the last one kept (the limit is squared), since a segment that
    // short gives no usable direction for its normal.
    for (const Vector2& p : input)
        if (pts.empty() || (p - pts.back()).SqrMagnitude() > 1e-8f) pts.push_back(p);
    // The closing segment comes from the modulo below, so a repeated first point would add one of
    // no length.
    if (closed && pts.size() > 2 && (pts.front() - pts.back()).SqrMagnitude() < 1e-8f) pts.pop_back();
    const float h = width * 0.5f;
    // A lone point becomes a dot in the shape of the cap, and a butt cap leaves nothing.
    if (pts.size() == 1) {
        if (cap == LineCap::Round) out.AddCircle(pts[0], h);
        else if (cap == LineCap::Square) out.AddRect(pts[0].x - h, pts[0].y - h, width, width);
        return out;
    }
    size_t n = pts.size();
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % n];
        Vector2 d = (b - a).Normalized();
        // Half the width, at right angles to the segment. From (0, 0) to (10, 0) with width 4 it
        // is (0, 2); the quad's signed area is then -40, so AddPositive reverses it.
        Vector2 nrm{-d.y * h, d.x * h};
        bool first = !closed && i == 0, last = !closed && i == segments - 1;
        if (cap == LineCap::Square) {
            // Only the two free ends of an open line are lengthened, each by half the width.
            if (first) a -= d * h;
            if (last) b += d * h;
        }
        AddPositive(out, {a + nrm, b + nrm, b - nrm, a - nrm});
    }
    // Round joins at the bends (and round caps at open ends).
    for (size_t i = 0; i < n; ++i) {
        bool end = !closed && (i == 0 || i == n - 1);
        if (end && cap != LineCap::Round) continue;
        // The disc fills the wedge that two quads leave open on the outside of a bend. Bends get
        // it whatever the cap, while a butt or square end must not be rounded.
        AddPositive(out, EllipseContour(pts[i], h, h));
    }
    return out;
}

// The band is centred on the edge, so a width of 4 covers 2 pixels inside the shape and 2 outside.
VectorPath VectorPath::StrokeOutline(const VectorPath& shape, float width) {
    VectorPath out;
    for (auto& c : shape.contours()) out.Append(Stroke(c, width, true));
    return out;
}

}  // namespace Engine
