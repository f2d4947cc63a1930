// The light and ice beams on a small stage (tests/fixtures/beams, "Level 6"): a beam bent
// by two mirrors onto a receiver that lifts a door, the knob that turns a mirror off it,
// the ice beam freezing a pool under a stickman and thawing it (each sound once), and a
// closed square of mirrors that must not trace without end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/SoundCounter.h"
#include "level/LevelStage.h"
#include "level/StickmanWater.h"
#include "objects/IceLaserBeam.h"
#include "objects/LaserBeam.h"
#include "objects/LightReciever.h"
#include "objects/Mirror.h"
#include "objects/MirrorRotation.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr float kDoorShut = 1.5f, kDoorOpen = 4.5f;  // the door's centre

struct BeamStage : LevelTest::Stage {
    BeamStage() {
        UseGame(LevelTest::FixtureAssets("beams"));
        Load("Level 6");
        Seconds(0.1);
    }
    Mirror* MirrorAt(const std::string& path) const { return Get<Mirror>(path); }
    LightReciever* Reciever() const { return Get<LightReciever>("/Reciever"); }
    Engine::GameObject* TargetOf(const std::string& path) const {
        if (auto* m = Get<Mirror>(path)) return m->target.Get();
        if (auto* l = Get<LaserBeam>(path)) return l->target.Get();
        return nullptr;
    }
    // Where a source's or mirror's segment ends.
    Engine::Vector3 SegmentEnd(const std::string& path) const {
        if (auto* m = Get<Mirror>(path)) return m->laserLine.Get()->GetPosition(1);
        return Get<LaserBeam>(path)->laserLine.Get()->GetPosition(1);
    }
    float Y(const std::string& path) const { return Find(path)->transform().position().y; }
    // The knob's local x, as a stickman would leave it.
    void SetKnob(float x) {
        Engine::Transform& knob = Find("/Slider/Knob")->transform();
        Engine::Vector3 p = knob.localPosition();
        knob.localPosition({x, p.y, p.z});
        Frame();
    }
};

TEST(Beams, ALampThroughTwoMirrorsLightsTheRecieverWhichLiftsItsDoor) {
    BeamStage s;
    EXPECT_EQ(s.TargetOf("/Lamp"), s.Find("/MirrorA"));
    EXPECT_EQ(s.TargetOf("/MirrorA"), s.Find("/MirrorB"));
    EXPECT_EQ(s.TargetOf("/MirrorB"), s.Find("/Reciever"));
    ASSERT_TRUE(s.Reciever()->isActive);
    // Each segment starts where the one before ends and stops on the next element's face:
    // A's glass (its face 0.08 off the bolt, at 45 degrees), B's, the receiver's left side.
    const float face = 0.08f * std::sqrt(2.0f);
    EXPECT_NEAR(s.SegmentEnd("/Lamp").x, -face, 0.01f);
    EXPECT_EQ(s.MirrorAt("/MirrorA")->laserLine.Get()->GetPosition(0).x, s.SegmentEnd("/Lamp").x);
    EXPECT_NEAR(s.SegmentEnd("/MirrorA").x, -face, 0.01f) << "A sends it straight up";
    EXPECT_NEAR(s.SegmentEnd("/MirrorA").y, 7.0f - 2.0f * face, 0.01f);
    EXPECT_NEAR(s.SegmentEnd("/MirrorB").x, 5.55f, 0.01f);
    EXPECT_NEAR(s.SegmentEnd("/MirrorB").y, 7.0f - 2.0f * face, 0.01f) << "B sends it straight right";
    EXPECT_EQ(s.Reciever()->active.Get()->rateOverTime, LightReciever::kGlowRate);

    // The dark picture fades out over 2 s while the door rises to its end.
    Engine::SpriteRenderer* dark = s.Reciever()->inactive.Get();
    s.Seconds(0.9);
    EXPECT_GT(dark->color.a, 0.2f);
    EXPECT_LT(dark->color.a, 0.8f);
    s.Seconds(1.2);
    EXPECT_NEAR(dark->color.a, 0.0f, 1e-3f);
    EXPECT_NEAR(s.Y("/Door"), kDoorOpen, 0.02f);
}

TEST(Beams, TheKnobPushedAlongItsSlotTurnsTheMirrorOffTheRecieverAndTheDoorGoesBack) {
    BeamStage s;
    s.Seconds(1.5);
    ASSERT_NEAR(s.Y("/Door"), kDoorOpen, 0.02f);
    auto* knob = s.Get<MirrorRotation>("/Slider/Knob");
    ASSERT_NEAR(s.Find("/MirrorB")->transform().rotation(), 45.0f, 1e-3f) << "the knob starts at its left end";

    // The blue stickman walks into the knob and pushes it to the right end of its slot.
    s.input.SetAxis("Horizontal", 1.0f);
    s.RunUntil([&] { return knob->transform().localPosition().x >= 1.0f; }, 6.0);
    s.Seconds(0.5);
    s.input.SetAxis("Horizontal", 0.0f);
    s.Seconds(0.1);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, 1.0f) << "held at the slot's end though pushed on";
    EXPECT_NEAR(s.Find("/MirrorB")->transform().rotation(), -45.0f, 1e-3f);

    // B now sends the beam left onto the wall: the sparkle is there, the receiver dark.
    EXPECT_NEAR(s.SegmentEnd("/MirrorB").x, -14.0f, 0.01f);
    EXPECT_EQ(s.TargetOf("/MirrorB"), nullptr);
    EXPECT_NEAR(s.Find("/Lamp/Sparkle")->transform().position().x, -14.0f, 0.01f);
    EXPECT_FALSE(s.Reciever()->isActive);
    EXPECT_EQ(s.Reciever()->active.Get()->rateOverTime, 0.0f);
    s.Seconds(2.1);
    EXPECT_NEAR(s.Reciever()->inactive.Get()->color.a, 1.0f, 1e-3f);
    EXPECT_NEAR(s.Y("/Door"), kDoorShut, 0.02f);
}

TEST(Beams, AStickmanStopsTheBeamOnlyWhenItsMaskHoldsThePlayers) {
    for (bool blocks : {false, true}) {
        SCOPED_TRACE(blocks ? "mask with Player" : "default mask");
        BeamStage s;
        s.Seconds(3.0);  // past the camera's flight to the door
        ASSERT_TRUE(s.Reciever()->isActive);
        auto* lamp = s.Get<LaserBeam>("/Lamp");
        if (blocks) lamp->layerMask |= 1 << Engine::LayerMask::NameToLayer("Player");
        // The blue stickman jumps into the lamp's beam (its middle at the beam's height).
        s.Character("/StickmanBlue")->controller()->SetTransformPosition({-5.0f, 3.0f});
        s.Frames(2);
        EXPECT_EQ(s.Reciever()->isActive, !blocks);
        EXPECT_EQ(s.TargetOf("/Lamp") == nullptr, blocks);
        if (blocks) {
            EXPECT_NEAR(s.SegmentEnd("/Lamp").x, -5.4f, 0.1f) << "ends on the stickman's side";
        }
    }
}

TEST(Beams, TheKnobsPlaceGivesTheMirrorsAngleWithinTheSlot) {
    BeamStage s;  // angleLimit 45
    struct Case {
        float x, heldX, angle;
    } cases[] = {{0.5f, 0.5f, -22.5f}, {-0.2f, -0.2f, 9.0f}, {2.0f, 1.0f, -45.0f}, {-3.0f, -1.0f, 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "knob at " << c.x);
        s.SetKnob(c.x);
        EXPECT_NEAR(s.Find("/Slider/Knob")->transform().localPosition().x, c.heldX, 1e-4f);
        EXPECT_NEAR(s.Find("/MirrorB")->transform().rotation(), c.angle, 1e-3f);
    }
}

TEST(Beams, MirrorsFacingEachOtherStopTheBeamAndDarkenWhatItLitBefore) {
    BeamStage s;
    ASSERT_TRUE(s.Reciever()->isActive);
    const float lampEnd = s.SegmentEnd("/Lamp").x;
    s.SetKnob(0.0f);  // B flat: its reflection goes straight back down onto A
    s.Seconds(0.1);
    EXPECT_NEAR(s.SegmentEnd("/MirrorB").y, 3.0f, 0.2f) << "B's segment ends on A";
    EXPECT_EQ(s.TargetOf("/MirrorA"), s.Find("/MirrorB")) << "A still sends it to B";
    EXPECT_EQ(s.TargetOf("/MirrorB"), nullptr);
    EXPECT_FALSE(s.Reciever()->isActive) << "the beam no longer reaches it";
    EXPECT_EQ(s.SegmentEnd("/Lamp").x, lampEnd) << "A is not bounced on again";
}

TEST(Beams, TheIceBeamFreezesThePoolUnderAStickmanAndThawsItWhenTurnedAway) {
    BeamStage s;
    auto* water = s.Get<StickmanWater>("/Pool");
    ASSERT_TRUE(water->frozen) << "the ice lamp reaches the pool through its mirror";
    EXPECT_EQ(s.TargetOf("/IceMirror"), s.Find("/Pool"));
    EXPECT_EQ(s.MirrorAt("/IceMirror")->laserLine.Get()->material.texture, "level/beam_ice")
        << "the mirror takes the ice look";

    s.Seconds(3.0);  // the camera's flight to the door the receiver opened holds the stickmen
    Engine::Character* blue = s.Character("/StickmanBlue");
    // Walked onto from the bank: the ice lies flush with the grass, no lip to stop at.
    blue->controller()->SetTransformPosition({10.5f, 1.0f});
    s.Seconds(0.2);
    s.input.SetAxis("Horizontal", 1.0f);
    ASSERT_TRUE(s.RunUntil([&] { return blue->transform().position().x > 14.5f; }, 1.5))
        << "stopped at x " << blue->transform().position().x;
    s.input.SetAxis("Horizontal", 0.0f);
    s.Seconds(0.5);
    EXPECT_NEAR(blue->transform().position().y, 1.0f, 0.03f) << "stands on the ice, level with the ground";
    EXPECT_NE(blue->conditionState.CurrentState, Engine::CharacterCondition::Dead);

    // Turned up, the beam ends on the ceiling: the pool thaws and takes the stickman.
    SoundTest::Counter sounds(s.sound);
    s.Find("/IceMirror")->transform().rotation(45.0f);
    s.Seconds(0.1);
    EXPECT_FALSE(water->frozen);
    EXPECT_FALSE(s.Find("/Pool/Ice")->activeSelf());
    EXPECT_NEAR(s.Find("/IceLamp/Sparkle")->transform().position().y, 12.0f, 0.01f);
    ASSERT_TRUE(s.RunUntil([&] { return blue->conditionState.CurrentState == Engine::CharacterCondition::Dead; }, 1.5))
        << "sinks and drowns";
    ASSERT_TRUE(s.RunUntil([&] { return blue->conditionState.CurrentState != Engine::CharacterCondition::Dead; }, 3.0));
    EXPECT_NEAR(blue->transform().position().x, 19.0f, 0.05f) << "back at the pool's respawn point";
    EXPECT_EQ(sounds.Effects("thaw"), 1) << "once, not each step the beam misses; " << sounds.Describe();
    EXPECT_EQ(sounds.Effects("freeze"), 0) << sounds.Describe();

    // Turned back, it freezes again.
    s.Find("/IceMirror")->transform().rotation(-45.0f);
    s.Seconds(0.5);
    EXPECT_TRUE(water->frozen);
    EXPECT_EQ(sounds.Effects("freeze"), 1) << sounds.Describe();
    EXPECT_EQ(sounds.Effects("thaw"), 1) << sounds.Describe();

    // Struck at a slant while thawed, the beam goes through the water to the pool's floor,
    // flush with the ground block under it: the pool freezes all the same.
    s.Find("/IceMirror")->transform().rotation(45.0f);
    s.Seconds(0.1);
    ASSERT_FALSE(water->frozen);
    s.Find("/IceMirror")->transform().position({10.0f, 5.0f, 0.0f});
    s.Find("/IceMirror")->transform().rotation(-30.0f);
    s.Seconds(0.1);
    EXPECT_TRUE(water->frozen);
    EXPECT_EQ(s.TargetOf("/IceMirror"), s.Find("/Pool"));
}

// The ice is a bridge: a stickman walks from the bank over the frozen pool to the far
// bank without a jump (a slab standing proud of the ground stops it at the edge).
TEST(Beams, AStickmanWalksOffTheBankOverTheFrozenPoolToTheFarSide) {
    BeamStage s;
    ASSERT_TRUE(s.Get<StickmanWater>("/Pool")->frozen);
    s.Seconds(3.0);  // the camera's flight to the opened door holds the stickmen
    Engine::Character* blue = s.Character("/StickmanBlue");
    blue->controller()->SetTransformPosition({10.5f, 1.0f});
    s.Seconds(0.3);
    s.input.SetAxis("Horizontal", 1.0f);
    const bool across = s.RunUntil([&] { return blue->transform().position().x > 17.0f; }, 2.5);
    s.input.SetAxis("Horizontal", 0.0f);
    EXPECT_TRUE(across) << "stopped at x " << blue->transform().position().x;
    EXPECT_NE(blue->conditionState.CurrentState, Engine::CharacterCondition::Dead);
    EXPECT_NEAR(blue->transform().position().y, 1.0f, 0.05f) << "walked, never fell in";
}

TEST(Beams, AClosedSquareOfMirrorsEndsTheBeamOnTheFirstAndSwitchesOffWhole) {
    BeamStage s;
    const char* square[] = {"/L1", "/L2", "/L3", "/L4"};
    const Engine::Vector3 sparkle = s.Find("/LoopLamp/Sparkle")->transform().position();
    for (int frame = 0; frame < 30; ++frame) {
        s.Frame();
        for (const char* m : square) ASSERT_TRUE(s.MirrorAt(m)->lit()) << m << " frame " << frame;
        const Engine::Vector3 end = s.SegmentEnd("/L4");
        ASSERT_TRUE(s.Get<Engine::BoxCollider2D>("/L1")->OverlapPoint({end.x - 0.01f, end.y}))
            << "L4's beam comes back onto L1 and ends there: " << end.x << ", " << end.y;
        ASSERT_EQ(s.TargetOf("/L4"), nullptr);
    }
    EXPECT_EQ(s.TargetOf("/L1"), s.Find("/L2"));
    EXPECT_EQ(s.Find("/LoopLamp/Sparkle")->transform().position(), sparkle) << "it never ended on a wall";

    // Links an earlier path left round in a circle (L4 back to L1), then the lamp turned
    // onto the ground: switching the square off visits each mirror once and ends.
    s.MirrorAt("/L4")->target = s.Find("/L1");
    s.Find("/LoopLamp")->transform().rotation(-90.0f);
    s.Seconds(0.1);
    for (const char* m : square) EXPECT_FALSE(s.MirrorAt(m)->lit()) << m;
    EXPECT_EQ(s.TargetOf("/LoopLamp"), nullptr);
    EXPECT_NEAR(s.Find("/LoopLamp/Sparkle")->transform().position().y, 0.0f, 0.01f);
    // Reset on a circle of links ends as well.
    s.MirrorAt("/L1")->target = s.Find("/L2");
    s.MirrorAt("/L2")->target = s.Find("/L1");
    s.MirrorAt("/L1")->Reset();
    EXPECT_FALSE(s.MirrorAt("/L2")->lit());
}

}  // namespace
