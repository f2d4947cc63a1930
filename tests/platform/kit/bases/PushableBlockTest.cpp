#include "platform/kit/bases/PushableBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BaseStage.h"

using namespace KitBaseTest;

namespace {

constexpr float kTol = 0.05f;

// A 1 × 1 crate resting on the ground at x = 3, and a character at x = 0.
class PushableBlockTest : public ::testing::Test {
protected:
    PushableBlockTest() {
        s.Ground();
        crate = s.Block("Crate", {3.0f, 0.5f}, {1.0f, 1.0f});
        auto* rb = crate->AddComponent<Rigidbody2D>();
        rb->fixedRotation = true;
        rb->mass = 2.0f;
        block = crate->AddComponent<PushableBlock>();
        hero = s.Character("Hero", {0.0f, 0.0f});
        s.Frames(10);
    }
    float crateX() const { return crate->transform().position().x; }

    Stage s;
    GameObject* crate = nullptr;
    PushableBlock* block = nullptr;
    Hero hero;
};

// Pushed from either side: the crate goes at pushSpeed with the character against it,
// stops at once when the push ends, and stops at a wall.
struct PushCase {
    const char* name;
    float start;  // the character's x
    float axis;   // its input
};

class PushableBlockPush : public PushableBlockTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushableBlockPush, MovesWithThePusherAndStopsWhenLetGo) {
    const PushCase& c = GetParam();
    float dir = c.axis > 0.0f ? 1.0f : -1.0f;
    s.Wall(3.0f + dir * 5.5f);  // 5 units of floor beyond the crate's far face
    Place(hero, {c.start, 0.0f});
    s.Frames(5);
    s.input.SetAxis("Horizontal", c.axis);
    int frames = s.FramesUntil([&] { return static_cast<bool>(block->currentPusher); }, 200);
    ASSERT_LT(frames, 200) << "the character never started pushing";
    EXPECT_EQ(block->currentPusher.Get(), hero.character);
    EXPECT_EQ(block->pushDirection, static_cast<int>(dir));
    s.Frames(5);
    float x0 = crateX();
    // One second; the character goes at the crate's pace every frame, not in bumps.
    float slowest = 1e9f, fastest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        float before = hero.position().x;
        s.Frames(1);
        float v = std::fabs(hero.position().x - before) / Stage::kFrame;
        slowest = std::min(slowest, v);
        fastest = std::max(fastest, v);
    }
    float speed = std::fabs(crateX() - x0);
    EXPECT_NEAR(speed, block->pushSpeed, 0.2f);
    EXPECT_GT(slowest, block->pushSpeed - 0.3f);
    EXPECT_LT(fastest, block->pushSpeed + 0.3f);
    EXPECT_TRUE(hero.grounded());
    EXPECT_EQ(hero.character->movementState.CurrentState, MovementState::Pushing);
    // Flush against the crate's near face.
    float nearFace = crateX() - dir * 0.5f;
    EXPECT_NEAR(hero.position().x + dir * 0.4f, nearFace, kTol);
    // The corners go with it.
    Bounds b = block->box()->bounds();
    EXPECT_NEAR(block->bottomLeftCorner.x, b.min().x, 1e-4f);
    EXPECT_NEAR(block->bottomRightCorner.y, b.min().y + block->groundedRayOffset, 1e-4f);
    EXPECT_TRUE(block->isGrounded);

    s.input.SetAxis("Horizontal", 0.0f);
    s.Frames(2);
    float stopped = crateX();
    s.Frames(20);
    EXPECT_NEAR(crateX(), stopped, 0.02f) << "no slide after the push";
    EXPECT_FALSE(block->currentPusher);
    EXPECT_NE(hero.character->movementState.CurrentState, MovementState::Pushing);

    // Again until the wall: the crate stops flush at it, the character behind it.
    s.input.SetAxis("Horizontal", c.axis);
    s.Frames(150);
    float wallFace = 3.0f + dir * 5.5f;
    EXPECT_NEAR(crateX() + dir * 0.5f, wallFace, kTol);
    EXPECT_LE(dir * (hero.position().x + dir * 0.4f), dir * (crateX() - dir * 0.5f) + 0.01f);
}

const PushCase kPushCases[] = {
    {"FromTheLeft", 0.0f, 1.0f},
    {"FromTheRight", 6.0f, -1.0f},
};

INSTANTIATE_TEST_SUITE_P(Sides, PushableBlockPush, ::testing::ValuesIn(kPushCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PushableBlockTest, StaysWhenNobodyPushesItsWay) {
    const float gap = 0.03f;  // beside the crate, within pushDetectionDistance
    float x0 = crateX();
    // Against it without input, then walking away from it.
    Place(hero, {x0 - 0.5f - 0.4f - gap, 0.0f});
    s.Frames(20);
    EXPECT_FALSE(block->currentPusher);
    s.input.SetAxis("Horizontal", -1.0f);
    s.Frames(20);
    EXPECT_FALSE(block->currentPusher);
    s.input.SetAxis("Horizontal", 0.0f);
    EXPECT_NEAR(crateX(), x0, 0.01f);

    // Walking on top of it.
    Place(hero, {x0, 1.0f});
    s.Frames(5);
    s.input.SetAxis("Horizontal", 1.0f);
    s.Frames(5);
    EXPECT_FALSE(block->currentPusher);
    s.input.SetAxis("Horizontal", 0.0f);
    EXPECT_NEAR(crateX(), x0, 0.01f);

    // Two pushers, one on each side: it holds; when one walks off the other pushes.
    Place(hero, {x0 - 0.5f - 0.4f - gap, 0.0f});
    Hero other = s.Character("Other", {x0 + 0.5f + 0.4f + gap, 0.0f}, CharacterType::AI);
    s.Frames(10);
    s.input.SetAxis("Horizontal", 1.0f);
    other.walk->SetHorizontalMove(-1.0f);
    s.Frames(30);
    EXPECT_FALSE(block->currentPusher);
    EXPECT_NEAR(crateX(), x0, 0.02f);
    other.walk->SetHorizontalMove(1.0f);  // well away (it would hold the crate again when reached)
    s.Frames(40);
    other.walk->SetHorizontalMove(0.0f);
    s.Frames(30);
    EXPECT_EQ(block->currentPusher.Get(), hero.character);
    EXPECT_GT(crateX(), x0 + 0.5f);
}

// Pushed over the end of a ledge, the crate goes on until it is clear of the edge and
// drops, wherever in a frame's step the push happens to end: it must not stop with a
// corner over the edge and hang there on the contact skin.
TEST(PushableBlockLedge, PushedOffTheEdgeItDrops) {
    for (float shift : {0.0f, 0.01f, 0.02f, 0.03f, 0.04f}) {
        SCOPED_TRACE("start shifted by " + std::to_string(shift));
        Stage s;
        s.Ground(-20.0f, 5.0f);
        s.Ground(5.0f, 20.0f, -3.0f);  // the floor 3 below the ledge
        GameObject* crate = s.Block("Crate", {3.0f + shift, 0.6f}, {1.2f, 1.2f});
        auto* rb = crate->AddComponent<Rigidbody2D>();
        rb->fixedRotation = true;
        rb->mass = 2.0f;
        crate->AddComponent<PushableBlock>();
        s.Character("Hero", {1.0f + shift, 0.0f});
        s.Frames(10);
        s.input.SetAxis("Horizontal", 1.0f);
        const int frames = s.FramesUntil([&] { return crate->transform().position().y < -1.0f; }, 200);
        EXPECT_LT(frames, 200) << "the crate stopped at x " << crate->transform().position().x << ", y "
                               << crate->transform().position().y;
    }
}

}  // namespace
