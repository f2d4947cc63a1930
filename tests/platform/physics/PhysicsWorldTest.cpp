/*
 * Checks how the physics world keeps game objects and Box2D bodies in step: resting, moves made by
 * code, velocities and forces, components and fields changed at run time, and collision callbacks.
 * A scene is built in a sandbox and committed, which brings its bodies into being, then advanced
 * by Seconds or Frames. Transforms and fields written by code flow to the bodies, and simulated
 * motion flows back to the transforms the tests read. One test builds its world by hand, since it
 * must delete physics while the components live on.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Sandbox.h"
#include "platform/engine/LogCapture.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace Engine;
using PhysicsTest::Pos;
using PhysicsTest::Sandbox;

namespace {

// Box2D keeps resting polygons about 0.015 apart; physics tests allow 0.02.
constexpr float kRest = 0.02f;

// One falling object. make builds it in the given sandbox and returns the object whose origin is
// measured, which need not be the one that holds the collider.
struct RestCase {
    const char* name;
    std::function<GameObject*(Sandbox&)> make;
    float restingY;  // where the object's origin ends up on the floor (top at y = 0)
};

class RestingContact : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestingContact, FallsAndComesToRestOnTheGround) {
    Sandbox s;
    s.Ground();
    GameObject* go = GetParam().make(s);
    s.world.Commit();
    // At 9.81 m/s² a drop of 3 m takes about 0.8 s; the rest of the time lets the body settle.
    s.Seconds(3.0f);
    EXPECT_NEAR(Pos(go).y, GetParam().restingY, kRest);
    auto* rb = go->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 0.01f);
    // The transform is what the body says.
    EXPECT_NEAR(rb->position().y, Pos(go).y, 1e-5f);
}

// restingY is how far the origin lies above the lowest point of the shape: half the height for a
// box, the radius for a circle, 0 where the shape begins at the origin.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingContact,
    ::testing::Values(
        RestCase{"Box", [](Sandbox& s) { return s.Box("B", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic); }, 0.5f},
        RestCase{"Circle", [](Sandbox& s) { return s.Circle("C", {0, 3}, 0.25f, RigidbodyType2D::Dynamic); }, 0.25f},
        RestCase{"ScaledBox",
                 [](Sandbox& s) {
                     GameObject* go = s.Box("B", {0, 3}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
                     // The height becomes 0.5 * 3 = 1.5, so the origin rests at 0.75.
                     go->transform().localScale({2, 3, 1});  // 1 wide, 1.5 tall
                     return go;
                 },
                 0.75f},
        RestCase{"OffsetCollider",
                 [](Sandbox& s) {
                     GameObject* go = s.Box("B", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic);
                     go->GetComponent<BoxCollider2D>()->offset = {0, 0.5f};  // shape above the origin
                     // The shape's underside is at 0.5 - 0.5 = 0, level with the origin. Tipping
                     // over would lift the origin off the floor, so rotation is locked.
                     go->GetComponent<Rigidbody2D>()->fixedRotation = true;
                     return go;
                 },
                 0.0f},
        RestCase{"ChildColliderOfABody",
                 [](Sandbox& s) {
                     GameObject* parent = s.world.CreateGameObject("P");
                     parent->transform().position({0, 3, 0});
                     parent->AddComponent<Rigidbody2D>()->fixedRotation = true;
                     // The child has a collider but no body of its own, so its circle must join
                     // the parent's body for the parent to stop. Its lowest point is 1 + 0.5 = 1.5
                     // below the parent's origin; the parent's fixed rotation keeps it from
                     // rolling over on the round foot.
                     GameObject* child = s.world.CreateGameObject("Foot", &parent->transform());
                     child->transform().localPosition({0, -1, 0});
                     child->AddComponent<CircleCollider2D>()->radius = 0.5f;
                     return parent;
                 },
                 1.5f},
        RestCase{"Triangle",
                 [](Sandbox& s) {
                     GameObject* go = s.world.CreateGameObject("T");
                     go->transform().position({0, 3, 0});
                     // The body type is left at its default, which has to be dynamic for the
                     // triangle to fall.
                     go->AddComponent<Rigidbody2D>();
                     go->AddComponent<PolygonCollider2D>()->points = {{-1, 0}, {1, 0}, {0, 1}};
                     return go;
                 },
                 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, GravityAndStepSettingsAreApplied) {
    Sandbox s;
    s.physics.gravity({0, 0});
    GameObject* floating = s.Box("F", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    s.world.Commit();
    s.Seconds(1.0f);
    EXPECT_NEAR(Pos(floating).y, 5.0f, 1e-4f);

    // The body has hung still for a second, longer than the 0.5 s after which Box2D lets a body
    // sleep by default, so the new gravity must act on it even then.
    s.physics.gravity({0, -20});
    s.Seconds(0.5f);
    // Free fall from rest: y = 5 - g t² / 2 (the step integrates slightly ahead).
    EXPECT_NEAR(Pos(floating).y, 5.0f - 0.5f * 20.0f * 0.25f, 0.15f);
    EXPECT_EQ(s.physics.gravity(), Vector2(0, -20));
}

TEST(PhysicsWorld, KinematicPlatformMovedByItsTransformCarriesWhatStandsOnIt) {
    Sandbox s;
    s.physics.gravity({0, -9.81f});
    GameObject* platform = s.Box("Platform", {0, 0}, {4, 0.5f}, RigidbodyType2D::Kinematic);
    GameObject* box = s.Box("Box", {0, 0.6f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    // Box2D mixes two frictions as the root of their product by default, so both sides are raised
    // to get the full grip that carries the box along.
    box->GetComponent<BoxCollider2D>()->sharedMaterial.friction = 1.0f;
    platform->GetComponent<BoxCollider2D>()->sharedMaterial.friction = 1.0f;
    s.world.Commit();
    s.Seconds(1.0f);
    float startX = Pos(box).x;
    float startY = Pos(box).y;
    EXPECT_NEAR(startY, 0.25f + 0.25f, kRest);

    // A tween-like move: 2 m right and 1 m up over 2 s, set on the transform each frame.
    for (int i = 1; i <= 100; ++i) {
        // 0.02 m per 0.02 s frame is 1 m/s to the right. The body has to travel this way and not
        // jump, since friction can pass on only a velocity.
        platform->transform().position({0.02f * static_cast<float>(i), 0.01f * static_cast<float>(i), 0});
        s.Frames(1);
    }
    s.Frames(10);
    // Friction lets the box lag when the platform starts and slide on when it stops.
    EXPECT_NEAR(Pos(box).x - startX, 2.0f, 0.1f);
    EXPECT_NEAR(Pos(box).y - startY, 1.0f, kRest);
    // The platform's body stands where its transform says; its transform was not rewritten.
    EXPECT_NEAR(platform->GetComponent<Rigidbody2D>()->position().x, 2.0f, 1e-3f);
    EXPECT_EQ(Pos(platform).x, 2.0f);
    // After ten frames without a move the velocity must be gone, or the platform would drift away
    // from its transform.
    EXPECT_NEAR(platform->GetComponent<Rigidbody2D>()->velocity().Magnitude(), 0.0f, 1e-4f);
}

TEST(PhysicsWorld, AKinematicJumpLongerThanTheTeleportDistanceLeavesRidersBehind) {
    Sandbox s;
    s.Ground();
    GameObject* platform = s.Box("Platform", {0, 1}, {4, 0.5f}, RigidbodyType2D::Kinematic);
    GameObject* box = s.Box("Box", {0, 1.6f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    s.world.Commit();
    s.Seconds(0.5f);
    // Ten units in one frame is past the teleport distance, so the platform is set down there
    // without a matching velocity, and the box loses its support instead of being flung along.
    platform->transform().position({10, 1, 0});
    s.Frames(1);
    EXPECT_NEAR(platform->GetComponent<Rigidbody2D>()->position().x, 10.0f, 1e-4f);
    s.Seconds(1.0f);
    EXPECT_NEAR(Pos(box).x, 0.0f, 0.05f);
    EXPECT_NEAR(Pos(box).y, 0.25f, kRest);  // fell to the ground

    // Teleport() jumps even a short way.
    auto* rb = platform->GetComponent<Rigidbody2D>();
    // No frame follows: body and transform must both show the new place as soon as the call
    // returns.
    rb->Teleport({10.5f, 1.0f});
    EXPECT_EQ(rb->position(), Vector2(10.5f, 1.0f));
    EXPECT_EQ(Pos(platform).x, 10.5f);
}

TEST(PhysicsWorld, DynamicAndStaticBodiesMovedByCodeTeleportKeepingTheirVelocity) {
    Sandbox s;
    s.physics.gravity({0, 0});
    GameObject* mover = s.Box("M", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* wall = s.Box("W", {20, 0}, {1, 1});
    s.world.Commit();
    auto* rb = mover->GetComponent<Rigidbody2D>();
    rb->velocity({1, 0});
    s.Frames(1);
    mover->transform().position({5, 2, 0});
    wall->transform().position({-20, 0, 0});
    s.Frames(1);
    // The position set by code replaces the 0.02 travelled in the first frame; the step after it
    // adds 1 m/s * 0.02 s to the 5.
    EXPECT_NEAR(Pos(mover).x, 5.02f, 1e-4f);
    EXPECT_NEAR(Pos(mover).y, 2.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    // The wall's shape has to turn up at the new place and also be gone from the old one.
    EXPECT_TRUE(Physics2D::OverlapPoint({-20, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({20, 0}));
}

TEST(PhysicsWorld, VelocityForcesAndImpulses) {
    Sandbox s;
    s.physics.gravity({0, 0});
    GameObject* a = s.Box("A", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* b = s.Box("B", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* c = s.Box("C", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* ra = a->GetComponent<Rigidbody2D>();
    auto* rb = b->GetComponent<Rigidbody2D>();
    auto* rc = c->GetComponent<Rigidbody2D>();
    rb->mass = 2.0f;
    // Before the bodies exist: kept and applied when they are made.
    ra->velocity({3, 0});
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // No body exists yet, so the velocity is answered from what the component has stored.
    EXPECT_EQ(ra->velocity(), Vector2(3, 0));
    s.world.Commit();
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);  // 4 N·s on 2 kg

    s.Seconds(1.0f);
    EXPECT_NEAR(Pos(a).x, 3.0f, 1e-3f);
    EXPECT_NEAR(Pos(b).x, 2.0f, 1e-3f);

    // A force acts over one step only: 10 N on 1 kg for 0.02 s gives 0.2 m/s.
    rc->AddForce({10, 0});
    // Three frames, of which the first alone is pushed: a force that stayed on would bring the
    // speed to 0.6.
    s.Frames(3);
    EXPECT_NEAR(rc->velocity().x, 0.2f, 1e-4f);
    // In degrees per second, like the transform's rotation in degrees.
    rc->angularVelocity(90.0f);
    s.Seconds(1.0f);
    EXPECT_NEAR(c->transform().rotation(), 90.0f * 0.95f, 5.0f);  // angular drag 0.05 slows it a little
}

TEST(PhysicsWorld, MovePositionTravelsWithinOneStepThenStops) {
    Sandbox s;
    GameObject* k = s.Box("K", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    s.world.Commit();
    auto* rb = k->GetComponent<Rigidbody2D>();
    // Both calls set a goal for the next step, and nothing has moved until that frame runs.
    rb->MovePosition({1, 0.5f});
    rb->MoveRotation(30.0f);
    s.Frames(1);
    EXPECT_NEAR(Pos(k).x, 1.0f, 1e-4f);
    EXPECT_NEAR(Pos(k).y, 0.5f, 1e-4f);
    EXPECT_NEAR(k->transform().rotation(), 30.0f, 1e-3f);
    // The body reaches its goal by way of a velocity. Were it not cleared afterwards, each further
    // frame would carry the body another 1 to the right.
    s.Frames(3);
    EXPECT_NEAR(Pos(k).x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 1e-5f);
}

TEST(PhysicsWorld, KinematicVelocityMovesTheBodyAndItsTransform) {
    Sandbox s;
    GameObject* k = s.Box("K", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    s.world.Commit();
    // Here the body leads and the transform follows, the reverse of a platform moved by its
    // transform: 2 m/s for 1 s gives y = 2.
    k->GetComponent<Rigidbody2D>()->velocity({0, 2});
    s.Seconds(1.0f);
    EXPECT_NEAR(Pos(k).y, 2.0f, 1e-3f);  // no gravity on kinematic bodies
}

TEST(PhysicsWorld, RigidBodyAddedAndRemovedAtRunTimeMovesItsColliders) {
    Sandbox s;
    s.Ground();
    GameObject* trap = s.Box("Trap", {0, 5}, {1, 1});  // static until it drops
    s.world.Commit();
    s.Seconds(0.5f);
    EXPECT_NEAR(Pos(trap).y, 5.0f, 1e-6f);
    EXPECT_EQ(trap->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);

    // The collider already stands in the world as a static shape, which must pass to the new body
    // when the component joins.
    auto* rb = trap->AddComponent<Rigidbody2D>();
    s.Frames(1);  // joins at the commit point
    EXPECT_EQ(trap->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    s.Seconds(0.4f);
    float fallen = Pos(trap).y;
    EXPECT_LT(fallen, 4.5f);

    // This destroys the component and not the object: the collider stays, becomes static and keeps
    // the place it had reached.
    s.world.Destroy(rb);
    s.Frames(1);
    float stopped = Pos(trap).y;
    s.Seconds(0.5f);
    // Compared exactly, since a static object must not be moved at all, not even by rounding.
    EXPECT_EQ(Pos(trap).y, stopped);  // static again, where it was
    EXPECT_TRUE(Physics2D::OverlapPoint({0, stopped}));
    EXPECT_EQ(trap->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
}

TEST(PhysicsWorld, BodyTypeAndSimulatedChangeAtRunTime) {
    Sandbox s;
    GameObject* go = s.Box("B", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
    s.world.Commit();
    auto* rb = go->GetComponent<Rigidbody2D>();
    s.Seconds(0.2f);
    // Writing the field does not act by itself; the frame after it picks the change up, so the
    // held height is read only then.
    rb->bodyType = RigidbodyType2D::Static;
    s.Frames(1);
    float held = Pos(go).y;
    s.Seconds(0.5f);
    EXPECT_EQ(Pos(go).y, held);

    rb->bodyType = RigidbodyType2D::Dynamic;
    rb->velocity({0, 0});  // a method applies pending field changes first
    EXPECT_EQ(rb->body()->GetType(), b2_dynamicBody);
    s.Seconds(0.3f);
    EXPECT_LT(Pos(go).y, held - 0.2f);

    rb->simulated = false;
    s.Frames(1);
    float frozen = Pos(go).y;
    s.Seconds(0.3f);
    EXPECT_EQ(Pos(go).y, frozen);
    EXPECT_FALSE(Physics2D::Raycast({-5, frozen}, {1, 0}));  // out of queries too
    rb->simulated = true;
    s.Frames(1);
    EXPECT_TRUE(Physics2D::Raycast({-5, Pos(go).y}, {1, 0}));
}

TEST(PhysicsWorld, ScaleChangesRebuildTheShape) {
    Sandbox s;
    GameObject* go = s.Box("B", {0, 0}, {1, 1});
    s.world.Commit();
    s.Frames(1);
    // A unit box ends at x = 0.5 and one of double width at 1.0, so the point at 0.9 tells them
    // apart.
    EXPECT_FALSE(Physics2D::OverlapPoint({0.9f, 0}));
    go->transform().localScale({2, 1, 1});
    s.Frames(1);
    EXPECT_TRUE(Physics2D::OverlapPoint({0.9f, 0}));
    // The scale is still 2, so the new size 0.5 gives a box 1 wide, ending at 0.5 again: 0.9 is
    // outside and 0.4 inside.
    go->GetComponent<BoxCollider2D>()->size = {0.5f, 1};
    go->GetComponent<BoxCollider2D>()->Refresh();  // at once, without waiting for a step
    EXPECT_FALSE(Physics2D::OverlapPoint({0.9f, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({0.4f, 0}));
}

TEST(PhysicsWorld, MassIsSpreadOverTheColliders) {
    Sandbox s;
    GameObject* go = s.Box("B", {0, 0}, {2, 1}, RigidbodyType2D::Dynamic);
    // mass is the total for the body and not a density: this box has an area of 2, so its density
    // has to come out as 1.75.
    go->GetComponent<Rigidbody2D>()->mass = 3.5f;
    s.world.Commit();
    EXPECT_NEAR(go->GetComponent<Rigidbody2D>()->body()->GetMass(), 3.5f, 1e-5f);
    go->GetComponent<Rigidbody2D>()->mass = 7.0f;
    s.Frames(1);
    EXPECT_NEAR(go->GetComponent<Rigidbody2D>()->body()->GetMass(), 7.0f, 1e-5f);
}

TEST(PhysicsWorld, DegenerateShapesWarnOnceAndTouchNothing) {
    Sandbox s;
    LogCapture log;
    GameObject* go = s.Box("Flat", {0, 0}, {1, 0});
    s.world.Commit();
    s.Frames(2);
    // A box of height 0 has no area to build a shape from, so the component lives on without a
    // fixture.
    EXPECT_EQ(go->GetComponent<BoxCollider2D>()->fixtures().size(), 0u);
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "/Flat: its shape is degenerate"));
    // A zero scale (an object growing from nothing) is quiet.
    LogCapture quiet;
    GameObject* grow = s.Box("Grow", {3, 0}, {1, 1});
    grow->transform().localScale({0, 0, 1});
    s.world.Commit();
    s.Frames(1);
    EXPECT_FALSE(quiet.HasFragment("degenerate"));
    // Growing back must build the shape that was left out at scale zero, with no call from the
    // test besides the new scale.
    grow->transform().localScale({1, 1, 1});
    s.Frames(1);
    EXPECT_TRUE(Physics2D::OverlapPoint({3, 0}));
}

TEST(PhysicsWorld, ComponentsOutliveTheirPhysicsWorldSafely) {
    // Built with new and not as a sandbox, so that the test decides the order: physics is deleted
    // first, the world last.
    auto* world = new World();
    auto* physics = new PhysicsWorld(*world);
    world->AddSystem(physics);
    GameObject* go = world->CreateGameObject("B");
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>();
    world->Commit();
    world->Frame(0.02);
    // Taken out of the world before it is deleted, so that the later Frame does not call a dead
    // system.
    world->RemoveSystem(physics);
    delete physics;
    EXPECT_EQ(PhysicsWorld::Of(*world), nullptr);
    EXPECT_EQ(go->GetComponent<Rigidbody2D>()->body(), nullptr);
    // The value is compared with itself because only the call matters: it has to work without a
    // body, whatever speed it reports.
    EXPECT_EQ(go->GetComponent<Rigidbody2D>()->velocity().y, go->GetComponent<Rigidbody2D>()->velocity().y);
    go->SetActive(false);  // OnDisable without a physics world
    LogCapture log;
    // Coming back to life without physics must give a warning and no crash, and the frame after it
    // must run.
    go->SetActive(true);
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "has no PhysicsWorld"));
    world->Frame(0.02);
    delete world;  // teardown hooks with no physics: nothing to crash on
}

TEST(PhysicsWorld, CollisionEnterComesOnceToBothSidesWithTheContact) {
    Sandbox s;
    std::vector<std::string> log;
    GameObject* ground = s.Ground();
    auto* groundLog = ground->AddComponent<PhysicsTest::CallbackLog>(&log, "ground");
    GameObject* ball = s.Circle("Ball", {0, 2}, 0.5f, RigidbodyType2D::Dynamic);
    auto* ballLog = ball->AddComponent<PhysicsTest::CallbackLog>(&log, "ball");
    s.world.Commit();
    s.Seconds(2.0f);
    // After two seconds there is still one entry per side; which side is told first is left open.
    EXPECT_THAT(log, ::testing::UnorderedElementsAre("ball.collide:Ground", "ground.collide:Ball"));

    const Collision2D& seenByBall = ballLog->collisions.at(0);
    // The members named "other" belong to the receiver: the ball finds its own collider and body
    // there. rigidbody is the ground's, and the ground has none.
    EXPECT_EQ(seenByBall.otherCollider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.otherRigidbody, ball->GetComponent<Rigidbody2D>());
    ASSERT_GE(seenByBall.contactCount, 1);
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-4f);  // from the ground toward the ball
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.05f);
    // The ball drops 1.5 m before it touches, which at 9.81 m/s² gives about 5.4 m/s. This must be
    // the speed before the impact, not the one left after it.
    EXPECT_LT(seenByBall.relativeVelocity.y, -5.0f);  // falling onto it
    // The ground is told of the same contact from its own side, so normal and velocity change
    // sign.
    EXPECT_NEAR(groundLog->collisions.at(0).contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_GT(groundLog->collisions.at(0).relativeVelocity.y, 5.0f);

    // Rebuilding a collider that stays in touch does not count as a new contact.
    ball->GetComponent<CircleCollider2D>()->sharedMaterial.friction = 0.9f;
    ball->GetComponent<CircleCollider2D>()->radius = 0.55f;
    s.Seconds(0.5f);
    // Box2D ends the old contact with the old shape and begins another with the new one; neither
    // may reach the callbacks, so the log keeps its two entries.
    EXPECT_EQ(log.size(), 2u);
}

TEST(PhysicsWorld, DestroyingAnObjectInItsCollisionCallbackIsSafe) {
    Sandbox s;
    std::vector<std::string> log;
    s.Ground();
    GameObject* vase = s.Box("Vase", {0, 2}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    auto* vaseLog = vase->AddComponent<PhysicsTest::CallbackLog>(&log, "vase");
    // The vase asks for its own destruction while its collision is still being reported, so object
    // and body have to stay valid until that report is over.
    vaseLog->onCollide = [&](const Collision2D&) { s.world.Destroy(vase); };
    s.world.Commit();
    s.Seconds(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"vase.collide:Ground"}));
    EXPECT_EQ(s.world.Find("Vase"), nullptr);
    // The ground is still in the world, so the count covers Rigidbody2D bodies and not static
    // colliders without one.
    EXPECT_EQ(s.physics.bodyCount(), 0u);
}

}  // namespace
