#include "platform/kit/bases/JumpPad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BaseStage.h"

using namespace KitBaseTest;

namespace {

// A pad on the ground at x = 3: a trigger 1 wide and 0.2 high lying on the ground.
class JumpPadTest : public ::testing::Test {
protected:
    JumpPadTest() {
        s.Ground();
        pad = TriggerBox(s, "Pad", {3.0f, 0.1f}, {1.0f, 0.2f})->AddComponent<JumpPad>();
        pad->jumpForce = 16.0f;  // rises 16² / (2 × 40) = 3.2 under the controller's gravity
        pad->jumpEvent.AddListener([this] { ++launches; });
        hero = s.Character("Hero", {0.0f, 0.0f});
        s.Frames(5);
    }
    // The highest the feet get within `frames`.
    float Peak(int frames) {
        float peak = hero.feet();
        for (int i = 0; i < frames; ++i) {
            s.Frames(1);
            peak = std::max(peak, hero.feet());
        }
        return peak;
    }

    Stage s;
    JumpPad* pad = nullptr;
    Hero hero;
    int launches = 0;
};

TEST_F(JumpPadTest, LaunchesACharacterThatLandsOnItAgainEachTimeItComesDown) {
    Place(hero, {3.0f, 1.0f});
    float peak = Peak(35);  // launched as its feet come into the area (0.2 high): up 3.2 from there
    EXPECT_EQ(launches, 1);
    EXPECT_NEAR(peak, 3.3f, 0.15f);
    EXPECT_TRUE(hero.character->movementState.PreviousState == MovementState::Jumping ||
                hero.character->movementState.CurrentState == MovementState::Jumping);
    s.FramesUntil([&] { return launches == 2; }, 100);
    EXPECT_EQ(launches, 2) << "landing on it again bounces again";

    // Walking onto it from the side counts as from above (a spring in the floor).
    Place(hero, {0.0f, 0.0f});
    s.FramesUntil([&] { return hero.grounded(); }, 200);
    launches = 0;
    s.input.SetAxis("Horizontal", 1.0f);
    s.FramesUntil([&] { return launches > 0; }, 100);
    EXPECT_EQ(launches, 1);
}

struct BelowCase {
    const char* name;
    bool jumpFromBelow;
    bool launched;
};

class JumpPadFromBelow : public JumpPadTest, public ::testing::WithParamInterface<BelowCase> {};

TEST_P(JumpPadFromBelow, LaunchesARisingCharacterOnlyWhenAllowed) {
    // A pad in the air, 3 above the ground; the character jumps into it from below.
    auto* high = TriggerBox(s, "HighPad", {-4.0f, 3.1f}, {1.0f, 0.2f})->AddComponent<JumpPad>();
    high->jumpForce = 16.0f;
    high->jumpFromBelow = GetParam().jumpFromBelow;
    int highLaunches = 0;
    high->jumpEvent.AddListener([&] { ++highLaunches; });
    Place(hero, {-4.0f, 0.0f});
    s.Frames(10);
    hero.controller->SetVerticalForce(12.0f);  // rises 1.8: its head passes 3
    // Up to the launched rise's top (coming down onto the pad would bounce again).
    float peak = Peak(30);
    EXPECT_EQ(highLaunches, GetParam().launched ? 1 : 0);
    if (GetParam().launched) {
        EXPECT_GT(peak, 2.5f);
    } else {
        EXPECT_NEAR(peak, 1.8f, 0.1f);
    }
}

const BelowCase kBelowCases[] = {
    {"NotAllowed", false, false},
    {"Allowed", true, true},
};

INSTANTIATE_TEST_SUITE_P(Below, JumpPadFromBelow, ::testing::ValuesIn(kBelowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumpPadTest, LaunchesACrateThatFallsOnIt) {
    GameObject* crate = s.Block("Crate", {3.0f, 2.0f}, {0.5f, 0.5f}, "Items");
    auto* rb = crate->AddComponent<Rigidbody2D>();
    s.FramesUntil([&] { return launches > 0; }, 100);
    ASSERT_EQ(launches, 1);
    EXPECT_NEAR(rb->velocity().y, pad->jumpForce, 0.5f);
}

}  // namespace
