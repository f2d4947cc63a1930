#pragma once
// The shape of a collider as convex pieces in one frame: polygons of up to
// b2_maxPolygonVertices vertices, circles and segments. Collider types describe their
// shape through it; the physics world turns the pieces into fixtures (in a body's frame)
// and answers bounds, ClosestPoint and overlap questions from them (in the world).
//
// Surfaces here are the ones given in data, without Box2D's polygon skin (about 0.01 m):
// queries measure against these, while the simulation keeps resting bodies about 0.015 m
// apart.
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/physics/Affine2.h"

namespace Engine {

class ColliderGeometry {
public:
    enum class Kind { Polygon, Circle, Segment };
    struct Piece {
        Kind kind = Kind::Polygon;
        b2Vec2 vertices[b2_maxPolygonVertices];
        int count = 0;        // polygon: 3..8, counter-clockwise; circle: 1 (its centre); segment: 2
        float radius = 0.0f;  // circles only
    };

    // Closer than this (metres) counts as touching: overlap tests and the start of casts.
    static constexpr float kTouchSlop = 1e-4f;

    // Each adds the shape carried by `toFrame`; false (nothing added) when the shape is
    // degenerate there (a zero size or scale, fewer than three distinct corners).
    bool AddBox(const Affine2& toFrame, Vector2 center, Vector2 size);
    bool AddCircle(const Affine2& toFrame, Vector2 center, float radius);
    // Any simple polygon (either winding); concave ones are split into triangles. A
    // self-intersecting outline falls back to its convex hull.
    bool AddPolygon(const Affine2& toFrame, const std::vector<Vector2>& points, Vector2 offset);
    // An open polyline: one two-sided segment per pair of neighbouring points.
    bool AddChain(const Affine2& toFrame, const std::vector<Vector2>& points, Vector2 offset);

    const std::vector<Piece>& pieces() const { return mPieces; }
    bool empty() const { return mPieces.empty(); }
    void Clear() { mPieces.clear(); }

    // Axis-aligned box around every piece; false when there is none.
    bool Bounds(b2AABB& out) const;
    bool ContainsPoint(b2Vec2 p) const;
    // The nearest point of the outline; `p` itself when it lies inside a piece.
    b2Vec2 ClosestPoint(b2Vec2 p) const;

    // One Box2D shape for a piece; `storage` must outlive the returned pointer.
    struct ShapeStorage {
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
    };
    static const b2Shape* ToShape(const Piece& piece, ShapeStorage& storage);

    // The radius that belongs to the surface (a circle's), unlike the polygon skin.
    static float SurfaceRadius(const b2Shape& shape) {
        return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
    }

    // Distance between the surfaces of two convex shapes (0 or less when they overlap),
    // with the nearest points of each. Proxies come from b2DistanceProxy::Set.
    static float Separation(const b2DistanceProxy& a, float radiusA, const b2Transform& xfA, const b2DistanceProxy& b,
                            float radiusB, const b2Transform& xfB, b2Vec2* pointA = nullptr, b2Vec2* pointB = nullptr);

    struct CastHit {
        float distance = 0.0f;  // travel along the unit direction until the surfaces touch
        b2Vec2 point{0, 0};     // on the target's surface
        b2Vec2 normal{0, 0};    // target's surface normal at the point, toward the caster
    };
    // Sweeps `moving` from `start` along the unit `direction` up to `maxDistance` against
    // a fixed `target`. A start closer than kTouchSlop is a hit at distance 0 with the
    // normal against the direction. Exact to kTouchSlop: the surface distance along a
    // straight sweep is convex, so stepping by distance / closing speed never passes the
    // first contact.
    static bool Cast(const b2DistanceProxy& moving, float movingRadius, const b2Transform& start, b2Vec2 direction,
                     float maxDistance, const b2DistanceProxy& target, float targetRadius, const b2Transform& targetXf,
                     CastHit& hit);

private:
    bool AddConvex(std::vector<b2Vec2> points);
    void AddTriangle(b2Vec2 a, b2Vec2 b, b2Vec2 c);

    std::vector<Piece> mPieces;
};

}  // namespace Engine
