/*
 * Checks the static queries of Physics2D (rays, swept boxes, overlaps) and the geometry calls of
 * the colliders against scenes small enough to work out by hand. A query sees bodies as they were
 * last synced, so the fixture's tests place their objects and then call Ready before asking. Box
 * casts onto different shapes run from one table of cases, each in a sandbox of its own. One test
 * runs without any world and expects empty answers.
 */
#include "platform/physics/Physics2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "Sandbox.h"
#include "platform/engine/LogCapture.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace Engine;
using PhysicsTest::Sandbox;

namespace {

// Looser than the 1e-4 used for rays: it covers swept boxes and a body that the solver holds
// slightly off the floor.
constexpr float kTol = 0.02f;

struct Physics2DQueries : ::testing::Test {
    Sandbox s;
    // Makes placed objects visible to queries without running a step: the commit brings them into
    // the world, then the sync carries their transforms to the bodies. Nothing is simulated, so
    // dynamic objects stay where they were put.
    void Ready() {
        s.world.Commit();
        s.physics.SyncTransforms();
    }
};

TEST_F(Physics2DQueries, RaycastReportsTheFirstHitWithPointNormalDistanceAndFraction) {
    GameObject* near = s.Box("Near", {0.5f, 0.5f}, {1, 1});
    s.Box("Far", {5.5f, 0.5f}, {1, 1});
    Ready();
    // The near box spans 0..1 in x, so its face is 5 away from x = -5, and the fraction is 5 / 10.
    // If the length 2 of the direction stretched the reach to 20, the fraction would be 0.25.
    RaycastHit2D hit = Physics2D::Raycast({-5, 0.5f}, {2, 0}, 10.0f);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), near->GetComponent<Collider2D>());
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(hit.transform(), &near->transform());
    // The box was made without a body type, so it has a collider but no Rigidbody2D to report.
    EXPECT_EQ(hit.rigidbody(), nullptr);

    EXPECT_FALSE(Physics2D::Raycast({-5, 0.5f}, {1, 0}, 4.9f));  // too short
    EXPECT_FALSE(Physics2D::Raycast({-5, 0.5f}, {-1, 0}));       // the other way
}

TEST_F(Physics2DQueries, RaycastNonAllocFillsTheBufferNearestFirst) {
    // Created out of order, so the order of the answer cannot come from creation.
    const float xs[] = {4, 1, 5, 2, 3};
    for (float x : xs) s.Box("B" + std::to_string(static_cast<int>(x)), {x, 0}, {0.5f, 0.5f});
    Ready();
    // Five boxes lie on the ray and only three fit, so the nearest three must be kept, not the
    // first three found.
    std::array<RaycastHit2D, 3> hits;
    int n = Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, hits, 100.0f);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "B1");
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "B2");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "B3");
    // B2 is centred on x = 2 and 0.5 wide: its face is at 2 - 0.25 = 1.75.
    EXPECT_NEAR(hits[1].distance, 1.75f, 1e-4f);

    std::array<RaycastHit2D, 8> all;
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, all, 100.0f), 5);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 5u);
    // The faces at 0.75 and 1.75 are within 2.0, the next one at 2.75 is not.
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, all, 2.0f), 2);

    // A concave collider is one hit, at its nearest surface.
    GameObject* u = s.world.CreateGameObject("U");
    u->transform().position({0, 3, 0});
    // A U that is 3 wide and 2 tall, with a notch over x 1..2 above y = 1. The object stands at y
    // = 3, so the ray at 4.5 runs at local height 1.5 and crosses both arms, yet must count one
    // collider once.
    u->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    Ready();
    EXPECT_EQ(Physics2D::RaycastNonAlloc({-1, 4.5f}, {1, 0}, all), 1);
    EXPECT_NEAR(all[0].distance, 1.0f, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastNonAlloc({1.5f, 6.0f}, {0, -1}, all), 1);  // down into the notch
    // The notch's floor is at 3 + 1 = 4, so the ray from y = 6 travels 2. A convex hull over the U
    // would stop it at y = 5, after 1.
    EXPECT_NEAR(all[0].distance, 2.0f, 1e-4f);
}

TEST_F(Physics2DQueries, HitsKeptInABufferReadEmptyOnceTheirColliderIsGone) {
    GameObject* target = s.Box("T", {2, 0}, {1, 1});
    Ready();
    RaycastHit2D kept = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(kept);
    // The hit is held by the caller while its collider goes away at the commit. It then has to
    // turn false and give out null rather than a stale pointer.
    s.world.Destroy(target);
    s.world.Commit();
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.rigidbody(), nullptr);
    EXPECT_EQ(kept.transform(), nullptr);
}

TEST_F(Physics2DQueries, TriggersAreSkippedUnlessAskedFor) {
    GameObject* zone = s.Box("Zone", {2, 0}, {1, 1});
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* wall = s.Box("Wall", {4, 0}, {1, 1});
    Ready();
    // The zone stands in front of the wall, so whichever of them answers shows whether triggers
    // took part.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider.Get(), wall->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, -1, nullptr, QueryTriggers::Hit).collider->gameObject(), zone);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    // The switch changes the default for calls that pass no QueryTriggers; the explicit Ignore at
    // the end still overrides it.
    Physics2D::queriesHitTriggers(true);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), zone);
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}).collider->gameObject(), zone);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0})->gameObject(), zone);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, -1, nullptr, QueryTriggers::Ignore).collider->gameObject(), wall);
}

TEST_F(Physics2DQueries, StartingInsideHitsAtZeroUnlessTurnedOffOrIgnored) {
    GameObject* self = s.Box("Self", {0, 0}, {1, 1});
    GameObject* next = s.Box("Next", {3, 0}, {1, 1});
    Ready();
    RaycastHit2D inside = Physics2D::Raycast({0, 0}, {1, 0});
    EXPECT_EQ(inside.collider->gameObject(), self);
    // From inside there is no surface to report, so the hit carries the ray's origin as its point
    // and the reversed direction as its normal.
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_EQ(inside.point, Vector2(0, 0));
    EXPECT_EQ(inside.normal, Vector2(-1, 0));

    // Naming its own collider as the one to ignore lets an object cast from its own centre and
    // find what lies beyond.
    const Collider2D* own = self->GetComponent<Collider2D>();
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, -1, own).collider->gameObject(), next);
    std::array<RaycastHit2D, 4> hits;
    ASSERT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, hits), 2);  // own first, as a mirror sees it
    EXPECT_EQ(hits[0].collider->gameObject(), self);

    // With the switch off, a collider that contains the start is passed over by rays and box casts
    // alike, with no collider named.
    Physics2D::queriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), next);
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}).collider->gameObject(), next);
}

TEST_F(Physics2DQueries, LayerMasksChooseWhatQueriesSee) {
    GameObject* player = s.Box("Player", {2, 0}, {1, 1});
    player->layer(LayerMask::NameToLayer("Player"));
    GameObject* wall = s.Box("Wall", {4, 0}, {1, 1});
    Ready();
    int walls = ~LayerMask::GetMask({"Player"});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, walls).collider->gameObject(), wall);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask({"Player"})).collider->gameObject(), player);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask({"Water"})));
    // The box reaches from 2 - 1.45 = 0.55 to 3.45: over the player, but short of the wall's face
    // at 3.5. With the player masked out nothing is left.
    EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {2.9f, 1}, 0, walls), nullptr);
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10, walls).collider->gameObject(), wall);
}

// One row of the box cast table. build places the target in a fresh sandbox; origin, size,
// direction and angle describe the swept box, distance and normal the expected hit. Rows are
// filled by position, so the order of the fields matters.
struct CastCase {
    const char* name;
    std::function<void(Sandbox&)> build;
    Vector2 origin, size, direction;
    float angle;
    float distance;  // expected travel until the surfaces touch
    Vector2 normal;
};

class BoxCastDistance : public ::testing::TestWithParam<CastCase> {};

TEST_P(BoxCastDistance, TravelsUntilTheSurfacesTouch) {
    Sandbox s;
    const CastCase& c = GetParam();
    c.build(s);
    s.world.Commit();
    RaycastHit2D hit = Physics2D::BoxCast(c.origin, c.size, c.angle, c.direction, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, c.distance, kTol);
    // The tolerance is divided by the same 20 as the distance, so both checks allow the same
    // error.
    EXPECT_NEAR(hit.fraction, c.distance / 20.0f, kTol / 20.0f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 0.01f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 0.01f);
    // Just short of that distance, nothing is in the way.
    EXPECT_FALSE(Physics2D::BoxCast(c.origin, c.size, c.angle, c.direction, c.distance - 0.01f));
}

// Distances are the gap between the surfaces that meet. BoxFace: the wall's face at 3.5 - 0.5 = 3,
// less the caster's half width 0.5, gives 2.5. A unit box turned by 45 degrees reaches half its
// diagonal, 0.70711, instead of 0.5. Diagonal: the caster's underside is 1.5 above the ground, and
// a 45 degree path down is 1.41421 times as long. The last argument makes the row's name part of
// the test name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Targets, BoxCastDistance,
    ::testing::Values(
        CastCase{"BoxFace", [](Sandbox& s) { s.Box("W", {3.5f, 0}, {1, 1}); }, {0, 0}, {1, 1}, {1, 0}, 0, 2.5f, {-1, 0}},
        CastCase{"DownOntoTheGround", [](Sandbox& s) { s.Ground(); }, {0, 3}, {1, 1}, {0, -1}, 0, 2.5f, {0, 1}},
        CastCase{"Circle", [](Sandbox& s) { s.Circle("C", {4, 0}, 0.5f); }, {0, 0}, {1, 1}, {1, 0}, 0, 3.0f, {-1, 0}},
        CastCase{"Edge",
                 [](Sandbox& s) {
                     // The edge runs well past the caster above and below, so the caster's face
                     // meets the segment and not an end point: 2 - 0.5 = 1.5.
                     GameObject* e = s.world.CreateGameObject("E");
                     e->AddComponent<EdgeCollider2D>()->points = {{2, -3}, {2, 3}};
                 },
                 {0, 0}, {1, 1}, {1, 0}, 0, 1.5f, {-1, 0}},
        CastCase{"TurnedBoxCorner", [](Sandbox& s) { s.Box("D", {4, 0}, {1, 1}, std::nullopt, 45.0f); }, {0, 0},
                 {1, 1}, {1, 0}, 0, 4.0f - 0.70711f - 0.5f, {-1, 0}},  // a corner meets a face: the face's normal
        CastCase{"Diagonal", [](Sandbox& s) { s.Ground(); }, {0, 2}, {1, 1}, {1, -1}, 0, 1.5f * 1.41421f, {0, 1}},
        CastCase{"TurnedCaster", [](Sandbox& s) { s.Ground(); }, {0, 3}, {1, 1}, {0, -1}, 45.0f, 3.0f - 0.70711f,
                 {0, 1}},
        CastCase{"ScaledTarget",
                 [](Sandbox& s) { s.Box("W", {4, 0}, {1, 1})->transform().localScale({2, 1, 1}); }, {0, 0}, {1, 1},
                 {1, 0}, 0, 2.5f, {-1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DQueries, BoxCastStartingInsideOrTouchingAndAtRest) {
    s.Ground();
    // Placed 0.1 above its resting height, so it drops a little once the simulation runs.
    GameObject* block = s.Box("Block", {0, 0.6f}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* crate = s.Box("Crate", {5, 0.5f}, {1, 1});
    Ready();
    // Overlapping the crate at the start: a hit at 0, against the direction.
    RaycastHit2D inside = Physics2D::BoxCast({4.8f, 0.6f}, {1, 1}, 0, {1, 0}, 5.0f, -1);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->gameObject(), crate);
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_EQ(inside.normal, Vector2(-1, 0));

    s.Seconds(1.0f);  // the block settles on the ground, kept a skin apart by the solver
    const Collider2D* own = block->GetComponent<Collider2D>();
    Vector2 at = block->transform().position();
    // Swept sideways along the floor it rests on, the block's own box meets the crate,
    // not the floor.
    RaycastHit2D side = Physics2D::BoxCast(at, {1, 1}, 0, {1, 0}, 10.0f, -1, own);
    ASSERT_TRUE(side);
    EXPECT_EQ(side.collider->gameObject(), crate);
    // The facing sides are at 0.5 and 5 - 0.5 = 4.5, so the gap is 4.
    EXPECT_NEAR(side.distance, 4.0f, kTol);
    // Swept down it meets the floor almost at once.
    RaycastHit2D down = Physics2D::BoxCast(at, {1, 1}, 0, {0, -1}, 10.0f, -1, own);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down.distance, 0.0f, kTol);
    // A zero direction is an overlap test (the magnet's sweep): everything the box touches.
    std::array<RaycastHit2D, 4> hits;
    // The box covers -0.5..5.5 in x and 0.25..0.75 in y: it overlaps the block and the crate but
    // clears the floor. With the block ignored, one hit remains.
    EXPECT_EQ(Physics2D::BoxCastNonAlloc({2.5f, 0.5f}, {6, 0.5f}, 0, {0, 0}, hits, 1.0f, -1, own), 1);
    EXPECT_EQ(hits[0].collider->gameObject(), crate);
}

TEST_F(Physics2DQueries, OverlapBoxCircleAndPoint) {
    GameObject* a = s.Box("A", {0, 0}, {1, 1});
    GameObject* b = s.Circle("B", {3, 0}, 0.5f);
    GameObject* c = s.Box("C", {6, 0}, {1, 1}, std::nullopt, 45.0f);
    Ready();
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}), a->GetComponent<Collider2D>());
    // The point lies (-0.4, 0.35) from B's centre, about 0.53 away, just over the radius of 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({2.6f, 0.35f}), nullptr);  // inside B's box, outside its circle
    // Turned by 45 degrees, C reaches 6 + 0.707 along x; unturned it would end at 6.5 and miss
    // this point.
    EXPECT_EQ(Physics2D::OverlapPoint({6.6f, 0}), c->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({6.45f, 0.45f}), nullptr);  // a corner of the unturned box

    // The centre is 0.5 from A's face, so radii of 0.49 and 0.51 fall on either side of contact.
    EXPECT_EQ(Physics2D::OverlapCircle({1.0f, 0}, 0.49f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.0f, 0}, 0.51f), a->GetComponent<Collider2D>());
    std::array<Collider2D*, 4> found{};
    // A's face at 0.5 and B's rim at 2.5 are both 1.0 away from x = 1.5, so 1.01 just reaches
    // both.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({1.5f, 0}, 1.01f, found), 2);
    EXPECT_THAT(std::vector<Collider2D*>(found.begin(), found.begin() + 2),
                ::testing::ElementsAre(a->GetComponent<Collider2D>(), b->GetComponent<Collider2D>()));

    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({3, 0}, {7, 0.2f}, 0, found), 3);
    // The free gap between A and B is 0.5..2.5. This box fills 1.05..1.95, and turned by 45
    // degrees about 0.86..2.14, so it fits both ways.
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {0.9f, 0.9f}, 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {0.9f, 0.9f}, 45.0f), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {2.0f, 0.2f}, 0), a->GetComponent<Collider2D>());  // touching counts
    std::array<Collider2D*, 1> one{};
    // The result is the number written to the buffer, not the three colliders that overlap.
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({3, 0}, {7, 0.2f}, 0, one), 1);
}

TEST_F(Physics2DQueries, QueriesSeeMovesByCodeAfterTheStepOrASync) {
    GameObject* box = s.Box("B", {0, 0}, {1, 1});
    Ready();
    // Writing the transform does not move the body by itself, so queries go on answering from the
    // old place until the sync.
    box->transform().position({10, 0, 0});
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));  // not synced yet
    Physics2D::SyncTransforms();
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({10, 0}));
}

// No sandbox is made here, so there is no physics world to ask: each kind of query has to return
// its empty value.
TEST(Physics2DWithoutAWorld, QueriesFindNothing) {
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}).empty());
}

TEST_F(Physics2DQueries, ClosestPointAndBoundsFollowTheTransform) {
    GameObject* box = s.Box("Box", {2, 1}, {2, 1});
    // The box covers 1..3 by 0.5..1.5. The z of 3 shows that bounds take their depth from the
    // transform and have no thickness. Ready is not called in this test, so these answers must
    // follow the transform without a sync.
    box->transform().position({2, 1, 3});
    auto* col = box->GetComponent<Collider2D>();
    EXPECT_EQ(col->ClosestPoint({5, 1}), Vector2(3, 1));
    EXPECT_EQ(col->ClosestPoint({2.5f, 1.2f}), Vector2(2.5f, 1.2f));  // inside: itself
    Vector2 corner = col->ClosestPoint({4, 3});
    EXPECT_NEAR(corner.x, 3.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.5f, 1e-5f);
    Bounds b = col->bounds();
    EXPECT_EQ(b.min(), Vector3(1, 0.5f, 3));
    EXPECT_EQ(b.max(), Vector3(3, 1.5f, 3));

    box->transform().rotation(90.0f);
    // The local size 2 by 1 is scaled to 4 by 1 and then turned, so the box is 1 wide and 4 tall
    // and spans y from -1 to 3.
    box->transform().localScale({2, 1, 1});  // 4 wide in local x, turned upright
    b = col->bounds();
    EXPECT_NEAR(b.size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-5f);
    Vector2 above = col->ClosestPoint({2, 10});
    EXPECT_NEAR(above.y, 3.0f, 1e-5f);

    GameObject* ball = s.Circle("Ball", {0, 0}, 1.0f);
    ball->GetComponent<CircleCollider2D>()->offset = {1, 0};
    // The larger scale factor sets the radius, 1 * 2 = 2, while the offset's x is scaled by 1 and
    // stays at 1.
    ball->transform().localScale({1, 2, 1});  // stays a circle, radius 2, centre (1, 0)
    auto* round = ball->GetComponent<Collider2D>();
    Vector2 p = round->ClosestPoint({1, 10});
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(round->bounds().size().x, 4.0f, 1e-5f);

    GameObject* line = s.world.CreateGameObject("Line");
    auto* edge = line->AddComponent<EdgeCollider2D>();
    edge->points = {{0, 0}, {4, 0}, {4, 4}};
    EXPECT_EQ(edge->ClosestPoint({2, 1}), Vector2(2, 0));  // no inside: the nearest segment
    EXPECT_FALSE(edge->OverlapPoint({3, 1}));
    // col is still the upright box around (2, 1), whose top is now at y = 3.
    EXPECT_TRUE(col->OverlapPoint({2, 2.5f}));
}

}  // namespace
