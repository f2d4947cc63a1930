/*
 * Turns boxes, circles, polygons and polylines into convex pieces and answers containment,
 * distance and cast questions about them. Input points are moved into the target frame first;
 * outlines then pass through AddConvex or ear clipping, so each stored polygon is
 * counter-clockwise with at least three vertices, which ContainsPoint relies on. Separation and
 * Cast keep no state: they take proxies and radii from the caller, and ClosestPoint feeds the
 * stored pieces through Separation.
 */
#include "platform/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Box2D's polygon Set merges points at this same distance, so corners kept here are not merged
// away there.
constexpr float kWeld = 0.5f * b2_linearSlop;  // points closer than this are one point
constexpr float kMinArea = 1e-6f;              // m²; smaller pieces are dropped

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// With (0,0), (1,0), (0,1) it gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum: positive for counter-clockwise, negative for clockwise, 0 for an empty list. The
// unit square sums to 2 and returns 1.
float SignedArea(const std::vector<b2Vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const b2Vec2& u = p[i];
        const b2Vec2& v = p[(i + 1) % n];
        area += u.x * v.y - v.x * u.y;
    }
    return 0.5f * area;
}

// Andrew's monotone chain: counter-clockwise, collinear points dropped.
std::vector<b2Vec2> ConvexHull(std::vector<b2Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Too few points for a hull are handed back as they are; AddConvex rejects them by count.
    if (pts.size() < 3) return pts;
    std::vector<b2Vec2> hull(2 * pts.size());
    size_t k = 0;
    // Lower chain, left to right. Popping on zero as well as on a right turn is what removes
    // collinear points.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // Upper chain, right to left, from the last point but one. The bound t keeps this pass from
    // popping the finished lower chain.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped. Points all
    // on one line leave two entries.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

// Compares against kept points only, so the first of a cluster stays. With points at 0, 2 and 4
// mm, the one at 2 mm goes and the one at 4 mm stays.
std::vector<b2Vec2> Welded(const std::vector<b2Vec2>& in) {
    std::vector<b2Vec2> out;
    for (const b2Vec2& p : in) {
        bool near = false;
        for (const b2Vec2& q : out)
            if (b2DistanceSquared(p, q) < kWeld * kWeld) { near = true; break; }
        if (!near) out.push_back(p);
    }
    return out;
}

// Needs a counter-clockwise triangle; a point on an edge counts as inside.
bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

}  // namespace

// The corner order does not matter, because AddConvex rebuilds the outline: a negative size or a
// mirroring frame still gives a counter-clockwise box.
bool ColliderGeometry::AddBox(const Affine2& toFrame, Vector2 center, Vector2 size) {
    float hx = 0.5f * size.x, hy = 0.5f * size.y;
    std::vector<b2Vec2> corners = {
        ToB2(toFrame.Apply({center.x - hx, center.y - hy})), ToB2(toFrame.Apply({center.x + hx, center.y - hy})),
        ToB2(toFrame.Apply({center.x + hx, center.y + hy})), ToB2(toFrame.Apply({center.x - hx, center.y + hy}))};
    return AddConvex(std::move(corners));
}

bool ColliderGeometry::AddCircle(const Affine2& toFrame, Vector2 center, float radius) {
    // A circle stays a circle under uneven scale, using the larger factor: radius 0.5 with scales
    // 2 and 3 becomes 1.5.
    float r = std::fabs(radius) * std::max(toFrame.ScaleX(), toFrame.ScaleY());
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(r >= kWeld)) return false;
    Piece piece;
    piece.kind = Kind::Circle;
    piece.vertices[0] = ToB2(toFrame.Apply(center));
    piece.count = 1;
    piece.radius = r;
    mPieces.push_back(piece);
    return true;
}

bool ColliderGeometry::AddPolygon(const Affine2& toFrame, const std::vector<Vector2>& points, Vector2 offset) {
    std::vector<b2Vec2> p;
    p.reserve(points.size());
    for (const Vector2& v : points) {
        b2Vec2 q = ToB2(toFrame.Apply(v + offset));
        // Only neighbours along the outline are merged here; AddConvex welds the rest for convex
        // shapes.
        if (!p.empty() && b2DistanceSquared(p.back(), q) < kWeld * kWeld) continue;
        p.push_back(q);
    }
    while (p.size() > 1 && b2DistanceSquared(p.front(), p.back()) < kWeld * kWeld) p.pop_back();
    if (p.size() < 3) return false;
    // Lobes of opposite winding cancel: the bow tie (0,0), (1,1), (1,0), (0,1) sums to 0 and ends
    // up as its hull, the unit square.
    float area = SignedArea(p);
    if (std::fabs(area) < kMinArea) return AddConvex(std::move(p));  // a line, or an outline crossing itself
    // The corner tests below read a left turn as convex, so a clockwise outline, or one flipped by
    // a mirroring frame, is reversed first.
    if (area < 0.0f) std::reverse(p.begin(), p.end());

    // Turns to the right within kMinArea are tolerated as rounding. A star outline that turns left
    // at each corner passes as well and becomes its hull.
    bool convex = true;
    for (size_t i = 0, n = p.size(); i < n && convex; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -kMinArea) convex = false;
    if (convex) return AddConvex(std::move(p));

    // Ear clipping: cut off a convex corner whose triangle holds no other vertex.
    size_t first = mPieces.size();
    // Clipping eats a copy; p stays whole for the hull fallback.
    std::vector<b2Vec2> ring = p;
    // Each pass removes one vertex or gives up, so the loop ends.
    while (ring.size() > 3) {
        bool cut = false;
        size_t n = ring.size();
        for (size_t i = 0; i < n && !cut; ++i) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0.
            b2Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            float turn = Cross(a, b, c);
            if (std::fabs(turn) < kMinArea) {  // a straight corner: drop the point
                ring.erase(ring.begin() + static_cast<long>(i));
                cut = true;
                break;
            }
            if (turn < 0.0f) continue;  // reflex
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                // The ear's own corners lie on its border and would count as inside.
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (InTriangle(ring[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // AddTriangle may refuse a sliver; the corner is still cut off so that clipping moves
            // on.
            AddTriangle(a, b, c);
            ring.erase(ring.begin() + static_cast<long>(i));
            cut = true;
        }
        if (!cut) {
            // Not a simple polygon: its hull is the best shape we can give it.
            mPieces.resize(first);
            return AddConvex(std::move(p));
        }
    }
    if (ring.size() == 3) AddTriangle(ring[0], ring[1], ring[2]);
    // False when each triangle was too small to keep.
    return mPieces.size() > first;
}

bool ColliderGeometry::AddChain(const Affine2& toFrame, const std::vector<Vector2>& points, Vector2 offset) {
    bool any = false;
    bool haveLast = false;
    b2Vec2 last{0, 0};
    for (const Vector2& v : points) {
        b2Vec2 q = ToB2(toFrame.Apply(v + offset));
        if (!haveLast) {
            last = q;
            haveLast = true;
            continue;
        }
        // The start stays put when a point is skipped, so short steps add up: points at 0, 3 and 6
        // mm give one segment from 0 to 6 mm.
        if (b2DistanceSquared(last, q) < b2_linearSlop * b2_linearSlop) continue;
        Piece piece;
        piece.kind = Kind::Segment;
        piece.vertices[0] = last;
        piece.vertices[1] = q;
        piece.count = 2;
        mPieces.push_back(piece);
        last = q;
        any = true;
    }
    return any;
}

bool ColliderGeometry::AddConvex(std::vector<b2Vec2> points) {
    // Takes points in any order, since the hull sorts them. Callers with a concave outline must
    // split it first or accept it being filled in.
    std::vector<b2Vec2> hull = ConvexHull(Welded(points));
    if (hull.size() < 3 || SignedArea(hull) < kMinArea) return false;
    // Box2D polygons hold at most b2_maxPolygonVertices: a larger hull becomes a fan of
    // convex pieces sharing its first vertex.
    const size_t maxV = b2_maxPolygonVertices;
    size_t start = 1;
    while (start + 1 < hull.size()) {
        // Ten hull points with a limit of 8: the first piece takes 0 and 1 to 7, the second 0 and
        // 7 to 9.
        size_t end = std::min(hull.size() - 1, start + maxV - 2);
        Piece piece;
        piece.kind = Kind::Polygon;
        piece.vertices[0] = hull[0];
        piece.count = 1;
        for (size_t i = start; i <= end; ++i) piece.vertices[piece.count++] = hull[i];
        if (piece.count >= 3) mPieces.push_back(piece);
        // The next piece starts on this one's last vertex, so the two share an edge and leave no
        // gap.
        start = end;
    }
    return true;
}

void ColliderGeometry::AddTriangle(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    // Also drops clockwise triangles, whose cross product is negative.
    if (Cross(a, b, c) * 0.5f < kMinArea) return;
    // Area alone is not enough: a triangle 1 mm wide and 1 m long has 5e-4 m², yet Box2D would
    // merge its two near corners and be left with two points.
    if (b2DistanceSquared(a, b) < kWeld * kWeld || b2DistanceSquared(b, c) < kWeld * kWeld ||
        b2DistanceSquared(c, a) < kWeld * kWeld)
        return;
    Piece piece;
    piece.kind = Kind::Polygon;
    piece.vertices[0] = a;
    piece.vertices[1] = b;
    piece.vertices[2] = c;
    piece.count = 3;
    mPieces.push_back(piece);
}

bool ColliderGeometry::Bounds(b2AABB& out) const {
    if (mPieces.empty()) return false;
    // Starts inside out so that the first vertex sets both corners.
    b2Vec2 lo{b2_maxFloat, b2_maxFloat}, hi{-b2_maxFloat, -b2_maxFloat};
    for (const Piece& piece : mPieces) {
        for (int i = 0; i < piece.count; ++i) {
            b2Vec2 r{piece.radius, piece.radius};
            lo = b2Min(lo, piece.vertices[i] - r);
            hi = b2Max(hi, piece.vertices[i] + r);
        }
    }
    out.lowerBound = lo;
    out.upperBound = hi;
    return true;
}

// Borders count as inside. Segments have no inside and are passed over.
bool ColliderGeometry::ContainsPoint(b2Vec2 p) const {
    for (const Piece& piece : mPieces) {
        if (piece.kind == Kind::Circle) {
            if (b2DistanceSquared(p, piece.vertices[0]) <= piece.radius * piece.radius) return true;
        } else if (piece.kind == Kind::Polygon) {
            bool inside = true;
            for (int i = 0; i < piece.count && inside; ++i)
                if (Cross(piece.vertices[i], piece.vertices[(i + 1) % piece.count], p) < 0.0f) inside = false;
            if (inside) return true;
        }
    }
    return false;
}

b2Vec2 ColliderGeometry::ClosestPoint(b2Vec2 p) const {
    if (mPieces.empty() || ContainsPoint(p)) return p;
    b2DistanceProxy point;
    // The proxy keeps a pointer to p, which lives until the method returns.
    point.Set(&p, 1, 0.0f);
    b2Transform identity;
    identity.SetIdentity();
    float best = b2_maxFloat;
    b2Vec2 bestPoint = p;
    for (const Piece& piece : mPieces) {
        b2DistanceProxy shape;
        // The proxy gets radius 0 and the circle's radius goes to Separation, which moves the
        // nearest point out to the surface.
        shape.Set(piece.vertices, piece.count, 0.0f);
        b2Vec2 onShape, onPoint;
        float d = Separation(shape, piece.radius, identity, point, 0.0f, identity, &onShape, &onPoint);
        if (d < best) {
            best = d;
            bestPoint = onShape;
        }
    }
    return bestPoint;
}

const b2Shape* ColliderGeometry::ToShape(const Piece& piece, ShapeStorage& storage) {
    switch (piece.kind) {
        case Kind::Polygon:
            // Set builds its own hull and needs 3 to b2_maxPolygonVertices points, which the Add
            // methods ensure.
            storage.polygon.Set(piece.vertices, piece.count);
            return &storage.polygon;
        case Kind::Circle:
            storage.circle.m_p = piece.vertices[0];
            storage.circle.m_radius = piece.radius;
            return &storage.circle;
        case Kind::Segment:
            storage.edge.SetTwoSided(piece.vertices[0], piece.vertices[1]);
            return &storage.edge;
    }
    return nullptr;
}

// Measures the bare cores with b2Distance, then subtracts the radii. Overlapping polygons
// therefore give 0, not a depth; only radii make the result negative.
float ColliderGeometry::Separation(const b2DistanceProxy& a, float radiusA, const b2Transform& xfA,
                                   const b2DistanceProxy& b, float radiusB, const b2Transform& xfB, b2Vec2* pointA,
                                   b2Vec2* pointB) {
    b2DistanceInput input;
    input.proxyA = a;
    input.proxyB = b;
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = false;
    b2SimplexCache cache;
    // An empty cache tells b2Distance to start afresh; any other count would make it read the
    // unset indices.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    b2Vec2 pa = out.pointA, pb = out.pointB;
    b2Vec2 u = pb - pa;
    float len = u.Length();
    // A circle of radius 1 at the origin and a point at (3,0): the near point moves to (1,0) and
    // the result is 2. Cores that touch have no direction, so their points stay unmoved.
    if (len > b2_epsilon) {
        u *= 1.0f / len;
        pa += radiusA * u;
        pb -= radiusB * u;
    }
    if (pointA) *pointA = pa;
    if (pointB) *pointB = pb;
    return out.distance - radiusA - radiusB;
}

bool ColliderGeometry::Cast(const b2DistanceProxy& moving, float movingRadius, const b2Transform& start,
                            b2Vec2 direction, float maxDistance, const b2DistanceProxy& target, float targetRadius,
                            const b2Transform& targetXf, CastHit& hit) {
    b2DistanceInput input;
    input.proxyA = moving;
    input.proxyB = target;
    input.transformA = start;
    input.transformB = targetXf;
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    // Each step aims half a slop short of touching, so the last pose still has separate
    // witness points to take the normal from.
    const float aim = 0.5f * kTouchSlop;
    float t = 0.0f;
    // Stands in for the witness direction when the cores already touch at the first pose.
    b2Vec2 lastU = direction;
    for (int iter = 0; iter < 48; ++iter) {
        // Only the position moves; the start rotation holds for the whole sweep. The cache carries
        // over between steps to speed up the next query.
        input.transformA.p = start.p + t * direction;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        float gap = out.distance - movingRadius - targetRadius;
        b2Vec2 u = out.pointB - out.pointA;  // caster toward target
        float len = u.Length();
        if (len > b2_epsilon) u *= 1.0f / len;
        else u = lastU;
        if (gap < kTouchSlop) {
            hit.distance = t;
            hit.point = out.pointB - targetRadius * u;
            // Exactly 0 only at the first pose, since each step adds a positive amount.
            if (t == 0.0f) {
                hit.normal = -direction;
                return true;
            }
            // Witness points a hair apart give a rough direction: take the normal from a
            // pose a few millimetres back, where the gap is wide enough to be exact.
            input.transformA.p = start.p + std::max(0.0f, t - 0.005f) * direction;
            // The cache above belongs to the touching pose, so this one starts empty.
            b2SimplexCache fresh;
            fresh.count = 0;
            b2DistanceOutput back;
            b2Distance(&back, &fresh, &input);
            b2Vec2 n = back.pointA - back.pointB;
            hit.normal = n.Normalize() > b2_epsilon ? n : -u;
            return true;
        }
        lastU = u;
        float closing = b2Dot(direction, u);
        // Moving apart or sideways: the distance along the sweep is convex, so it cannot shrink
        // later.
        if (closing <= 1e-6f) return false;
        // With a gap of 1 m closing at 0.5 per metre travelled, the step is about 1.9999 m.
        t += (gap - aim) / closing;
        if (t > maxDistance) return false;
    }
    // Still closing after many steps: a grazing contact; t never passes the first touch.
    hit.distance = t;
    hit.normal = -lastU;
    // t moved on after the last measurement, so the contact point is measured again.
    input.transformA.p = start.p + t * direction;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    hit.point = out.pointB - targetRadius * lastU;
    return true;
}

}  // namespace Engine
