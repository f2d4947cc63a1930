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
bool PaleYellow(Engine::Color c) { return c.r > 0.9f && c.g > 0.8f && c.b > 0.3f && c.b < 0.6f; }  // #FFE070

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
    // The right pad (canvas 230..430 x 50..250 from the bottom-left) has the yellow ring
    // round it and the white glove over it.
    EXPECT_GT(Count(*locked, 180, 1620, 480, 1920, Yellow), 60);
    EXPECT_GT(Count(*locked, 280, 1410, 480, 1820, White), 300);
    // The caption's navy plate at the upper middle, only while it has words.
    EXPECT_GT(Count(*locked, 100, 440, 980, 660, Navy), 3000);
    EXPECT_LT(Count(*free, 100, 440, 980, 660, Navy), 100);

    auto camera = Engine::Image::LoadPng(shots / "tutorial-level2-camera.png", &error);
    ASSERT_TRUE(camera) << error;
    // The camera button (canvas 675..855 x 60..240) ringed, the camera caption up top.
    EXPECT_GT(Count(*camera, 625, 1630, 905, 1920, Yellow), 60);
    EXPECT_GT(Count(*camera, 100, 440, 980, 660, Navy), 3000);
}

// Level 1's first step on touch and on the keyboard: the touch picture has the pad, the
// ring and the glove and no key hint; the keyboard one has neither pad nor hand, and the
// key hint's plate under the caption instead.
TEST(TutorialLook, TheKeyboardPlayerSeesTheKeyInsteadOfAHandOnNothing) {
    StoreTest::TempDir dir;
    const LevelTest::FixturePlay play =
        LevelTest::PlayFixtureScript(dir.Path(), "tutorials", "look-keys.script", "Level 1", 3);
    ASSERT_TRUE(play.Passed()) << play.Report();
    std::string error;
    auto touch = Engine::Image::LoadPng(play.shots / "tutorial-level1-touch.png", &error);
    ASSERT_TRUE(touch) << error;
    auto keys = Engine::Image::LoadPng(play.shots / "tutorial-level1-keys.png", &error);
    ASSERT_TRUE(keys) << error;

    // The right pad's ring and the glove over it (as in the overlay's look above).
    EXPECT_GT(Count(*touch, 180, 1620, 480, 1920, Yellow), 60);
    EXPECT_GT(Count(*touch, 280, 1410, 480, 1820, White), 300);
    EXPECT_LT(Count(*keys, 180, 1620, 480, 1920, Yellow), 10) << "no ring round a hidden pad";
    EXPECT_LT(Count(*keys, 280, 1410, 480, 1820, White), 30) << "no glove over a hidden pad";
    // The key hint's navy plate (640 x 130, 700 px from the top) only for the keyboard,
    // with its yellow words on it.
    EXPECT_LT(Count(*touch, 240, 710, 840, 820, Navy), 100);
    EXPECT_GT(Count(*keys, 240, 710, 840, 820, Navy), 1500);
    EXPECT_GT(Count(*keys, 240, 710, 840, 820, PaleYellow), 40);
    // Both keep the caption and the lock's dim.
    EXPECT_GT(Count(*keys, 100, 440, 980, 660, Navy), 3000);
    EXPECT_LT(Count(*keys, 100, 900, 980, 1000, Sky), 100);
}

}  // namespace
