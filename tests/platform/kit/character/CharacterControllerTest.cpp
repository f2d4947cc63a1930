#include "platform/kit/character/CharacterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "KitStage.h"
#include "platform/engine/Mathf.h"
#include "platform/kit/character/CharacterCarrySystem.h"
#include "platform/tween/TransformTweens.h"

using namespace KitTest;

namespace {

constexpr float kTol = 0.02f;  // physics positions

TEST(CharacterController, WalkAcceleratesToWalkSpeedAndStopsFlushAtAWall) {
    Stage s;
    s.Ground();
    s.Wall(4.0f);
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(5);
    ASSERT_TRUE(h.grounded());

    s.input.Hold("Horizontal");
    // acceleration 60 u/s² at 0.02 s frames: 1.2 u/s more per frame, 5 u/s after five.
    s.Frames(2);
    EXPECT_GT(h.controller->Speed().x, 0.0f);
    EXPECT_LT(h.controller->Speed().x, h.walk->walkSpeed);
    s.Frames(4);
    EXPECT_FLOAT_EQ(h.controller->Speed().x, h.walk->walkSpeed);
    EXPECT_EQ(h.character->movementState.CurrentState, MovementState::Walking);
    EXPECT_TRUE(h.character->isFacingRight());

    s.Frames(60);
    // The collider's right face rests on the wall's face and stays there.
    EXPECT_NEAR(h.position().x + 0.4f, 4.0f, kTol);
    EXPECT_LE(h.position().x + 0.4f, 4.0f + 1e-4f);
    EXPECT_TRUE(h.controller->State().IsCollidingRight);
    EXPECT_FALSE(h.controller->State().IsCollidingLeft);
    EXPECT_EQ(h.character->movementState.CurrentState, MovementState::Idle);  // walking into a wall stops the walk
    EXPECT_TRUE(h.grounded());

    // Let go: slows at `deceleration` and stands.
    s.input.Release("Horizontal");
    s.input.SetAxis("Horizontal", -1.0f);
    s.Frames(30);
    EXPECT_FALSE(h.character->isFacingRight());
    EXPECT_FLOAT_EQ(h.controller->Speed().x, -h.walk->walkSpeed);
    s.input.SetAxis("Horizontal", 0.0f);
    s.Frames(10);
    EXPECT_EQ(h.controller->Speed().x, 0.0f);
    EXPECT_EQ(h.character->movementState.CurrentState, MovementState::Idle);
}

TEST(CharacterController, FallsOntoTheGroundAndRestsWithoutCreeping) {
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 3.0f});
    s.Frames(1);
    EXPECT_FALSE(h.grounded());
    int frames = s.FramesUntil([&] { return h.grounded(); });
    EXPECT_LT(frames, 40);
    EXPECT_TRUE(h.controller->State().JustGotGrounded);
    EXPECT_NEAR(h.feet(), 0.0f, 1e-3f);
    // At rest nothing moves, frame after frame.
    Vector2 rest = h.position();
    for (int i = 0; i < 100; ++i) {
        s.Frames(1);
        ASSERT_TRUE(h.grounded()) << "frame " << i;
        ASSERT_EQ(h.position(), rest) << "frame " << i;
    }
    EXPECT_FALSE(h.controller->State().JustGotGrounded);
    EXPECT_TRUE(h.controller->State().WasGroundedLastFrame);
    EXPECT_EQ(h.controller->StandingOnObject()->name(), "Ground");
}

TEST(CharacterController, HeadHitsACeilingAndFallsBack) {
    Stage s;
    s.Ground();
    s.Block("Ceiling", {0.0f, 3.5f}, {6.0f, 1.0f});  // underside at y = 3
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(3);
    s.input.Hold("Jump");
    float top = 0.0f;
    bool hitAbove = false;
    for (int i = 0; i < 60; ++i) {
        s.Frames(1);
        top = std::max(top, h.position().y + 1.0f);
        hitAbove = hitAbove || h.controller->State().IsCollidingAbove;
    }
    EXPECT_TRUE(hitAbove);
    EXPECT_NEAR(top, 3.0f, kTol);
    EXPECT_LE(top, 3.0f + 1e-4f);
    EXPECT_TRUE(h.grounded());
}

// Slopes: walked up and down at the walk speed along the surface, stood on without
// sliding; steeper than maximumSlopeAngle is a wall.
struct SlopeCase {
    float degrees;
    bool walkable;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class CharacterControllerSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(CharacterControllerSlope, WalkedAtSteadySpeedOrBlocked) {
    const SlopeCase c = GetParam();
    Stage s;
    s.Ground(-20.0f, 2.0f);
    s.Ramp(2.0f, c.degrees, 3.0f);
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(3);
    s.input.Hold("Horizontal");
    s.Frames(20);  // up to speed and onto the ramp
    const float rad = c.degrees * Engine::Mathf::Deg2Rad;
    const float rampTop = std::tan(rad) * 3.0f;
    if (!c.walkable) {
        s.Frames(60);
        EXPECT_NEAR(h.position().x + 0.4f, 2.0f, kTol);
        EXPECT_TRUE(h.controller->State().IsCollidingRight);
        EXPECT_NEAR(h.feet(), 0.0f, kTol);
        return;
    }
    // On the ramp: every frame covers walkSpeed × dt along the surface, grounded.
    int onRamp = 0;
    for (int i = 0; i < 60 && h.position().x + 0.4f < 4.5f; ++i) {
        Vector2 before = h.position();
        s.Frames(1);
        Vector2 step = h.position() - before;
        if (h.position().x - 0.4f > 2.05f && h.position().x + 0.4f < 4.9f) {
            ++onRamp;
            EXPECT_NEAR(step.Magnitude(), h.walk->walkSpeed * Stage::kFrame, 0.01f) << "frame " << i;
            EXPECT_TRUE(h.grounded()) << "frame " << i;
            EXPECT_NEAR(h.controller->State().SlopeAngle, c.degrees, 0.5f);
        }
    }
    EXPECT_GT(onRamp, 3);

    // Standing on it: no slide, frame after frame.
    s.input.Release("Horizontal");
    s.Frames(15);
    ASSERT_TRUE(h.grounded());
    Vector2 rest = h.position();
    s.Frames(100);
    EXPECT_NEAR(h.position().x, rest.x, 1e-4f);
    EXPECT_NEAR(h.position().y, rest.y, 1e-4f);

    // Over the top and back down to the flat: never airborne on the way down.
    s.input.Hold("Horizontal");
    s.Frames(40);
    EXPECT_NEAR(h.feet(), rampTop, kTol);
    s.input.Release("Horizontal");
    s.input.SetAxis("Horizontal", -1.0f);
    int airborne = 0;
    for (int i = 0; i < 150; ++i) {
        s.Frames(1);
        if (!h.grounded()) ++airborne;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_NEAR(h.feet(), 0.0f, kTol);
}

INSTANTIATE_TEST_SUITE_P(Angles, CharacterControllerSlope,
                         ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{35.0f, true}, SlopeCase{48.0f, true},
                                           SlopeCase{60.0f, false}));

TEST(CharacterController, OneWayPlatformIsJumpedThroughLandedOnAndNeverSnagsFromTheSide) {
    Stage s;
    s.Ground();
    s.Block("Ledge", {0.0f, 1.75f}, {3.0f, 0.5f}, "OneWayPlatforms");  // top at 2
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(3);

    // Up through it from below, down onto its top.
    s.input.Hold("Jump");
    s.Frames(60);
    s.input.Release("Jump");
    s.Frames(20);
    EXPECT_TRUE(h.grounded());
    EXPECT_NEAR(h.feet(), 2.0f, kTol);
    EXPECT_EQ(h.controller->StandingOnObject()->name(), "Ledge");

    // Walking off its end and back under it: its side stops nothing.
    s.input.Hold("Horizontal");
    s.Frames(50);
    EXPECT_NEAR(h.feet(), 0.0f, kTol);
    s.input.Release("Horizontal");
    s.input.SetAxis("Horizontal", -1.0f);
    float leftmost = h.position().x;
    for (int i = 0; i < 120; ++i) {
        s.Frames(1);
        leftmost = std::min(leftmost, h.position().x);
        ASSERT_FALSE(h.controller->State().IsCollidingLeft) << "frame " << i;
    }
    EXPECT_LT(leftmost, -2.0f);
}

// A character on a moving platform keeps its place on it to 1e-3 and stays grounded,
// whatever moves the platform, in every direction and at every frame rate.
struct CarryCase {
    const char* name;
    float frame;  // seconds
    // Sets the platform in motion.
    std::function<void(Stage&, GameObject* platform, GameObject* parent)> start;
};
void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }

class CharacterControllerCarry : public ::testing::TestWithParam<CarryCase> {};

TEST_P(CharacterControllerCarry, OffsetStaysConstantAndGrounded) {
    const CarryCase& c = GetParam();
    Stage s;
    GameObject* parent = s.world.CreateGameObject("Rig");
    parent->transform().position({0.0f, 3.0f, 0.0f});
    GameObject* platform = s.MovingPlatform({0.0f, 3.0f}, {4.0f, 0.5f});  // top at 3.25
    platform->transform().SetParent(&parent->transform());
    Hero h = s.Character("A", {0.5f, 3.25f});
    s.Frames(5);
    ASSERT_TRUE(h.grounded());
    c.start(s, platform, parent);

    auto offset = [&] {
        Vector3 p = platform->transform().position();
        return Vector2{h.position().x - p.x, h.position().y - p.y};
    };
    s.Frames(1, c.frame);
    Vector2 first = offset();
    float worst = 0.0f;
    float travelled = 0.0f;
    Vector3 startPos = platform->transform().position();
    for (int i = 0; i < 200; ++i) {
        s.Frames(1, c.frame);
        Vector2 d = offset() - first;
        worst = std::max(worst, std::max(std::fabs(d.x), std::fabs(d.y)));
        ASSERT_TRUE(h.grounded()) << "frame " << i;
        Vector3 p = platform->transform().position();
        travelled = std::max(travelled, (Vector2{p.x, p.y} - Vector2{startPos.x, startPos.y}).Magnitude());
    }
    EXPECT_LT(worst, 1e-3f);
    EXPECT_GT(travelled, 1.5f);  // it really went somewhere
    EXPECT_TRUE(h.controller->State().OnAMovingPlatform);
}

void Tweened(Stage&, GameObject* platform, GameObject*, Vector3 by) {
    Vector3 p = platform->transform().position();
    TransformTweens::Move(platform->transform(), p + by, 1.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

const CarryCase kCarryCases[] = {
    {"TweenSideways", 0.02f, [](Stage& s, GameObject* p, GameObject* r) { Tweened(s, p, r, {3.0f, 0.0f, 0.0f}); }},
    {"TweenUp", 0.02f, [](Stage& s, GameObject* p, GameObject* r) { Tweened(s, p, r, {0.0f, 3.0f, 0.0f}); }},
    {"TweenDown", 0.02f, [](Stage& s, GameObject* p, GameObject* r) { Tweened(s, p, r, {0.0f, -2.5f, 0.0f}); }},
    {"TweenDiagonal60Hz", 1.0f / 60.0f,
     [](Stage& s, GameObject* p, GameObject* r) { Tweened(s, p, r, {2.0f, 2.0f, 0.0f}); }},
    {"TweenSideways30Hz", 1.0f / 30.0f,
     [](Stage& s, GameObject* p, GameObject* r) { Tweened(s, p, r, {3.0f, 0.0f, 0.0f}); }},
    {"TweenDown144Hz", 1.0f / 144.0f,
     [](Stage& s, GameObject* p, GameObject* r) { Tweened(s, p, r, {0.0f, -2.5f, 0.0f}); }},
    {"ParentTweened60Hz", 1.0f / 60.0f,
     [](Stage&, GameObject*, GameObject* rig) {
         TransformTweens::Move(rig->transform(), {-2.0f, 5.0f, 0.0f}, 1.2f).SetLoops(-1, LoopType::Yoyo);
     }},
    {"BodyVelocity", 0.02f,
     [](Stage&, GameObject* p, GameObject*) { p->GetComponent<Rigidbody2D>()->velocity({2.0f, 1.0f}); }},
};

INSTANTIATE_TEST_SUITE_P(Movers, CharacterControllerCarry, ::testing::ValuesIn(kCarryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterController, CarryStopsAtAWallAndTheRiderSlidesOff) {
    Stage s;
    s.Ground();
    s.Wall(5.0f);
    GameObject* platform = s.MovingPlatform({0.0f, 2.0f}, {3.0f, 0.5f});  // top 2.25
    Hero h = s.Character("A", {1.0f, 2.25f});
    s.Frames(5);
    ASSERT_TRUE(h.grounded());
    platform->GetComponent<Rigidbody2D>()->velocity({3.0f, 0.0f});
    // The platform passes under the wall; the wall holds the rider back, on the platform
    // until the platform's left end passes under its feet, then on the ground.
    bool stopped = false;
    for (int i = 0; i < 140; ++i) {
        s.Frames(1);
        ASSERT_LE(h.position().x + 0.4f, 5.0f + 1e-4f) << "frame " << i;
        stopped = stopped || h.controller->State().IsCollidingRight;
    }
    EXPECT_TRUE(stopped);
    EXPECT_NEAR(h.position().x + 0.4f, 5.0f, kTol);
    EXPECT_NEAR(h.feet(), 0.0f, kTol);
}

TEST(CharacterController, MovingPlatformPushesAStandingCharacterAside) {
    Stage s;
    s.Ground();
    GameObject* platform = s.MovingPlatform({-3.0f, 1.0f}, {1.0f, 2.0f});
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(5);
    platform->GetComponent<Rigidbody2D>()->velocity({2.0f, 0.0f});
    s.Frames(100);  // two seconds: its right face goes from -2.5 to 1.5
    Vector3 p = platform->transform().position();
    EXPECT_NEAR(h.position().x - 0.4f, p.x + 0.5f, 0.05f);
    EXPECT_TRUE(h.grounded());
}

// Two characters: the top one stands on the bottom one, is carried by it, and the bottom
// one can jump with it aboard, whichever of the two was made first.
class CharacterControllerStack : public ::testing::TestWithParam<bool> {};

TEST_P(CharacterControllerStack, StandsOnTheOtherAndIsCarried) {
    const bool riderFirst = GetParam();
    Stage s;
    s.Ground();
    Hero bottom, top;
    if (riderFirst) {
        top = s.Character("Top", {0.2f, 4.0f}, CharacterType::AI, "Player2");
        bottom = s.Character("Bottom", {0.0f, 0.0f});
    } else {
        bottom = s.Character("Bottom", {0.0f, 0.0f});
        top = s.Character("Top", {0.2f, 4.0f}, CharacterType::AI, "Player2");
    }
    s.Frames(40);
    ASSERT_TRUE(top.grounded());
    EXPECT_NEAR(top.feet(), 2.0f, 1e-3f);
    EXPECT_EQ(top.controller->StandingOnObject(), bottom.object);
    EXPECT_EQ(top.controller->CarrierController(), bottom.controller);

    // The bottom one walks: the top one goes with it, exactly.
    float dx = top.position().x - bottom.position().x;
    s.input.Hold("Horizontal");
    for (int i = 0; i < 40; ++i) {
        s.Frames(1);
        ASSERT_NEAR(top.position().x - bottom.position().x, dx, 1e-3f) << "frame " << i;
        ASSERT_TRUE(top.grounded()) << "frame " << i;
    }
    EXPECT_GT(bottom.position().x, 2.5f);
    s.input.Release("Horizontal");
    s.Frames(10);

    // The bottom one jumps with the other aboard: its head is never stopped by its rider.
    s.input.Hold("Jump");
    float peak = 0.0f;
    for (int i = 0; i < 40; ++i) {
        s.Frames(1);
        peak = std::max(peak, bottom.feet());
        ASSERT_GE(top.feet(), bottom.feet() + 2.0f - 1e-3f) << "frame " << i;
    }
    EXPECT_NEAR(peak, bottom.jump->jumpHeight, 0.05f);
    s.input.Release("Jump");
    s.Frames(60);
    EXPECT_TRUE(bottom.grounded());
    EXPECT_TRUE(top.grounded());
    EXPECT_NEAR(top.feet(), 2.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, CharacterControllerStack, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RiderFirst" : "BottomFirst"; });

TEST(CharacterController, CharactersBlockEachOtherSidewaysButNeverTheirOwnCollider) {
    Stage s;
    s.Ground();
    Hero a = s.Character("A", {0.0f, 0.0f});
    Hero b = s.Character("B", {3.0f, 0.0f}, CharacterType::AI, "Player2");
    // A second collider of A's own, on the Player layer, in front of it: part of A's
    // body, so A's rays pass it.
    GameObject* shield = s.world.CreateGameObject("Shield", &a.object->transform());
    shield->layer(LayerMask::NameToLayer("Player"));
    shield->transform().localPosition({0.5f, 0.0f, 0.0f});
    shield->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    s.Frames(5);
    s.input.Hold("Horizontal");
    s.Frames(60);
    EXPECT_NEAR(a.position().x + 0.4f, b.position().x - 0.4f, kTol);
    EXPECT_TRUE(a.controller->State().IsCollidingRight);
    EXPECT_NEAR(b.position().x, 3.0f, 1e-4f);  // the one not in control stands
}

TEST(CharacterController, LeaningOnOrStandingOnADynamicBodyNeverShovesIt) {
    Stage s;
    s.Ground();
    GameObject* crate = s.Block("Crate", {2.0f, 0.5f}, {1.0f, 1.0f});
    crate->AddComponent<Rigidbody2D>()->fixedRotation = true;
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(20);
    const Vector3 rest = crate->transform().position();
    s.input.Hold("Horizontal");
    s.Frames(60);
    EXPECT_TRUE(h.controller->State().IsCollidingRight);
    EXPECT_LT(h.position().x + 0.4f, 1.5f);           // a hair away from its face,
    EXPECT_GT(h.position().x + 0.4f, 1.5f - 0.04f);   // so no contact forms
    EXPECT_NEAR(crate->transform().position().x, rest.x, 1e-3f);
    s.input.Release("Horizontal");
    h.controller->SetTransformPosition({2.0f, 2.5f});
    s.Frames(60);
    EXPECT_TRUE(h.grounded());
    EXPECT_EQ(h.controller->StandingOnObject(), crate);
    EXPECT_NEAR(h.feet(), 1.0f, 0.04f);
    EXPECT_NEAR(crate->transform().position().x, rest.x, 1e-3f);
    EXPECT_NEAR(crate->transform().position().y, rest.y, 2e-3f);
}

TEST(CharacterController, CollisionsOffFallsThroughAndOnAgainLands) {
    Stage s;
    s.Ground();
    s.Block("Low", {0.0f, -8.5f}, {10.0f, 1.0f});  // top at -8
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(5);
    h.controller->CollisionsOff();
    s.FramesUntil([&] { return h.position().y + 1.0f < -1.1f; });  // head below the ground
    EXPECT_FALSE(h.grounded());
    EXPECT_EQ(h.controller->StandingOn(), nullptr);
    h.controller->CollisionsOn();
    s.Frames(60);
    EXPECT_TRUE(h.grounded());
    EXPECT_NEAR(h.feet(), -8.0f, 1e-3f);
}

TEST(CharacterController, TeleportForgetsTheSupportAndGravityCanBeSwitchedOff) {
    Stage s;
    s.Ground();
    GameObject* platform = s.MovingPlatform({0.0f, 2.0f}, {3.0f, 0.5f});
    Hero h = s.Character("A", {0.0f, 2.25f});
    s.Frames(5);
    ASSERT_EQ(h.controller->StandingOnObject(), platform);
    h.controller->GravityActive(false);
    h.controller->SetTransformPosition({8.0f, 6.0f});
    EXPECT_EQ(h.controller->StandingOn(), nullptr);
    platform->GetComponent<Rigidbody2D>()->velocity({1.0f, 0.0f});
    s.Frames(30);
    EXPECT_NEAR(h.position().x, 8.0f, 1e-4f);  // not dragged by the old support
    EXPECT_NEAR(h.position().y, 6.0f, 1e-4f);  // and not falling
    h.controller->GravityActive(true);
    s.Frames(60);
    EXPECT_NEAR(h.feet(), 0.0f, 1e-3f);
}

TEST(CharacterController, WorldSpeedIncludesTheCarryAndSpeedDoesNot) {
    Stage s;
    GameObject* platform = s.MovingPlatform({0.0f, 0.0f}, {6.0f, 0.5f});
    Hero h = s.Character("A", {0.0f, 0.25f});
    s.Frames(5);
    platform->GetComponent<Rigidbody2D>()->velocity({2.0f, 0.0f});
    s.Frames(10);
    EXPECT_NEAR(h.controller->WorldSpeed().x, 2.0f, 1e-3f);
    EXPECT_EQ(h.controller->Speed().x, 0.0f);
}

TEST(CharacterCarrySystem, OneSystemPerWorldWhileControllersLive) {
    Stage s;
    Hero a = s.Character("A", {0.0f, 0.0f});
    Hero b = s.Character("B", {2.0f, 0.0f});
    s.world.Commit();
    ASSERT_NE(CharacterCarrySystem::Of(s.world), nullptr);
    EXPECT_EQ(CharacterCarrySystem::Of(s.world)->controllerCount(), 2u);
    a.object->SetActive(false);
    EXPECT_EQ(CharacterCarrySystem::Of(s.world)->controllerCount(), 1u);
    s.world.Destroy(b.object);
    s.world.Commit();
    EXPECT_EQ(CharacterCarrySystem::Of(s.world), nullptr);
    a.object->SetActive(true);
    EXPECT_NE(CharacterCarrySystem::Of(s.world), nullptr);
}

}  // namespace
