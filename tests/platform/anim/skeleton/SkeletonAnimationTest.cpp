// The world component: what it draws (small screenshots, checked where it matters),
// how it follows its fields and time, and how scenes set it up.
#include "platform/anim/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderStage.h"

using namespace Engine;

namespace {

// Draws stick figures offscreen and reads pixels back at known world or bone positions, then
// checks playback and scene loading in plain worlds without drawing. The colour helpers sort a
// pixel into blue team, red team or background; a team colour must lead the opposite channel by
// more than 0.3 and exceed 0.5, so white and grey count as neither. Stickman only sets fields, and
// the component turns them into a skeleton and a playing track. Stage's At reads the latest drawn
// frame, so a test that compares two frames keeps the earlier one itself.
bool IsBlue(Color c) { return c.b > c.r + 0.3f && c.b > 0.5f; }
bool IsRed(Color c) { return c.r > c.b + 0.3f && c.r > 0.5f; }
// Leaves room for rounding: a channel value of 5 out of 255 is 0.0196 and still counts as
// background.
bool IsBackground(Color c) { return c.r < 0.02f && c.g < 0.02f && c.b < 0.02f; }

// The object's origin lies at the feet, so the position given is the ground point. The number
// after the underscore in a skin name is the team: 1 is blue, 2 is red.
SkeletonAnimation* Stickman(RenderTest::Stage& stage, const std::string& skin, Vector3 feet, const std::string& anim = "idle") {
    auto* s = stage.world.CreateGameObject("Stickman " + skin)->AddComponent<SkeletonAnimation>();
    s->transform().localPosition(feet);
    s->initialSkinName = skin;
    s->animationName = anim;
    return s;
}

}  // namespace

TEST(SkeletonAnimation, TeamVariantsWearTheirTeamColours) {
    RenderTest::Stage stage(270, 480);
    Stickman(stage, "0_1", {-0.6f, -1.6f, 0});
    Stickman(stage, "0_2", {0.6f, -1.6f, 0});
    Stickman(stage, "13_2", {0.0f, 0.4f, 0});
    stage.Draw();
    // The three body samples use one offset from the feet, 0.04 to the left and 0.8 up. For the
    // third figure, with its feet at (0, 0.4), that gives (-0.04, 1.2).
    EXPECT_TRUE(IsBlue(stage.At({-0.64f, -0.8f}))) << "variant 1's body";
    EXPECT_TRUE(IsRed(stage.At({0.56f, -0.8f}))) << "variant 2's body";
    EXPECT_TRUE(IsRed(stage.At({-0.04f, 1.2f}))) << "a styled skin keeps the team colour";
    // 1.69 above the feet is higher than the bare figure, which is about 1.6 tall, so only the hat
    // can be hit here.
    Color hat = stage.At({0.0f, 0.4f + 1.69f});
    EXPECT_GT(hat.r, 0.45f);
    EXPECT_LT(hat.b, 0.3f) << "the cowboy hat is brown";
    EXPECT_TRUE(IsBackground(stage.At({0.0f, -1.8f}))) << "nothing below the feet";
}

TEST(SkeletonAnimation, ThePoseDrawnFollowsTheAnimationTime) {
    RenderTest::Stage stage(200, 240);
    SkeletonAnimation* s = Stickman(stage, "0_1", {-0.3f, -1.1f, 0}, "wave hand");
    stage.world.Commit();
    Vector2 hand0 = s->GetBoneWorldPosition("handF");
    // Held by value, because the second Draw replaces the frame that the stage reads from.
    Image first = stage.Draw();
    // Moves the animation on by itself, without running a world frame.
    s->Advance(0.25f);
    Vector2 hand1 = s->GetBoneWorldPosition("handF");
    stage.Draw();
    // Stops the test if the hand barely moved, since the next two checks would then ask one spot
    // to be both blue and background.
    ASSERT_GT(Vector2::Distance(hand0, hand1), 0.1f) << "the hand waves";
    EXPECT_TRUE(IsBlue(stage.At(hand1))) << "the hand is drawn where its bone is now";
    EXPECT_TRUE(IsBackground(stage.At(hand0))) << "and not where it was";
    // The stage now holds the second frame, so the first is sampled by converting the point to a
    // pixel by hand.
    Vector2 p = stage.camera->WorldToPixel(hand0);
    EXPECT_TRUE(IsBlue(first.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y))));
}

TEST(SkeletonAnimation, FlipXMirrorsTheFigure) {
    RenderTest::Stage stage(200, 240);
    SkeletonAnimation* s = Stickman(stage, "3_2", {0.0f, -1.1f, 0}, "wave hand");
    Image right = stage.Draw();
    s->flipX = true;
    Image left = stage.Draw();
    int drawn = 0, mismatched = 0, asymmetric = 0;
    for (int y = 0; y < right.height(); ++y)
        for (int x = 0; x < right.width(); ++x) {
            // In a picture 200 wide, column 10 of the first image is compared with column 189 of
            // the second (b) and with its column 10 (c). Mirroring about the middle of the picture
            // fits only because the figure stands at x = 0.
            Color a = right.GetPixel(x, y), b = left.GetPixel(right.width() - 1 - x, y), c = left.GetPixel(x, y);
            if (IsBackground(a) && IsBackground(b)) continue;
            ++drawn;
            // The summed channel difference may reach 0.3, which tolerates slightly different
            // blending along the edges.
            if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.3f) ++mismatched;
            if (std::fabs(a.r - c.r) + std::fabs(a.g - c.g) + std::fabs(a.b - c.b) > 0.3f) ++asymmetric;
        }
    // Makes sure there is enough figure to judge. With 2000 drawn pixels, fewer than 40 may break
    // the mirror match and more than 500 must differ from the unflipped picture.
    ASSERT_GT(drawn, 2000);
    EXPECT_LT(mismatched, drawn / 50) << "facing left is the mirror image of facing right";
    EXPECT_GT(asymmetric, drawn / 4) << "and differs from it";
    Vector2 hand = s->GetBoneWorldPosition("handF");
    EXPECT_LT(hand.x, -0.2f) << "the waving hand is in front: on the left now";
}

TEST(SkeletonAnimation, StandsOnItsFeetAboutOnePointSixTall) {
    RenderTest::Stage stage(200, 240);
    Stickman(stage, "0_1", {0.0f, -1.1f, 0});
    const Image& frame = stage.Draw();
    // The limits start inside out, so the first drawn pixel sets both. Rows count downwards; an
    // empty frame leaves bottom at -1 and fails the check.
    int top = frame.height(), bottom = -1;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (!IsBackground(frame.GetPixel(x, y))) top = std::min(top, y), bottom = std::max(bottom, y);
    // 100 pixels a unit; the feet at y = -1.1 are pixel row 230.
    EXPECT_NEAR(bottom, 230, 2) << "the soles, outline included, touch the ground line";
    // 160 rows at 100 pixels a unit are 1.6 units, and the tolerance of 4 rows is 0.04 units.
    EXPECT_NEAR(bottom - top, 160, 4);
}

TEST(SkeletonAnimation, FieldsDriveThePlaybackAndBonesFollowTheObject) {
    World world;
    auto* s = world.CreateGameObject("Stickman")->AddComponent<SkeletonAnimation>();
    s->animationName = "win2";
    s->loop = false;
    // The name and loop flag are set before this first call, so the track starts with win2 played
    // once and the queued victory can follow it.
    ASSERT_NE(s->state(), nullptr) << "built on first use";
    s->state()->AddAnimation(0, "victory", true);
    world.Commit();
    // 70 frames are about 1.17 seconds, which must be long enough for win2 to end and victory to
    // take over.
    for (int i = 0; i < 70; ++i) world.Frame(1.0 / 60.0);
    EXPECT_EQ(s->animationName, "victory") << "reading the field gives what plays now";
    s->loop = true;
    s->animationName = "run";
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(s->state()->CurrentAnimationName(), "run") << "writing it plays it";
    EXPECT_TRUE(s->state()->GetCurrent(0)->loop);

    // Paused game: the scaled clock stops, an unscaled one runs on.
    Time::timeScale(0.0f);
    float before = s->state()->GetCurrent(0)->trackTime();
    world.Frame(0.1);
    // Compared exactly, because a stopped clock must add nothing at all.
    EXPECT_EQ(s->state()->GetCurrent(0)->trackTime(), before);
    s->useUnscaledTime = true;
    s->timeScale = 2.0f;
    world.Frame(0.1);
    // The real 0.1 seconds are multiplied by the component's own time scale of 2, which gives 0.2.
    EXPECT_NEAR(s->state()->GetCurrent(0)->trackTime(), before + 0.2f, 1e-4f);
    // The game's time scale is shared by all worlds, so it is set back for the tests that follow.
    // An ASSERT placed between the two calls could return early and leave time stopped.
    Time::timeScale(1.0f);

    s->transform().localPosition({3, 1, 0});
    s->transform().localScale({-2, 2, 1});
    // This position is still in the skeleton's own space, while GetBoneWorldPosition also applies
    // the object's transform. A bone at (0.3, 1) would land at (3 - 0.6, 1 + 2) = (2.4, 3).
    Vector2 local = s->skeleton()->BoneWorldPosition("handF");
    Vector2 world2 = s->GetBoneWorldPosition("handF");
    EXPECT_NEAR(world2.x, 3.0f - 2.0f * local.x, 1e-4f) << "a mirrored object mirrors its bones";
    EXPECT_NEAR(world2.y, 1.0f + 2.0f * local.y, 1e-4f);
}

TEST(SkeletonAnimation, ScenesNameTheFieldOfABadSkinOrAnimation) {
    ComponentRegistry registry;
    registry.AddCatalogue(Engine::ComponentCatalogue::Main());
    World world;
    SceneLoader loader(registry, STICKDUO_ASSET_DIR);
    auto build = [&](const std::string& fields) {
        std::string error;
        // The callback returns true whenever it gets that far, so a bad field reaches error only
        // through an exception from BuildScene.
        world.LoadSceneNow("Test", 0, [&](World& w, std::string&) {
            loader.BuildScene(w, nlohmann::json::parse(R"({"objects":[{"name":"Hero","components":[{"SkeletonAnimation":)" +
                                                     fields + "}]}]}"), "scenes/Test.json");
            return true;
        }, &error);
        return error;
    };
    struct Case {
        const char* fields;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"initialSkinName": "99_1"})",
         "scenes/Test.json: object /Hero: component SkeletonAnimation: field initialSkinName: skeleton \"stickman\" has no skin \"99_1\""},
        {R"({"animationName": "moonwalk", "skeletonData": "stickman"})", "field animationName: skeleton \"stickman\" has no animation \"moonwalk\""},
        {R"({"skeletonData": "dragon"})", "field skeletonData: skeleton \"dragon\": skeleton/dragon.json: cannot open the file"},
        {R"({"loop": "yes"})", "field loop: expected true or false"},
    };
    for (const Case& c : cases) {
        std::string error = build(c.fields);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.fields << "\nerror: " << error;
    }
    // Uses the same world as the failed loads above, so those must not get in the way of a good
    // scene.
    ASSERT_EQ(build(R"({"initialSkinName": "7_2", "animationName": "walk", "flipX": true, "sortingLayer": "Default",
                       "orderInLayer": 3, "timeScale": 1.5, "color": "#FFFFFFC0"})"), "");
    auto* s = world.FindByPath("/Hero")->GetComponent<SkeletonAnimation>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->skeleton()->skinName(), "7_2");
    EXPECT_EQ(s->state()->CurrentAnimationName(), "walk");
    // Asked of the skeleton and not of the component, which shows that the field was passed on
    // during the load, before any frame ran.
    EXPECT_TRUE(s->skeleton()->flipX());
    EXPECT_EQ(s->orderInLayer, 3);
}
