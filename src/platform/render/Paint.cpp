/*
 * Builds solid and gradient paints and works out their colour at a point. At reduces the point to
 * a position t along the gradient and blends the stops on either side, which relies on the sorting
 * done in Linear.
 */
#include "platform/render/Paint.h"

#include <algorithm>

namespace Engine {

Paint Paint::Solid(Color c) {
    Paint p;
    p.color = c;
    return p;
}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Linear;
    p.from = from;
    p.to = to;
    // Stable sorting keeps stops at equal positions in the order given, so a hard colour edge does
    // not flip.
    std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& a, const GradientStop& b) { return a.position < b.position; });
    p.stops = std::move(stops);
    if (!p.stops.empty()) p.color = p.stops.front().color;
    return p;
}

Paint Paint::Radial(Vector2 center, float radius, std::vector<GradientStop> stops) {
    Paint p = Linear(center, center, std::move(stops));
    p.kind = Kind::Radial;
    p.radius = radius;
    return p;
}

Color Paint::At(Vector2 p) const {
    if (kind == Kind::Solid || stops.empty()) return color;
    float t = 0.0f;
    if (kind == Kind::Linear) {
        Vector2 d = to - from;
        float len2 = d.SqrMagnitude();
        // Projects the point onto the line: from (0, 0) to (10, 0), the point (2.5, 7) gives t =
        // 0.25. Coinciding ends give 0.
        t = len2 > 1e-12f ? Vector2::Dot(p - from, d) / len2 : 0.0f;
    } else {
        t = radius > 1e-6f ? Vector2::Distance(p, from) / radius : 0.0f;
    }
    if (t <= stops.front().position) return stops.front().color;
    if (t >= stops.back().position) return stops.back().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        // With red and then blue both at 0.5, t = 0.5 ends on red, and anything above blends
        // onwards from blue.
        if (t <= stops[i].position) {
            const GradientStop& a = stops[i - 1];
            const GradientStop& b = stops[i];
            float span = b.position - a.position;
            return Color::Lerp(a.color, b.color, span > 1e-6f ? (t - a.position) / span : 1.0f);
        }
    }
    return stops.back().color;
}

}  // namespace Engine
