// The scenery pieces on the fixture stage (tests/fixtures/scenery), with the shipped
// prefabs: grass that sways for a stickman, a cracked wall that only a stickman bursts,
// a pot that shatters on its first knock, a rope bridge the stickmen cross, and a seat
// that stays upright on a turning arm.
#include <gtest/gtest.h>

#include <cmath>

#include "level/LevelStage.h"
#include "objects/DestroyOnCollision.h"
#include "objects/Rope.h"
#include "platform/anim/skeleton/AnimationState.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/TrackEntry.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"


namespace {

using Engine::Vector3;

struct SceneryStage : LevelTest::Stage {
    SceneryStage() {
        UseGame(LevelTest::FixtureAssets("scenery"));
        Load("Level 4");
    }
    Vector3 Blue() const { return Find("/StickmanBlue")->transform().position(); }
    // Walks the blue stickman right until it passes x (at most `limit` seconds).
    void WalkRightTo(float x, double limit = 6.0) {
        input.SetAxis("Horizontal", 1.0f);
        for (double t = 0; t < limit && Blue().x < x; t += kFrame) Seconds(kFrame);
        input.SetAxis("Horizontal", 0.0f);
    }
};

TEST(Scenery, GrassSwaysForAStickmanEachTimeFromTheStart) {
    SceneryStage stage;
    auto* tuft = stage.Get<Engine::SkeletonAnimation>("/Grass/Tuft");
    ASSERT_NE(tuft->state(), nullptr);
    EXPECT_EQ(tuft->state()->GetCurrent(0)->name(), "idle");
    stage.WalkRightTo(-3.5f);
    ASSERT_NE(tuft->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(tuft->state()->GetCurrent(0)->name(), "impact");
    EXPECT_FALSE(tuft->state()->GetCurrent(0)->loop);
    // Out of the tuft, then back through it: the sway starts again from its beginning.
    stage.WalkRightTo(-2.0f);
    stage.Seconds(0.4);
    const float before = tuft->state()->GetCurrent(0)->trackTime();
    EXPECT_GT(before, 0.3f);
    stage.input.SetAxis("Horizontal", -1.0f);
    for (int i = 0; i < 120 && stage.Blue().x > -3.0f; ++i) stage.Seconds(LevelTest::Stage::kFrame);
    stage.input.SetAxis("Horizontal", 0.0f);
    EXPECT_LT(tuft->state()->GetCurrent(0)->trackTime(), 0.3f) << "started again";
}

TEST(Scenery, OnlyAStickmanBurstsTheCrackedWall) {
    SceneryStage stage;
    auto* wall = stage.Find("/WallCrack/Wall");
    auto* rubble = stage.Get<Engine::ParticleSystem>("/WallCrack/Rubble");
    stage.Seconds(0.5);
    EXPECT_TRUE(wall->activeSelf()) << "the ground and the grass touch it without breaking it";
    stage.WalkRightTo(-1.9f, 3.0);  // it slides about 0.3 on after letting go
    stage.Seconds(0.3);
    EXPECT_TRUE(wall->activeSelf()) << "a stickman close by, not touching it";
    EXPECT_FALSE(rubble->isPlaying());
    stage.WalkRightTo(1.5f, 2.0);
    EXPECT_FALSE(wall->activeSelf()) << "touched by the stickman, it is gone";
    EXPECT_TRUE(rubble->isPlaying());
    EXPECT_GT(rubble->particleCount(), 10);
    EXPECT_GT(stage.Blue().x, 1.4f) << "and the way is open";
}

TEST(Scenery, APotShattersOnItsFirstKnockAndItsShardsFlyOn) {
    SceneryStage stage;
    auto* pot = stage.Find("/BreakablePot/Pot");
    auto* breaker = stage.Get<Engine::Collider2D>("/BreakablePot/Pot/Breaker");
    auto* shards = stage.Get<Engine::ParticleSystem>("/BreakablePot/Shards");
    EXPECT_TRUE(pot->activeSelf());
    const Engine::Bounds at = breaker->bounds();
    // It starts a hair above its shelf: the first contact is the shelf's.
    for (int i = 0; i < 60 && pot->activeSelf(); ++i) stage.Seconds(LevelTest::Stage::kFrame);
    EXPECT_FALSE(pot->activeSelf());
    EXPECT_TRUE(shards->isPlaying());
    const Vector3 burst = shards->transform().position();
    EXPECT_NEAR(burst.x, at.min().x, 0.05f) << "at the collider's lower-left corner";
    EXPECT_NEAR(burst.y, at.min().y, 0.1f);
    stage.Seconds(0.3);
    EXPECT_GT(shards->particleCount(), 5) << "the shards outlive the pot";
}

TEST(Scenery, TheRopeBridgeIsBuiltFromItsNodesAndCarriesAStickmanAcrossTheGap) {
    SceneryStage stage;
    auto* rope = stage.Get<Rope>("/RopeBridge");
    ASSERT_EQ(rope->segments().size(), 12u) << "6 units of 0.5-unit planks";
    int hung = 0;
    for (const auto& seg : rope->segments()) {
        ASSERT_TRUE(seg);
        EXPECT_NE(seg->GetComponent<Engine::Rigidbody2D>(), nullptr);
        for (auto* hinge : seg->GetComponents<Engine::HingeJoint2D>()) hung += hinge->connectedBody.Get() == nullptr;
    }
    EXPECT_EQ(hung, 2) << "both ends pinned to the world";
    stage.Seconds(1.0);  // the bridge settles under its own weight
    const float middle = rope->segments()[6]->transform().position().y;
    EXPECT_LT(middle, -0.1f) << "it sags";
    EXPECT_GT(middle, -1.5f) << "but holds";
    // Out of the grass, through the burst wall... the test starts past them.
    stage.Find("/StickmanBlue")->transform().position({4.0f, 1.0f, 0.0f});
    stage.Seconds(0.2);
    float lowest = 10.0f;
    stage.input.SetAxis("Horizontal", 1.0f);
    for (int i = 0; i < 360 && stage.Blue().x < 12.0f; ++i) {
        stage.Seconds(LevelTest::Stage::kFrame);
        lowest = std::min(lowest, stage.Blue().y);
    }
    stage.input.SetAxis("Horizontal", 0.0f);
    EXPECT_GT(stage.Blue().x, 12.0f) << "across";
    EXPECT_GT(lowest, -0.5f) << "never through the planks into the gap";
}

TEST(Scenery, ASeatStaysUprightOnATurningArm) {
    SceneryStage stage;
    auto* arm = stage.Get<Engine::Rigidbody2D>("/Arm");
    Engine::Transform* seat = &stage.Find("/Arm/Seat")->transform();
    arm->angularVelocity(120.0f);
    const Vector3 start = seat->position();
    float worst = 0.0f;
    for (int i = 0; i < 60; ++i) {
        stage.Seconds(LevelTest::Stage::kFrame);
        worst = std::max(worst, std::fabs(seat->rotation()));
    }
    EXPECT_GT(arm->transform().rotation(), 90.0f) << "the arm turned";
    EXPECT_GT(Engine::Vector2::Distance(seat->position(), start), 1.0f) << "and carried the seat round";
    EXPECT_LT(worst, 1e-3f) << "upright every frame";
}

}  // namespace
