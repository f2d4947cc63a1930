// The stickman's push-wall pose, which replaces the kit's wall rule.
#include "level/StickmanMovement.h"

#include <gtest/gtest.h>

#include "StickmanStage.h"
#include "platform/kit/bases/PushableBlock.h"

using namespace StickmanTest;

namespace {

// A stickman left of a wall at x = 2, on the ground or on top of a crate that rests on
// the ground against the wall, with an animator that has the PushWall parameter.
struct WallStage : StickmanStage {
    Stick hero;
    GameObject* crate = nullptr;

    explicit WallStage(bool onCrate) {
        Ground();
        Wall(2.0f);
        float feet = 0.0f;
        if (onCrate) {
            crate = Block("Crate", {1.0f, 0.5f}, {2.0f, 1.0f});
            crate->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Dynamic;
            crate->AddComponent<PushableBlock>();
            feet = 1.0f;
        }
        hero = Stickman("Hero", {1.0f, feet}, CharacterType::Player, 0,
                        ControllerWith(R"([{"name": "PushWall", "type": "Bool"}])"));
        Frames(10);
    }
    // Walks right into the wall for `frames` frames.
    void WalkIntoWall(int frames = 40) {
        input.Hold("Horizontal");
        Frames(frames);
    }
};

}  // namespace

TEST(StickmanMovement, WalkingIntoAWallTakesThePushPoseOnTheGroundButNotOnACrate) {
    struct Case {
        bool onCrate;
        MovementState expected;
        bool pushWallParameter;
    } cases[] = {
        {false, MovementState::PushWall, true},
        {true, MovementState::Walking, false},
    };
    for (const Case& c : cases) {
        WallStage s(c.onCrate);
        ASSERT_TRUE(s.hero.controller->State().IsGrounded) << "on crate: " << c.onCrate;
        s.WalkIntoWall();
        EXPECT_TRUE(s.hero.controller->State().IsCollidingRight) << "on crate: " << c.onCrate;
        EXPECT_NEAR(s.hero.position().x, 2.0f - 0.4f, 0.03f) << "held at the wall; on crate: " << c.onCrate;
        EXPECT_EQ(s.hero.state(), c.expected) << "on crate: " << c.onCrate;
        EXPECT_EQ(s.hero.animator->GetBool("PushWall"), c.pushWallParameter) << "on crate: " << c.onCrate;
    }
}

TEST(StickmanMovement, ThePushPoseEndsWithTheWalkAndNeedsTheWallSetting) {
    WallStage s(false);
    s.WalkIntoWall();
    ASSERT_EQ(s.hero.state(), MovementState::PushWall);
    s.input.Release("Horizontal");
    s.Frames(5);
    EXPECT_EQ(s.hero.state(), MovementState::Idle);
    EXPECT_FALSE(s.hero.animator->GetBool("PushWall"));

    // Walking away from the wall it leans on: no push pose.
    s.input.SetAxis("Horizontal", -1.0f);
    s.Frames(3);
    EXPECT_EQ(s.hero.state(), MovementState::Walking);

    // With the setting off the stickman keeps walking at the wall.
    WallStage off(false);
    off.hero.walk->stopWalkingWhenCollidingWithAWall = false;
    off.WalkIntoWall();
    EXPECT_TRUE(off.hero.controller->State().IsCollidingRight);
    EXPECT_EQ(off.hero.state(), MovementState::Walking);
}

TEST(StickmanMovement, OnlyAWalkTakesThePushPose) {
    // Waving in its exit, a stickman touching a wall keeps waving.
    WallStage s(false);
    s.WalkIntoWall();
    s.hero.wave->OpenedGate();
    s.Frames(5);
    EXPECT_EQ(s.hero.state(), MovementState::WaveHand);

    // Jumping against the wall: airborne states are left alone.
    WallStage jumper(false);
    jumper.WalkIntoWall();
    jumper.input.Press("Jump");
    jumper.Frames(4);
    EXPECT_TRUE(jumper.hero.controller->State().IsCollidingRight);
    EXPECT_NE(jumper.hero.state(), MovementState::PushWall);
}
