/*
 * Checks the shapes built for Box2D and the sweep of one shape against another. Polygons go in as
 * plain point lists, and the pieces that come out are judged by vertex count and total area, so
 * the tests do not depend on how a polygon is cut. Shapes without area or length must be refused
 * and leave nothing behind. The casts use positions whose distances can be worked out by hand.
 */
#include "platform/physics/ColliderGeometry.h"

#include <gtest/gtest.h>

#include "platform/engine/Mathf.h"

using namespace Engine;

namespace {

// Sums the shoelace formula over the polygon pieces. The result is signed, so a piece wound
// clockwise would subtract and the total would miss the expected area.
float Area(const ColliderGeometry& g) {
    float total = 0.0f;
    for (auto& p : g.pieces()) {
        if (p.kind != ColliderGeometry::Kind::Polygon) continue;
        for (int i = 0; i < p.count; ++i) {
            const b2Vec2& u = p.vertices[i];
            const b2Vec2& v = p.vertices[(i + 1) % p.count];
            total += 0.5f * (u.x * v.y - v.x * u.y);
        }
    }
    return total;
}

TEST(ColliderGeometry, PolygonsBecomeConvexPiecesBox2DAccepts) {
    Affine2 identity;
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        float area;
    };
    // Twelve corners exceed Box2D's limit of eight per polygon, so even this convex shape has to
    // be split.
    std::vector<Vector2> twelveGon;
    for (int i = 0; i < 12; ++i) {
        float a = Mathf::TwoPi * static_cast<float>(i) / 12.0f;
        twelveGon.push_back({std::cos(a), std::sin(a)});
    }
    const Case cases[] = {
        {"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f},
        {"Clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f},
        {"Concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f},
        {"Twelve sides", twelveGon, 3.0f},  // 12 · ½ · sin 30°
        {"Repeated points", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1.0f},
        {"Bow tie falls back to its hull", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColliderGeometry g;
        ASSERT_TRUE(g.AddPolygon(identity, c.points, {}));
        for (auto& p : g.pieces()) {
            EXPECT_GE(p.count, 3);
            EXPECT_LE(p.count, b2_maxPolygonVertices);
        }
        EXPECT_NEAR(Area(g), c.area, 1e-4f);
    }
}

TEST(ColliderGeometry, DegenerateShapesAddNothing) {
    Affine2 identity;
    ColliderGeometry g;
    EXPECT_FALSE(g.AddBox(identity, {0, 0}, {1, 0}));
    EXPECT_FALSE(g.AddCircle(identity, {0, 0}, 0.0f));
    EXPECT_FALSE(g.AddPolygon(identity, {{0, 0}, {1, 1}, {2, 2}}, {}));  // a line
    EXPECT_FALSE(g.AddChain(identity, {{0, 0}}, {}));
    Affine2 squashed{1, 0, 0, 0, 0, 0};  // zero scale on y
    EXPECT_FALSE(g.AddBox(squashed, {0, 0}, {1, 1}));
    EXPECT_TRUE(g.empty());
}

TEST(ColliderGeometry, CastIsExactForFacesCornersAndCircles) {
    b2PolygonShape unit;
    unit.SetAsBox(0.5f, 0.5f);
    b2DistanceProxy box;
    box.Set(&unit, 0);
    b2Vec2 centre(0, 0);
    // A single point with no radius. The circle's radius goes to Cast separately. The proxy keeps
    // a pointer to the point, so centre must outlive it.
    b2DistanceProxy dot;
    dot.Set(&centre, 1, 0.0f);
    b2Transform start(b2Vec2(0, 0), b2Rot(0));
    ColliderGeometry::CastHit hit;

    // Centres 3 apart less two half widths of 0.5 leave 2, and the wall's near face is at x = 2.5.
    b2Transform wall(b2Vec2(3, 0.3f), b2Rot(0));
    ASSERT_TRUE(ColliderGeometry::Cast(box, 0, start, {1, 0}, 10, box, 0, wall, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);

    // The ball's lowest point is at 4 - 1 = 3 and the box's top at 0.5, so the gap is 2.5.
    b2Transform ball(b2Vec2(0, 4), b2Rot(0));  // a circle of radius 1 above
    ASSERT_TRUE(ColliderGeometry::Cast(box, 0, start, {0, 1}, 10, dot, 1.0f, ball, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);

    // Passing beside it: no hit; starting on it: a hit at 0 against the direction.
    EXPECT_FALSE(ColliderGeometry::Cast(box, 0, start, {1, 0}, 10, dot, 1.0f, ball, hit));
    // The boxes share the face x = 0.5 while the cast runs along it, so the normal follows the
    // direction, not the face.
    b2Transform touching(b2Vec2(1, 0), b2Rot(0));
    ASSERT_TRUE(ColliderGeometry::Cast(box, 0, start, {0, 1}, 10, box, 0, touching, hit));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.normal, b2Vec2(0, -1));
}

}  // namespace
