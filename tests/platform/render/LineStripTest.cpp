/*
 * Checks how a line becomes textured triangles and how a line component prepares its points. The
 * strip tests pass points with width, colour and u straight to the builder and examine the
 * vertices; the component test stops a stage earlier, at the points computed from positions,
 * widths, colours and texture mode.
 */
#include "platform/render/LineStrip.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"

using namespace Engine;

TEST(LineStrip, PiecesStayInsideOneTextureRepeat) {
    // u from 0.3 to 2.7 along the line: cut at 1 and 2 into three pieces.
    std::vector<LineStrip::Point> pts{{{0, 0}, 1.0f, Color::White(), 0.3f}, {{4, 0}, 1.0f, Color::White(), 2.7f}};
    std::vector<RenderVertex> v;
    std::vector<int> idx;
    LineStrip::Build(pts, {0, 0, 1, 1}, v, idx);
    // Each piece has four vertices of its own and two triangles: 3 * 4 = 12 vertices and 3 * 6 =
    // 18 indices.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(idx.size(), 18u);
    for (const RenderVertex& r : v) {
        EXPECT_GE(r.uv.x, 0.0f);
        EXPECT_LE(r.uv.x, 1.0f);
    }
    // The first piece ends where u reaches 1: a third of a unit of u is 4/2.4 * 0.7 units along.
    EXPECT_NEAR(v[1].position.x, 4.0f * 0.7f / 2.4f, 1e-4f);
    // At a cut, u is 1 for the piece that ends and 0 for the one that starts, so the two cannot
    // share vertices.
    EXPECT_NEAR(v[1].uv.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v[4].uv.x, 0.0f, 1e-5f);
    // Across: half the width each side, v from 0 to 1.
    EXPECT_NEAR(v[0].position.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v[3].position.y, -0.5f, 1e-5f);
    EXPECT_EQ(v[0].uv.y, 0.0f);
    EXPECT_EQ(v[3].uv.y, 1.0f);
    // Backwards u (an offset scrolling the other way) works the same.
    std::vector<LineStrip::Point> back{{{0, 0}, 1.0f, Color::White(), 1.5f}, {{1, 0}, 1.0f, Color::White(), -0.5f}};
    // Both lists are emptied so that the count covers this line alone. From 1.5 down to -0.5 the
    // cuts fall at 1 and 0, again three pieces.
    v.clear();
    idx.clear();
    LineStrip::Build(back, {0, 0, 1, 1}, v, idx);
    EXPECT_EQ(v.size(), 12u);
}

TEST(LineStrip, BendsAreMitredWithinALimit) {
    std::vector<RenderVertex> v;
    std::vector<int> idx;
    // u stays 0 along the line, so nothing is cut at a repeat and v[2] belongs to the end of the
    // first segment. With half width 1 the outer sides are y = -1 and x = 11.
    std::vector<LineStrip::Point> corner{{{0, 0}, 2.0f, Color::White(), 0}, {{10, 0}, 2.0f, Color::White(), 0}, {{10, 10}, 2.0f, Color::White(), 0}};
    LineStrip::Build(corner, {0, 0, 1, 1}, v, idx);
    // The outer corner of the right angle lands on (11, -1): the mitre of both sides.
    EXPECT_NEAR(v[2].position.x, 11.0f, 1e-4f);
    EXPECT_NEAR(v[2].position.y, -1.0f, 1e-4f);
    // The line turns back almost on itself, where an unlimited mitre would shoot far past the
    // bend.
    std::vector<LineStrip::Point> hairpin{{{0, 0}, 2.0f, Color::White(), 0}, {{10, 0}, 2.0f, Color::White(), 0}, {{0, 0.1f}, 2.0f, Color::White(), 0}};
    v.clear();
    idx.clear();
    LineStrip::Build(hairpin, {0, 0, 1, 1}, v, idx);
    // The 10 allows for the far ends of the line, which lie about that far from the bend.
    for (const RenderVertex& r : v) EXPECT_LT(Vector2::Distance(r.position, {10, 0}), 10.0f + 2.01f) << "no spike past twice the half width";
}

TEST(LineRenderer, WidthAndColourFollowTheLengthAndTextureModes) {
    World world;
    LineRenderer* l = world.CreateGameObject("L")->AddComponent<LineRenderer>();
    // The segments are 1 and 3 long, so the middle point is at 1 / 4 of the length, not halfway as
    // its index would suggest.
    l->positions = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    l->startWidth = 1.0f;
    l->endWidth = 0.0f;
    l->startColor = {1, 0, 0, 1};
    l->endColor = {0, 0, 1, 0};
    auto pts = l->BuildPoints();
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_NEAR(pts[1].width, 0.75f, 1e-5f) << "a quarter of the length along";
    EXPECT_NEAR(pts[1].color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(pts[1].u, 0.25f, 1e-5f) << "stretch: u runs 0..1";
    l->textureMode = LineTextureMode::Tile;
    l->material.tiling = {2, 1};
    l->textureOffset({0.5f, 0});
    pts = l->BuildPoints();
    EXPECT_NEAR(pts[2].u, 4.0f * 2.0f + 0.5f, 1e-4f) << "tile: a repeat per unit, scaled and shifted";
    l->loop = true;
    EXPECT_EQ(l->BuildPoints().size(), 4u) << "a loop comes back to the start";
    // Loop is still on here, and closing a single point must not make a line of it.
    l->positionCount(1);
    EXPECT_TRUE(l->BuildPoints().empty());
    RectF b;
    EXPECT_FALSE(l->WorldBounds(b)) << "one point draws nothing";
    l->positionCount(3);
    EXPECT_EQ(l->GetPosition(2), (Vector3{0, 0, 0})) << "grown with copies of the last";
    // Only three positions exist, so index 7 is past the end: the write is not stored and the read
    // gives a zero vector.
    l->SetPosition(7, {1, 1, 1});
    EXPECT_EQ(l->GetPosition(7), (Vector3{}));
}
