// Fans, their lever and the fountain on the stage of tests/fixtures/fans ("Level 5"):
// what the air column does to a stickman and a crate, what switches it, and what broken
// fan data does to a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "level/LevelStage.h"
#include "level/StickmanAudioSource.h"
#include "objects/Fan.h"
#include "objects/Fountain.h"
#include "objects/ItemFan.h"
#include "objects/ToggleFanSwitch.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneChecker.h"
#include "platform/kit/bases/AirColumn.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace FanTest {

using Engine::Vector2;

inline const std::filesystem::path& Assets() { return LevelTest::FixtureAssets("fans"); }

// The stage's fan column: 1.8 wide from the ground to y = 6, its hover line 0.6 under the top.
constexpr float kFanX = 3.0f;
// Compared with the bottom of the riding box, not its centre: 6 - 0.6 = 5.4, so a hovering
// stickman's origin is near 6.4.
constexpr float kHoverLine = 5.4f;

struct Stage : LevelTest::Stage {
    // The fixture's assets are chosen first, as "Level 5" is to come from them.
    Stage() {
        UseGame(Assets());
        Load("Level 5");
    }
    Engine::CharacterController* Blue() const { return Character("/StickmanBlue")->controller(); }
    // Taken from the collider, so this is the simulated pose; DrawnFeet gives the same edge as it
    // appears on screen. The two can differ between physics steps, which is why the hover test
    // watches both.
    float Feet() const { return Blue()->boxCollider()->bounds().min().y; }
    float DrawnFeet() const {
        // The box's bottom sits 1 under the stickman's origin (a 2-high box centred on it).
        return Find("/StickmanBlue")->transform().drawnPosition().y - 1.0f;
    }
    ItemFan* Fan(const std::string& path = "/Fan") const { return Get<ItemFan>(path); }
    // Blue stands at `x` on the ground.
    void PutBlue(float x) {
        // At y = 1 the 2-high box has its bottom exactly on the ground at 0.
        Blue()->SetTransformPosition({x, 1.0f});
        Frames(2);
    }
    // Blue walks (the player's input) until its x passes `x` or `seconds` run out.
    void WalkBlueTo(float x, double seconds = 3.0) {
        // Multiplying by the direction lets one test serve both ways. Walking left to -2.5 from
        // 0.5 gives dir = -1, and (x + 2.5) * -1 reaches 0 just as the target is passed.
        float dir = x > Blue()->transform().position().x ? 1.0f : -1.0f;
        input.SetAxis("Horizontal", dir);
        // Running out of time is not reported here; the caller's own checks on the arm or the fan
        // then show it.
        RunUntil([&] { return (Blue()->transform().position().x - x) * dir >= 0.0f; }, seconds);
        // Letting go of the axis matters because the input would otherwise keep the stickman
        // walking through the frames that follow.
        input.SetAxis("Horizontal", 0.0f);
        Frames(2);
    }
};

// ---- the air column ----

// Rides from the ground to the hover line and stays there, without bouncing, whatever
// the frame rate; what is drawn stays as still as the pose.
class FanHover : public ::testing::TestWithParam<int> {};

// The parameter is the frame rate: at 30 the step is 1/30 s and the ride takes about 90 frames, at
// 144 about 432. The stage's fan starts switched off, so it is turned on before the stickman is
// put in.
TEST_P(FanHover, ARunningFanLiftsAStickmanToItsHoverLineAndHoldsItStill) {
    Stage s;
    double dt = 1.0 / GetParam();
    s.Fan()->ToggleFanSwitch(true);
    s.PutBlue(kFanX);
    float highest = -1.0f;
    for (double t = 0; t < 3.0; t += dt) {
        // Steps the world directly, because the length of the frame is what this test varies.
        s.world->Frame(dt);
        highest = std::max(highest, s.Feet());
    }
    EXPECT_NEAR(s.Feet(), kHoverLine, 0.03f);
    EXPECT_LT(highest, kHoverLine + 0.05f) << "overshot the hover line";
    // Started far outside the stage so that the first frame sets both ends of each range.
    float lo = 1e9f, hi = -1e9f, drawnLo = 1e9f, drawnHi = -1e9f;
    // Measured after the three seconds of riding, so the climb itself does not count as bobbing.
    for (double t = 0; t < 2.0; t += dt) {
        s.world->Frame(dt);
        lo = std::min(lo, s.Feet());
        hi = std::max(hi, s.Feet());
        drawnLo = std::min(drawnLo, s.DrawnFeet());
        drawnHi = std::max(drawnHi, s.DrawnFeet());
    }
    EXPECT_LT(hi - lo, 0.01f) << "the pose bobs at " << GetParam() << " fps";
    EXPECT_LT(drawnHi - drawnLo, 0.01f) << "the drawing bobs at " << GetParam() << " fps";
    // Held up by air is not standing: the controller must not take the hover for ground.
    EXPECT_FALSE(s.Blue()->State().IsGrounded);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FanHover, ::testing::Values(30, 60, 144),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

TEST(FanColumn, AStickmanFallingInIsCaughtAndLeavesByWalkingOutSideways) {
    Stage s;
    s.Fan()->ToggleFanSwitch(true);
    // Dropped in from above the column, moving down fast.
    s.Blue()->SetTransformPosition({kFanX, 9.0f});
    // From y = 9 the feet start at 8, two units over the column's top, so the stickman enters with
    // more speed than the 12 it is given here.
    s.Blue()->SetVerticalForce(-12.0f);
    s.Seconds(3.0);
    EXPECT_NEAR(s.Feet(), kHoverLine, 0.03f);
    // Walking out to the right: past the column's edge (3.9) the stickman falls to the ground.
    s.input.SetAxis("Horizontal", 1.0f);
    // Long enough to get the whole box out. It is 0.8 wide, so its centre has to pass 3.9 + 0.4 =
    // 4.3, which is the bound checked next.
    s.Seconds(0.35);
    s.input.SetAxis("Horizontal", 0.0f);
    EXPECT_GT(s.Blue()->transform().position().x, kFanX + 1.3f);
    ASSERT_TRUE(s.RunUntil([&] { return s.Blue()->State().IsGrounded; }, 2.0)) << "still held at " << s.Feet();
    EXPECT_NEAR(s.Feet(), 0.0f, 0.03f);
}

TEST(FanColumn, SwitchedOffItStopsPushingAtOnce) {
    Stage s;
    s.Fan()->ToggleFanSwitch(true);
    s.PutBlue(kFanX);
    s.Seconds(3.0);
    ASSERT_NEAR(s.Feet(), kHoverLine, 0.03f);
    s.Fan()->ToggleFanSwitch(false);
    ASSERT_FALSE(s.Fan()->running());
    // Two fixed steps later the stickman falls as freely as gravity allows (-40 units/s²).
    s.Frames(2);
    // At 60 steps a second two steps of free fall make about -40 * 2 / 60 = -1.33. The bound of
    // -0.9 leaves some room, yet a fan that still pushed would miss it.
    EXPECT_LT(s.Blue()->Speed().y, -0.9f);
    s.Seconds(0.3);
    // Free fall over 0.3 s covers 0.5 * 40 * 0.09 = 1.8 units, so one unit is a loose bound that a
    // slowly fading push would still fail.
    EXPECT_LT(s.Feet(), kHoverLine - 1.0f);
    ASSERT_TRUE(s.RunUntil([&] { return s.Blue()->State().IsGrounded; }, 2.0));
    EXPECT_NEAR(s.Blue()->transform().position().x, kFanX, 0.01f) << "fell straight down";
}

// The crate's fan is on by default, so the crate rises from the first frame and nothing has to be
// switched.
TEST(FanColumn, ACrateDroppedInRisesToTheHoverLineToo) {
    Stage s;
    Engine::GameObject* crate = s.Find("/Crate");
    // Asks for the bounds anew at every call, since they move with the crate.
    auto bottom = [&] { return crate->GetComponent<Engine::BoxCollider2D>()->bounds().min().y; };
    float highest = -1.0f;
    for (int i = 0; i < 180; ++i) {
        s.Frame();
        highest = std::max(highest, bottom());
    }
    EXPECT_NEAR(bottom(), kHoverLine, 0.03f);
    EXPECT_LT(highest, kHoverLine + 0.05f) << "overshot the hover line";
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60; ++i) {
        s.Frame();
        lo = std::min(lo, bottom());
        hi = std::max(hi, bottom());
    }
    EXPECT_LT(hi - lo, 0.01f) << "the crate bobs";
    // With the fan off it drops to the ground.
    s.Get<ItemFan>("/CrateFan")->canTurnOff = true;
    // The line above is needed first: a fan that may not be turned off ignores this call, and the
    // crate would stay up.
    s.Get<ItemFan>("/CrateFan")->ToggleFanSwitch(false);
    s.Seconds(1.5);
    EXPECT_NEAR(bottom(), 0.0f, 0.03f);
}

TEST(FanColumn, AStickmanGrazingTheColumnsEdgeIsNotCarriedUp) {
    Stage s;
    s.Fan()->ToggleFanSwitch(true);
    // Only 0.1 of its 0.8 width inside the column: the air cannot hold its weight.
    s.PutBlue(kFanX + 0.9f + 0.3f);
    // The centre is at 3 + 0.9 + 0.3 = 4.2, so the box spans 3.8 to 4.6 and overlaps the column,
    // which ends at 3.9, by an eighth of its width.
    s.Seconds(1.0);
    EXPECT_TRUE(s.Blue()->State().IsGrounded);
    EXPECT_NEAR(s.Feet(), 0.0f, 0.03f);
}

// ---- ItemFan ----

TEST(ItemFanSwitch, StartsAsDefaultOnSaysAndSwitchesEverythingTogether) {
    Stage s;
    ItemFan* fan = s.Fan();
    Engine::GameObject* go = s.Find("/Fan");
    // The collider, the animation, the air effects and the hum must agree, or a fan would push
    // without showing it or show air that does not push. A handle of 0 means that no loop is
    // playing.
    auto all = [&](bool on) {
        EXPECT_EQ(go->GetComponent<Engine::BoxCollider2D>()->enabled(), on);
        EXPECT_EQ(go->GetComponent<Engine::Animator>()->enabled(), on);
        EXPECT_EQ(s.Find("/Fan/Air")->activeSelf(), on);
        StickmanAudioSource* hum = s.Get<StickmanAudioSource>("/Fan/Hum");
        EXPECT_EQ(hum->enabled(), on);
        EXPECT_EQ(hum->handle() != 0, on) << "the hum's loop";
    };
    // Checked before any call, so this is the state the level data alone gives.
    all(false);
    EXPECT_TRUE(s.Get<ItemFan>("/CrateFan")->running()) << "defaultOn true runs from the start";
    fan->ToggleFanSwitch(true);
    s.Frame();
    all(true);
    // The blades turn while it runs: their width swings.
    float before = s.Find("/Fan/Blades")->transform().localScale().x;
    s.Frames(3);
    // The turn is drawn by changing the blades' width, so the scale is compared and not a
    // rotation.
    EXPECT_NE(s.Find("/Fan/Blades")->transform().localScale().x, before);
    fan->ToggleFanSwitch(false);
    s.Frame();
    all(false);
}

TEST(ItemFanSwitch, AFanThatCannotBeTurnedOffIgnoresEveryCallOnceRunning) {
    Stage s;
    ItemFan* fan = s.Fan("/FanLocked");
    // The lock works in one direction: this fan starts off and can still be switched on, and from
    // then on the off call below has no effect.
    fan->ToggleFanSwitch(false);
    EXPECT_FALSE(fan->running()) << "off stays off";
    fan->ToggleFanSwitch(true);
    EXPECT_TRUE(fan->running());
    fan->ToggleFanSwitch(false);
    fan->ToggleFanSwitch(true);
    EXPECT_TRUE(fan->running());
    EXPECT_TRUE(s.Find("/FanLocked/Air")->activeSelf());
}

// ---- Fan: the effects fitted to the column ----

TEST(FanEffects, AreFittedToTheColumnsSize) {
    Stage s;
    struct Case {
        const char* fan;
        float w, h, ox, oy;
    } cases[] = {{"/Fan", 1.8f, 6.0f, 0.0f, 3.0f}, {"/TallFan", 1.8f, 13.5f, 0.0f, 6.75f}, {"/TallerFan", 3.0f, 27.0f, 0.5f, 13.5f}};
    // The expected middle height is half the column's: 3 for 6, 6.75 for 13.5 and 13.5 for 27.
    // TallerFan also has its column 0.5 off centre, which the effects must follow sideways.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fan);
        std::string root = c.fan;
        auto* body = s.Get<Engine::ParticleSystem>(root + "/Air/Body");
        auto* streaks = s.Get<Engine::ParticleSystem>(root + "/Air/Streaks");
        auto* motes = s.Get<Engine::ParticleSystem>(root + "/Air/Motes");
        ASSERT_TRUE(body && streaks && motes);
        EXPECT_TRUE(body->startSize3D);
        EXPECT_FLOAT_EQ(body->startSizeX.min, c.w);
        EXPECT_FLOAT_EQ(body->startSizeY.max, c.h);
        Engine::Vector3 p = body->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, c.ox);
        EXPECT_FLOAT_EQ(p.y, c.oy);
        EXPECT_FLOAT_EQ(p.z, 0.2f) << "keeps its own depth";
        // Lifetimes grow with the column's height, and 13.5 is the height at which they are
        // unscaled. For /Fan, 6 / 13.5 = 0.444 makes the streaks live 0.18 to 0.29 s; for
        // /TallerFan the factor is 2, giving 0.8 to 1.3 s.
        float k = c.h / 13.5f;
        EXPECT_NEAR(streaks->startLifetime.min, 0.4f * k, 1e-5f);
        EXPECT_NEAR(streaks->startLifetime.max, 0.65f * k, 1e-5f);
        EXPECT_NEAR(motes->startLifetime.min, 1.5f * k, 1e-5f);
        EXPECT_NEAR(motes->startLifetime.max, 3.0f * k, 1e-5f);
        EXPECT_FLOAT_EQ(streaks->shapeBoxSize.x, c.w) << "the streaks fill the column across";
        EXPECT_FLOAT_EQ(streaks->transform().localPosition().x, c.ox);
    }
}

// ---- the lever ----

TEST(FanLever, WalkingThroughItSwitchesTheFanOnAndBackOff) {
    // Positive angles lean to the off side and negative ones to the on side. Walking right drives
    // the arm to -40, walking left brings it back to 40.
    Stage s;
    Engine::GameObject* arm = s.Find("/Lever/Arm");
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), 40.0f) << "an idle fan's lever leans to the off side";
    s.PutBlue(-2.5f);
    s.WalkBlueTo(0.5f);
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), -40.0f) << "pushed over as far as it goes";
    EXPECT_TRUE(s.Get<ToggleFanSwitch>("/Lever")->fanOn());
    EXPECT_TRUE(s.Fan()->running());
    s.WalkBlueTo(-2.5f);
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), 40.0f);
    EXPECT_FALSE(s.Fan()->running());
}

TEST(FanLever, AFanThatCannotBeTurnedOffStaysOnWhileTheArmStillMoves) {
    Stage s;
    s.PutBlue(5.5f);
    s.WalkBlueTo(8.5f);
    ASSERT_TRUE(s.Fan("/FanLocked")->running());
    s.WalkBlueTo(5.5f);
    // The arm now says off while the fan runs on, so the two may disagree for a locked fan and the
    // arm's angle is no proof of the fan's state.
    EXPECT_FLOAT_EQ(s.Find("/LeverLocked/Arm")->transform().localRotation(), 40.0f);
    EXPECT_TRUE(s.Fan("/FanLocked")->running());
}

TEST(FanLever, TurningBackDuringOneContactDoesNotMoveIt) {
    Stage s;
    Engine::GameObject* arm = s.Find("/Lever/Arm");
    // The contact begins pushing left (toward the off side, where the arm already is)...
    s.PutBlue(-1.0f);
    // The direction a contact starts with holds until the stickman leaves the lever. Starting on
    // the lever and pushing left therefore fixes this contact to the off side.
    s.input.SetAxis("Horizontal", -1.0f);
    s.Frames(3);
    // ...so pushing right before leaving it turns nothing.
    s.WalkBlueTo(0.5f);
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), 40.0f);
    EXPECT_FALSE(s.Fan()->running());
    // A new contact that pushes right from its start does.
    s.WalkBlueTo(-2.5f);
    // The walk to -2.5 has ended the old contact, so this pass begins a new one from the left.
    s.WalkBlueTo(0.5f);
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), -40.0f);
    EXPECT_TRUE(s.Fan()->running());
}

// Contact alone gives no direction to push in, so the lever must not pick one for a stickman that
// is merely there.
TEST(FanLever, StandingStillOnItNeverTurnsIt) {
    Stage s;
    s.PutBlue(-1.0f);
    s.Seconds(1.0);
    EXPECT_FLOAT_EQ(s.Find("/Lever/Arm")->transform().localRotation(), 40.0f);
    EXPECT_FALSE(s.Fan()->running());
}

TEST(FanLever, TheIndicatorSpinsFiveDegreesAFrameOnlyWhileTheFanRuns) {
    Stage s;
    Engine::Transform& wheel = s.Find("/Lever/Base/Indicator")->transform();
    float start = wheel.localRotation();
    s.Frames(10);
    EXPECT_FLOAT_EQ(wheel.localRotation(), start);
    s.PutBlue(-2.5f);
    s.WalkBlueTo(0.5f);
    float on = wheel.localRotation();
    s.Frames(10);
    // Ten frames at -5 degrees make -50. The difference is folded into a half turn because the
    // stored rotation may have wrapped: 310 would mean the same turn as -50.
    EXPECT_NEAR(ToggleFanSwitch::ConvertToAngle180(wheel.localRotation() - on), -50.0f, 0.01f);
}

TEST(FanLever, AnglesAreBroughtIntoAHalfTurnEitherWay) {
    struct Case {
        float in, out;
    } cases[] = {{0, 0}, {40, 40}, {-40, -40}, {180, 180}, {181, -179}, {-181, 179}, {350, -10}, {-350, 10},
                 {720, 0}, {725, 5}, {-725, -5}, {1080.5f, 0.5f}};
    // 180 stays as it is while 181 becomes -179, and several whole turns are taken off at once:
    // 1080.5 is three turns and 0.5.
    for (const Case& c : cases) EXPECT_NEAR(ToggleFanSwitch::ConvertToAngle180(c.in), c.out, 1e-3f) << c.in;
}

// The state is read from the arm's angle, not remembered. Any tilt below 0 is on, even -0.5, and
// exactly upright counts as off.
TEST(FanLever, IsOnOnlyWhenTiltedToItsOnSide) {
    Stage s;
    Engine::Transform& arm = s.Find("/Lever/Arm")->transform();
    ToggleFanSwitch* lever = s.Get<ToggleFanSwitch>("/Lever");
    struct Case {
        float angle;
        bool on;
    } cases[] = {{-40, true}, {-0.5f, true}, {0, false}, {40, false}, {-90, true}};
    for (const Case& c : cases) {
        arm.localRotation(c.angle);
        // The frame lets the lever act on the angle just set; the -90 case relies on it to be
        // brought back to -40 or above.
        s.Frame();
        EXPECT_EQ(lever->fanOn(), c.on) << c.angle;
        EXPECT_GE(arm.localRotation(), -40.0f) << "never past its travel";
    }
}

// ---- the fountain ----

TEST(FountainWater, ScrollsOneWholeTextureInTwoSecondsAtHalfASecond) {
    Stage s;
    Fountain* fountain = s.Get<Fountain>("/Fountain");
    auto* mesh = s.Get<Engine::MeshRenderer>("/Fountain");
    s.Seconds(0.5);
    // The fountain's own offset keeps growing, while the material gets its fraction: an offset of
    // 1.25 would be shown as 0.25.
    float before = fountain->offset(), shown = mesh->material.offset.y;
    EXPECT_NEAR(before, Engine::Time::timeAsDouble() * 0.5, 1e-4);
    EXPECT_NEAR(shown, before - std::floor(before), 1e-4) << "falling: along v";
    EXPECT_EQ(mesh->material.offset.x, 0.0f);
    s.Seconds(2.0);
    // 2 s * 0.5 = 1, one full texture, so the shown offset must come back to where it was.
    EXPECT_NEAR(fountain->offset() - before, 1.0f, 1e-3f);
    EXPECT_NEAR(mesh->material.offset.y, shown, 1e-3f) << "a whole texture on looks the same";
    fountain->horizontal = true;
    s.Frame();
    // Changing direction must also clear the axis used before, or the picture would stay shifted
    // along v.
    EXPECT_EQ(mesh->material.offset.y, 0.0f);
    EXPECT_GT(mesh->material.offset.x, 0.0f) << "a stream: along u";
}

// ---- broken data ----

TEST(FanData, ABrokenFanOrLeverFailsTheSceneCheckNamingFileObjectAndField) {
    Stage s;
    struct Case {
        const char* scene;
        const char* object;
        const char* component;
        const char* field;
    } cases[] = {{"Level 6", "/Fan", "ItemFan", "collider2D"},
                 {"Level 7", "/Lever", "ToggleFanSwitch", "fan"},
                 {"Level 8", "/Fan", "Fan", "boxCollider2D"}};
    std::vector<std::string> scenes;
    for (const Case& c : cases) scenes.push_back(c.scene);
    std::vector<Engine::SceneChecker::Result> results = Engine::SceneChecker::CheckAll(*s.loader, scenes);
    // Stops here on a wrong count, since the loop pairs results and cases by index. The results
    // are expected in the order the scenes were given.
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < results.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.scene);
        EXPECT_FALSE(results[i].ok);
        const std::string& e = results[i].error;
        // The parts are looked for one by one, so the report's wording and order between them are
        // free.
        for (std::string part : {std::string("scenes/") + c.scene + ".json", std::string("object ") + c.object,
                                 std::string("component ") + c.component, std::string("field ") + c.field})
            EXPECT_NE(e.find(part), std::string::npos) << "missing \"" << part << "\" in: " << e;
    }
    // Playing one keeps the level that runs: the load is refused, nothing breaks.
    std::string error;
    EXPECT_FALSE(Engine::SceneManager::LoadSceneNow("Level 7", &error));
    EXPECT_NE(error.find("field fan"), std::string::npos) << error;
    // A few frames more, so that a load taking effect late would also be noticed.
    s.Frames(3);
    EXPECT_EQ(s.ActiveScene(), "Level 5");
    EXPECT_NE(s.Find("/Lever"), nullptr);
}

}  // namespace FanTest
