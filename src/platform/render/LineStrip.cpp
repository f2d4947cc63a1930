/*
 * Turns a line's points into textured quads. Build first finds one side offset per point, shared
 * by the two segments that meet there so their edges join without a gap, and then cuts each
 * segment where u passes a whole number. Draw resolves the texture, scales its pixel rectangle to
 * 0..1 for Build and submits the triangles. Bounds works from the points alone, so it must allow
 * for the longest offset Build can make.
 */
#include "platform/render/LineStrip.h"

#include "platform/render/DrawContext.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RectF LineStrip::Bounds(const std::vector<Point>& points) {
    RectF r = RectF::Empty();
    for (const Point& p : points) {
        float h = p.width * 0.5f * 2.0f;  // mitres reach up to twice the half width
        r.Encapsulate(RectF{p.position.x - h, p.position.y - h, p.position.x + h, p.position.y + h});
    }
    return r;
}

void LineStrip::Build(const std::vector<Point>& pts, const RectF& uvRect, std::vector<RenderVertex>& out,
                      std::vector<int>& idx) {
    const size_t n = pts.size();
    // The normals below read points 0 and 1, so shorter input has to leave here.
    if (n < 2) return;
    // Offsets of each point's two sides.
    std::vector<Vector2> side(n);
    auto normalOf = [&](size_t a, size_t b) {
        Vector2 d = (pts[b].position - pts[a].position).Normalized();
        return Vector2{-d.y, d.x};
    };
    for (size_t i = 0; i < n; ++i) {
        Vector2 nrm;
        if (i == 0) nrm = normalOf(0, 1);
        else if (i == n - 1) nrm = normalOf(n - 2, n - 1);
        else {
            Vector2 a = normalOf(i - 1, i), b = normalOf(i, i + 1);
            Vector2 m = (a + b).Normalized();
            // c is the cosine of half the turn, and dividing by it keeps the band's width through
            // the corner. A 90 degree turn gives c = 0.707 and an offset 1.41 times the half
            // width. From a 120 degree turn on, the factor stays at 2, and if the normals cancel
            // out, the incoming one is used.
            float c = Vector2::Dot(m, a);
            nrm = c > 0.5f ? m / c : (m.SqrMagnitude() > 0 ? m * 2.0f : a);  // mitre limit 2
        }
        side[i] = nrm * (pts[i].width * 0.5f);
    }
    auto mapU = [&](float u) { return uvRect.xMin + std::clamp(u, 0.0f, 1.0f) * uvRect.width(); };
    auto emit = [&](Vector2 la, Vector2 ra, Color ca, float ua, Vector2 lb, Vector2 rb, Color cb, float ub) {
        // Indices start from the vertices already in the buffer, so quads can be appended to
        // earlier ones.
        int base = static_cast<int>(out.size());
        out.push_back({la, {mapU(ua), uvRect.yMin}, ca});
        out.push_back({lb, {mapU(ub), uvRect.yMin}, cb});
        out.push_back({rb, {mapU(ub), uvRect.yMax}, cb});
        out.push_back({ra, {mapU(ua), uvRect.yMax}, ca});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[i + 1];
        Vector2 la = a.position + side[i], ra = a.position - side[i];
        Vector2 lb = b.position + side[i + 1], rb = b.position - side[i + 1];
        float u0 = a.u, u1 = b.u;
        // With equal ends there is nothing to cut, and the division by u1 - u0 below would fail.
        // Only the fraction of u is kept.
        if (u0 == u1) {
            float k = std::floor(u0);
            emit(la, ra, a.color, u0 - k, lb, rb, b.color, u0 - k);
            continue;
        }
        // Cut at each whole u between the ends.
        float dir = u1 > u0 ? 1.0f : -1.0f;
        float t = 0.0f;
        float u = u0;
        int guard = 0;
        // For u from 0.5 to 2.25 the pieces end at 1, 2 and 2.25, with t = 0.286, 0.857 and 1, and
        // sample 0.5..1, 0..1 and 0..0.25. The guard stops a segment after 256 pieces.
        while (t < 1.0f && guard++ < 256) {
            // The small shift puts a u lying on a whole number into the repeat it is about to
            // enter: 2 belongs to tile 2 when rising and to tile 1 when falling.
            float tile = dir > 0 ? std::floor(u + 1e-5f) : std::ceil(u - 1e-5f) - 1.0f;
            float next = dir > 0 ? tile + 1.0f : tile;  // the u where this piece ends
            float tNext = std::min(1.0f, (next - u0) / (u1 - u0));
            // Rounding can leave the cut at or behind t, so a minimum advance keeps the loop
            // moving.
            if (tNext <= t) tNext = std::min(1.0f, t + 1e-3f);
            auto at = [&](float s) { return Vector2::Lerp(la, lb, s); };
            auto atR = [&](float s) { return Vector2::Lerp(ra, rb, s); };
            float ua = u - tile, ub = u0 + (u1 - u0) * tNext - tile;
            emit(at(t), atR(t), Color::Lerp(a.color, b.color, t), ua, at(tNext), atR(tNext), Color::Lerp(a.color, b.color, tNext), ub);
            t = tNext;
            u = u0 + (u1 - u0) * t;
        }
    }
}

void LineStrip::Draw(DrawContext& ctx, const Material& material, const std::vector<Point>& points,
                     std::vector<RenderVertex>& vertices, std::vector<int>& indices) {
    SpritePtr tex = material.Resolve(SpriteLibrary::Default(), "SoftLine");
    if (points.empty() || !tex || !tex->image()) return;
    const Image& img = *tex->image();
    const RectF& r = tex->rect();
    RectF uv{r.xMin / img.width(), r.yMin / img.height(), r.xMax / img.width(), r.yMax / img.height()};
    // Build appends, so the last frame's triangles have to go first.
    vertices.clear();
    indices.clear();
    Build(points, uv, vertices, indices);
    ctx.DrawTrianglesWorld(tex->image(), vertices, indices);
}

}  // namespace Engine
