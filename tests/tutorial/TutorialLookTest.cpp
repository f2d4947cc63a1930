// The tutorial overlay drawn by the game itself, headless: the fixture's look script
// plays level 1's first step and level 2's camera step and takes pictures, which are
// checked for what must show (the dim over the stage, the glove and its ring on the
// pointed control, the caption's plate). With STICKDUO_SCREENSHOT_DIR set they are kept
// there for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "level/FixturePlay.h"
#include "platform/render/Image.h"
#include "tutorial/TutorialStage.h"

namespace {

namespace fs = std::filesystem;

using LevelTest::Count;

bool White(Engine::Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }
bool Sky(Engine::Color c) { return c.r > 0.45f && c.g > 0.7f && c.b > 0.8f; }  // #8ECAE6, not dimmed
bool Navy(Engine::Color c) { return c.r < 0.15f && c.g < 0.2f && c.b > 0.18f && c.b < 0.35f; }
bool Yellow(Engine::Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.4f; }

TEST(TutorialLook, TheOverlayDimsTheStageAndPointsAtTheControl) {
    StoreTest::TempDir dir;
    const LevelTest::FixturePlay play = LevelTest::PlayFixtureScript(dir.Path(), "tutorials", "look.script", "Level 1", 3);
    ASSERT_TRUE(play.Passed()) << play.Report();
    const fs::path& shots = play.shots;

    std::string error;
    auto locked = Engine::Image::LoadPng(shots / "tutorial-level1-right.png", &error);
    ASSERT_TRUE(locked) << error;
    auto free = Engine::Image::LoadPng(shots / "tutorial-level1-walk.png", &error);
    ASSERT_TRUE(free) << error;
    ASSERT_EQ(locked->width(), GameApp::kShotWidth);
    // The sky band under the caption: bright without the lock, dimmed under it.
    EXPECT_GT(Count(*free, 100, 800, 980, 1000, Sky), 4000) << "of about 11000 samples";
    EXPECT_LT(Count(*locked, 100, 800, 980, 1000, Sky), 100);
    // The right pad (canvas 290..510 x 60..280 from the bottom-left) has the yellow ring
    // round it and the white glove over it.
    EXPECT_GT(Count(*locked, 240, 1580, 560, 1900, Yellow), 60);
    EXPECT_GT(Count(*locked, 340, 1380, 560, 1800, White), 300);
    // The caption's navy plate at the upper middle, only while it has words.
    EXPECT_GT(Count(*locked, 100, 440, 980, 660, Navy), 3000);
    EXPECT_LT(Count(*free, 100, 440, 980, 660, Navy), 100);

    auto camera = Engine::Image::LoadPng(shots / "tutorial-level2-camera.png", &error);
    ASSERT_TRUE(camera) << error;
    // The camera button (canvas 55..245 x 400..590) ringed, the camera caption up top.
    EXPECT_GT(Count(*camera, 10, 1280, 300, 1560, Yellow), 60);
    EXPECT_GT(Count(*camera, 100, 440, 980, 660, Navy), 3000);
}

}  // namespace
