// The hand's tap: out to `reach` at half a period and back, from where it rests.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/World.h"
#include "tutorial/TutHandBob.h"

namespace {

TEST(TutHandBobTest, TapsOutToItsReachAndBack) {
    TutHandBob bob;
    bob.reach = {10.0f, -40.0f};
    bob.period = 0.8f;
    // k is the share of reach expected at time t. With a period of 0.8 the hand is fully out at
    // 0.4, and 1.2 lies one period later, so it gives 1 again.
    const struct {
        float t, k;
    } cases[] = {{0.0f, 0.0f}, {0.2f, 0.5f}, {0.4f, 1.0f}, {0.6f, 0.5f}, {0.8f, 0.0f}, {1.2f, 1.0f}};
    for (const auto& c : cases) {
        const Engine::Vector2 o = bob.OffsetAt(c.t);
        EXPECT_NEAR(o.x, 10.0f * c.k, 1e-3f) << c.t;
        EXPECT_NEAR(o.y, -40.0f * c.k, 1e-3f) << c.t;
    }
    // A zero period must give a zero offset and not a division by zero.
    bob.period = 0.0f;
    EXPECT_EQ(bob.OffsetAt(0.3f).y, 0.0f) << "no period: it stays put";
}

TEST(TutHandBobTest, MovesAboutItsRestingPlace) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("Glove");
    // Placed before the first frame, so this is the rest the bob starts from: y runs between 70
    // and 70 - 50 = 20.
    go->transform().localPosition({5.0f, 70.0f, 0.0f});
    auto* bob = go->AddComponent<TutHandBob>();
    bob->reach = {0.0f, -50.0f};
    bob->period = 1.0f;
    world.Commit();
    float lowest = 70.0f, highest = 0.0f;
    // 60 frames of 0.02 s cover 1.2 periods, enough to pass both ends.
    for (int i = 0; i < 60; ++i) {
        world.Frame(0.02);
        lowest = std::min(lowest, go->transform().localPosition().y);
        highest = std::max(highest, go->transform().localPosition().y);
        EXPECT_NEAR(go->transform().localPosition().x, 5.0f, 1e-4f);
    }
    EXPECT_NEAR(lowest, 20.0f, 0.5f);
    EXPECT_NEAR(highest, 70.0f, 0.5f);
}

}  // namespace
