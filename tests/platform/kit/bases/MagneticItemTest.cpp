/*
 * Checks how an item is pulled to a target: when it arrives, that it stays with a target that
 * moves, and what ends the pull. The parameterised test compares the number of frames needed with
 * the time ArrivalTime computes from speed and acceleration. The plain test covers starting
 * without a target, stopping by call and losing the target.
 */
#include "platform/kit/bases/MagneticItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BaseStage.h"

using namespace KitBaseTest;

namespace {

// How long a pull from `distance` takes: v·t + v·a·t²/2 = distance.
float ArrivalTime(float v, float a, float distance) {
    // Without acceleration the formula below would divide by zero. Steady case: 10 / 10 = 1 s.
    if (a <= 0.0f) return distance / v;
    // The positive root of the quadratic. Accelerating case: v = 5, a = 0.75, distance 10 gives
    // (-5 + sqrt(25 + 75)) / 3.75 = 1.33 s.
    return (-v + std::sqrt(v * v + 2.0f * v * a * distance)) / (v * a);
}

struct PullCase {
    const char* name;
    float speed;
    // A factor on speed, not units/s²: after t seconds the pull runs at speed · (1 + acceleration
    // · t).
    float acceleration;
};

class MagneticItemPull : public ::testing::TestWithParam<PullCase> {};

TEST_P(MagneticItemPull, ReachesTheTargetWhenTheSpeedSaysAndKeepsToIt) {
    const PullCase& c = GetParam();
    Stage s;
    GameObject* holder = s.world.CreateGameObject("Holder");
    GameObject* coin = s.world.CreateGameObject("Coin");
    coin->transform().position({6.0f, 8.0f, 0.5f});  // 10 units away
    auto* item = coin->AddComponent<MagneticItem>();
    item->followPositionSpeed = c.speed;
    item->followAcceleration = c.acceleration;
    s.Frames(2);
    item->SetTarget(&holder->transform());
    item->StartFollowing();
    // Measured from the origin, where the holder stands until it is moved below. z is left out:
    // the coin keeps its depth of 0.5, so a 3D distance would never fall under the threshold.
    auto distance = [&] {
        Vector3 p = coin->transform().position();
        return std::hypot(p.x, p.y);
    };
    int frames = s.FramesUntil([&] { return distance() < 1e-4f; }, 1000);
    float expected = ArrivalTime(c.speed, c.acceleration, 10.0f);
    // Arrival is only seen at whole frames, hence a tolerance of one and a half.
    EXPECT_NEAR(static_cast<float>(frames) * Stage::kFrame, expected, 1.5f * Stage::kFrame);
    EXPECT_FLOAT_EQ(coin->transform().position().z, 0.5f) << "its draw depth stays";

    // Arriving does not end the follow: the coin goes after the holder without another
    // StartFollowing.
    holder->transform().position({-3.0f, 1.0f, 0.0f});
    s.Frames(30);
    Vector3 p = coin->transform().position();
    EXPECT_NEAR(p.x, -3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_TRUE(item->isFollowing());
}

const PullCase kPullCases[] = {
    {"Accelerating", 5.0f, 0.75f},
    {"Steady", 10.0f, 0.0f},
};

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Speeds, MagneticItemPull, ::testing::ValuesIn(kPullCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MagneticItem, StopsWhenToldOrWhenItsTargetGoes) {
    Stage s;
    GameObject* holder = s.world.CreateGameObject("Holder");
    GameObject* coin = s.world.CreateGameObject("Coin");
    coin->transform().position({10.0f, 0.0f, 0.0f});
    auto* item = coin->AddComponent<MagneticItem>();
    s.Frames(2);
    item->StartFollowing();  // no target yet: nothing happens
    EXPECT_FALSE(item->isFollowing());

    item->SetTarget(&holder->transform());
    item->StartFollowing();
    s.Frames(10);
    float x = coin->transform().position().x;
    EXPECT_LT(x, 10.0f);
    item->StopFollowing();
    s.Frames(10);
    EXPECT_FLOAT_EQ(coin->transform().position().x, x);

    item->StartFollowing();
    s.Frames(2);
    // Destroyed in mid-pull: the item has to drop both the follow and its pointer to the holder's
    // transform.
    s.world.Destroy(holder);
    s.Frames(2);
    EXPECT_FALSE(item->isFollowing());
    EXPECT_EQ(item->target(), nullptr);
}

}  // namespace
