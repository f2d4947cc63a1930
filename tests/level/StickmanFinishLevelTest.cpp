// The exit gates on the fixture level with both gates (tests/fixtures/exits/scenes/Level 6),
// the shipped GateBlue and GateRed placed by position, and the shipped stickmen: who opens
// a gate, closing when its stickman walks out and the level controller forgetting it, the
// win only when both are open together, and the leaf's moves stopped where they are.
#include "level/StickmanFinishLevel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level/ExitStage.h"
#include "level/StickmanWaveHand.h"
#include "platform/kit/character/Character.h"

namespace {

using namespace ExitTest;

constexpr const char* kBlueGate = "/GateBlue";
constexpr const char* kRedGate = "/GateRed";
constexpr const char* kBlueLeaf = "/GateBlue/Leaf";
constexpr const char* kRedLeaf = "/GateRed/Leaf";
constexpr float kBlueGateX = 1.0f;
constexpr float kRedGateX = 5.0f;
constexpr float kAwayFromGate = -4.0f;

struct GateStage : ExitStage {
    GateStage() { Load("Level 6"); }
    bool Open(int order) const { return Manager()->openedGates.at(static_cast<size_t>(order)); }
    StickmanWaveHand* Wave(const std::string& path) const {
        return Character(path)->FindAbility<StickmanWaveHand>();
    }
};

TEST(StickmanFinishLevel, OnlyItsStickmanInControlWithItsKeyOpensIt) {
    struct Case {
        const char* what;
        bool blueKey, redKey;
        bool redInControl;     // the swap button pressed once: red is the player, blue an AI
        const char* walker;    // who is put in the blue gate
        bool opens;
    } cases[] = {
        {"blue with its key", true, false, false, kBlue, true},
        {"blue without a key", false, false, false, kBlue, false},
        {"blue holding only red's key", false, true, false, kBlue, false},
        {"red with both keys", true, true, true, kRed, false},
        {"blue with its key, not in control", true, false, true, kBlue, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GateStage s;
        ASSERT_EQ(s.Manager()->openedGates.size(), 2u);
        if (c.blueKey) s.Manager()->PickedKey(0, {0, 0, 0});
        if (c.redKey) s.Manager()->PickedKey(1, {0, 0, 0});
        if (c.redInControl) s.Swap();
        s.PlaceAt(c.walker, kBlueGateX);
        s.Seconds(1.0);
        EXPECT_EQ(s.Open(0), c.opens);
        EXPECT_FALSE(s.Open(1));
        EXPECT_NEAR(s.LocalY(kBlueLeaf), c.opens ? StickmanFinishLevel::kOpenY : 0.0f, 1e-3);
        EXPECT_EQ(s.Wave(c.walker)->InGate, c.opens);
        EXPECT_NEAR(s.LocalY(kRedLeaf), 0.0f, 1e-3) << "the other gate never moves";
    }
}

TEST(StickmanFinishLevel, WalkingOutClosesItAndWalkingBackReopens) {
    GateStage s;
    s.Manager()->PickedKey(0, {0, 0, 0});
    s.PlaceAt(kBlue, kBlueGateX);
    s.Seconds(1.0);
    ASSERT_TRUE(s.Open(0));
    ASSERT_TRUE(s.Wave(kBlue)->InGate);

    // The other stickman walking through the open gate is not its owner: nothing changes.
    s.PlaceAt(kRed, kBlueGateX);
    s.PlaceAt(kRed, kAwayFromGate - 2.0f);
    s.Seconds(1.0);
    EXPECT_TRUE(s.Open(0));
    EXPECT_NEAR(s.LocalY(kBlueLeaf), StickmanFinishLevel::kOpenY, 1e-3);

    s.PlaceAt(kBlue, kAwayFromGate);
    EXPECT_FALSE(s.Open(0)) << "the level controller forgets the exit at once";
    EXPECT_FALSE(s.Wave(kBlue)->InGate);
    EXPECT_EQ(s.Get<StickmanFinishLevel>(kBlueGate)->wavingHand(), nullptr);
    s.Seconds(1.0);
    EXPECT_NEAR(s.LocalY(kBlueLeaf), 0.0f, 1e-3);

    s.PlaceAt(kBlue, kBlueGateX);
    s.Seconds(1.0);
    EXPECT_TRUE(s.Open(0));
    EXPECT_TRUE(s.Wave(kBlue)->InGate);
    EXPECT_NEAR(s.LocalY(kBlueLeaf), StickmanFinishLevel::kOpenY, 1e-3);
    EXPECT_FALSE(s.Manager()->leaving()) << "one exit of two is no win";
}

TEST(StickmanFinishLevel, TheLevelIsWonOnlyWithBothGatesOpenTogether) {
    GateStage s;
    s.Manager()->PickedKey(0, {0, 0, 0});
    s.Manager()->PickedKey(1, {0, 0, 0});
    // Blue opens its gate and walks out again before red reaches its own.
    s.PlaceAt(kBlue, kBlueGateX);
    s.PlaceAt(kBlue, kAwayFromGate);
    s.Swap();
    s.PlaceAt(kRed, kRedGateX);
    s.Seconds(1.0);
    EXPECT_TRUE(s.Open(1));
    EXPECT_FALSE(s.Open(0));
    EXPECT_FALSE(s.Manager()->leaving());
    EXPECT_NEAR(s.LocalY(kRedLeaf), StickmanFinishLevel::kOpenY, 1e-3);

    // Red stays in its open gate while blue, in control again, walks back into its own.
    s.Swap();
    s.PlaceAt(kBlue, kBlueGateX);
    EXPECT_TRUE(s.Manager()->leaving());
    EXPECT_TRUE(s.Open(0) && s.Open(1));
    EXPECT_TRUE(s.RunUntil([&] { return s.ActiveScene() == "Main"; }, 4.0)) << "levels after 2 go home";
}

TEST(StickmanFinishLevel, EachLeafMoveStopsTheLastWhereItIs) {
    GateStage s;
    auto* gate = s.Get<StickmanFinishLevel>(kBlueGate);
    s.Manager()->PickedKey(0, {0, 0, 0});
    s.PlaceAt(kBlue, kBlueGateX);
    // Part-way through the 0.7 s in-expo rise the leaf has only just left the ground.
    s.Seconds(0.4);
    const float risen = s.LocalY(kBlueLeaf);
    ASSERT_GT(risen, 0.05f);
    ASSERT_LT(risen, 1.5f);
    const Engine::Tween rise = gate->tweener;
    ASSERT_TRUE(rise.IsActive());

    s.PlaceAt(kBlue, kAwayFromGate);  // out: the drop begins within these frames
    EXPECT_FALSE(rise.IsActive()) << "the rise is stopped, not left to finish";
    EXPECT_TRUE(gate->tweener.IsActive());
    const float closing = s.LocalY(kBlueLeaf);
    EXPECT_LT(closing, risen + 0.6f) << "no jump to the top";
    EXPECT_GT(closing, 0.5f * risen) << "no jump to the bottom: the drop starts where the leaf was";
    s.Seconds(0.8);
    EXPECT_NEAR(s.LocalY(kBlueLeaf), 0.0f, 1e-3);

    // Back in while the leaf is still dropping: the drop stops and the rise goes on from there.
    s.PlaceAt(kBlue, kBlueGateX);
    s.Seconds(0.5);
    s.PlaceAt(kBlue, kAwayFromGate);
    const Engine::Tween drop = gate->tweener;
    const float dropping = s.LocalY(kBlueLeaf);
    ASSERT_GT(dropping, 0.05f);
    s.PlaceAt(kBlue, kBlueGateX);
    EXPECT_FALSE(drop.IsActive());
    EXPECT_NEAR(s.LocalY(kBlueLeaf), dropping, 0.6f);
    s.Seconds(1.0);
    EXPECT_NEAR(s.LocalY(kBlueLeaf), StickmanFinishLevel::kOpenY, 1e-3);
    EXPECT_TRUE(s.Open(0));
}

}  // namespace
