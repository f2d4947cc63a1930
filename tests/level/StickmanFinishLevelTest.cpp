// The exit gates on the fixture level with both gates (tests/fixtures/exits/scenes/Level 6),
// the shipped GateBlue and GateRed placed by position, and the shipped stickmen: who opens
// a gate, closing when its stickman walks out and the level controller forgetting it, the
// win only when both are open together, the leaf's swings stopped where they are, and the
// swinging leaf staying inside its frame.
#include "level/StickmanFinishLevel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level/ExitStage.h"
#include "level/StickmanWaveHand.h"
#include "platform/kit/character/Character.h"
#include "platform/render/RectF.h"
#include "platform/render/SpriteRenderer.h"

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
    // How far the gate's leaf has swung open: 0 shut, 1 open.
    float Opening(const char* gate) const { return Get<StickmanFinishLevel>(gate)->leafOpening(); }
    // The world bounds of the sprite at `path` (empty when it draws nothing).
    Engine::RectF Bounds(const std::string& path) const {
        Engine::RectF r = Engine::RectF::Empty();
        if (auto* sprite = Get<Engine::SpriteRenderer>(path)) sprite->WorldBounds(r);
        return r;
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
        EXPECT_NEAR(s.Opening(kBlueGate), c.opens ? 1.0f : 0.0f, 1e-3);
        EXPECT_EQ(s.Wave(c.walker)->InGate, c.opens);
        EXPECT_NEAR(s.Opening(kRedGate), 0.0f, 1e-3) << "the other gate never moves";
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
    EXPECT_NEAR(s.Opening(kBlueGate), 1.0f, 1e-3);

    s.PlaceAt(kBlue, kAwayFromGate);
    EXPECT_FALSE(s.Open(0)) << "the level controller forgets the exit at once";
    EXPECT_FALSE(s.Wave(kBlue)->InGate);
    EXPECT_EQ(s.Get<StickmanFinishLevel>(kBlueGate)->wavingHand(), nullptr);
    s.Seconds(1.0);
    EXPECT_NEAR(s.Opening(kBlueGate), 0.0f, 1e-3);

    s.PlaceAt(kBlue, kBlueGateX);
    s.Seconds(1.0);
    EXPECT_TRUE(s.Open(0));
    EXPECT_TRUE(s.Wave(kBlue)->InGate);
    EXPECT_NEAR(s.Opening(kBlueGate), 1.0f, 1e-3);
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
    EXPECT_NEAR(s.Opening(kRedGate), 1.0f, 1e-3);

    // Red stays in its open gate while blue, in control again, walks back into its own.
    s.Swap();
    s.PlaceAt(kBlue, kBlueGateX);
    EXPECT_TRUE(s.Manager()->leaving());
    EXPECT_TRUE(s.Open(0) && s.Open(1));
    EXPECT_TRUE(s.RunUntil([&] { return s.ActiveScene() == "Main"; }, 4.0)) << "levels after 2 go home";
}

TEST(StickmanFinishLevel, EachLeafSwingStopsTheLastWhereItIs) {
    GateStage s;
    auto* gate = s.Get<StickmanFinishLevel>(kBlueGate);
    s.Manager()->PickedKey(0, {0, 0, 0});
    s.PlaceAt(kBlue, kBlueGateX);
    // Part-way through the 0.7 s in-expo swing the leaf has only just begun to open.
    s.Seconds(0.4);
    const float opened = s.Opening(kBlueGate);
    ASSERT_GT(opened, 0.01f);
    ASSERT_LT(opened, 0.4f);
    const Engine::Tween swing = gate->tweener;
    ASSERT_TRUE(swing.IsActive());

    s.PlaceAt(kBlue, kAwayFromGate);  // out: the closing swing begins within these frames
    EXPECT_FALSE(swing.IsActive()) << "the opening swing is stopped, not left to finish";
    EXPECT_TRUE(gate->tweener.IsActive());
    const float closing = s.Opening(kBlueGate);
    EXPECT_LT(closing, opened + 0.16f) << "no jump to open";
    EXPECT_GT(closing, 0.5f * opened) << "no jump to shut: the closing starts where the leaf was";
    s.Seconds(0.8);
    EXPECT_NEAR(s.Opening(kBlueGate), 0.0f, 1e-3);

    // Back in while the leaf is still closing: that swing stops and the opening goes on from there.
    s.PlaceAt(kBlue, kBlueGateX);
    s.Seconds(0.5);
    s.PlaceAt(kBlue, kAwayFromGate);
    const Engine::Tween shutting = gate->tweener;
    const float shuttingAt = s.Opening(kBlueGate);
    ASSERT_GT(shuttingAt, 0.01f);
    s.PlaceAt(kBlue, kBlueGateX);
    EXPECT_FALSE(shutting.IsActive());
    EXPECT_NEAR(s.Opening(kBlueGate), shuttingAt, 0.16f);
    s.Seconds(1.0);
    EXPECT_NEAR(s.Opening(kBlueGate), 1.0f, 1e-3);
    EXPECT_TRUE(s.Open(0));
}

// Every frame of a whole opening and closing, the leaf's drawn rectangle stays inside the
// frame's, at its own height; open, it is a narrow strip against the hinge, leaving the
// doorway clear.
TEST(StickmanFinishLevel, TheSwingingLeafStaysInsideItsFrame) {
    GateStage s;
    s.Manager()->PickedKey(0, {0, 0, 0});
    const Engine::RectF frame = s.Bounds("/GateBlue/Frame");
    const Engine::RectF shut = s.Bounds(kBlueLeaf);
    ASSERT_FALSE(frame.IsEmpty());
    ASSERT_FALSE(shut.IsEmpty());
    constexpr float kTolerance = 1e-3f;
    auto checkInside = [&](const char* when) {
        const Engine::RectF leaf = s.Bounds(kBlueLeaf);
        SCOPED_TRACE(::testing::Message() << when << ", opening " << s.Opening(kBlueGate));
        ASSERT_FALSE(leaf.IsEmpty());
        EXPECT_GE(leaf.xMin, frame.xMin - kTolerance);
        EXPECT_LE(leaf.xMax, frame.xMax + kTolerance);
        EXPECT_GE(leaf.yMin, frame.yMin - kTolerance);
        EXPECT_LE(leaf.yMax, frame.yMax + kTolerance);
        EXPECT_NEAR(leaf.yMin, shut.yMin, kTolerance) << "the leaf never leaves the ground";
        EXPECT_NEAR(leaf.height(), shut.height(), kTolerance);
        EXPECT_NEAR(leaf.xMin, shut.xMin, kTolerance) << "the hinge side stays put";
    };

    s.PlaceAt(kBlue, kBlueGateX);
    for (int i = 0; i < 60; ++i) {
        s.Frame();
        checkInside("opening");
    }
    ASSERT_NEAR(s.Opening(kBlueGate), 1.0f, 1e-3);
    const Engine::RectF open = s.Bounds(kBlueLeaf);
    EXPECT_LT(open.width(), 0.25f * shut.width()) << "open, the leaf leaves the doorway clear";

    s.PlaceAt(kBlue, kAwayFromGate);
    for (int i = 0; i < 60; ++i) {
        s.Frame();
        checkInside("closing");
    }
    EXPECT_NEAR(s.Bounds(kBlueLeaf).width(), shut.width(), kTolerance) << "shut again, it fills the doorway";
}

}  // namespace
