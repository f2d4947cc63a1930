// The test level (tests/fixtures/level/scenes/Level 6.json) played by its automation
// script in the game process, headless, with the shipped prefabs: walking, jumping,
// swapping, a death and its respawn, pause and restart, a revive paid by a video, and a
// skip. The pictures it takes are checked for what must show; with
// STICKDUO_SCREENSHOT_DIR set they are kept there for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "level/FixturePlay.h"
#include "level/LevelStage.h"
#include "platform/render/Image.h"

namespace {

namespace fs = std::filesystem;

using LevelTest::Count;

bool White(Engine::Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }
bool Orange(Engine::Color c) { return c.r > 0.9f && c.g > 0.5f && c.g < 0.75f && c.b < 0.25f; }
bool Green(Engine::Color c) { return c.r < 0.35f && c.g > 0.65f && c.b < 0.5f; }

TEST(LevelPlayScript, TheTestLevelIsPlayedThroughItsControls) {
    StoreTest::TempDir dir;
    const LevelTest::FixturePlay play = LevelTest::PlayFixtureScript(dir.Path(), "level", "play.script", "Level 6", 3);
    ASSERT_TRUE(play.Passed()) << play.Report();
    const fs::path& shots = play.shots;

    std::string error;
    auto pause = Engine::Image::LoadPng(shots / "level6-pause.png", &error);
    ASSERT_TRUE(pause) << error;
    ASSERT_EQ(pause->width(), GameApp::kShotWidth);
    // The pause card fills the middle of the screen in white, with its green skip button low on it.
    EXPECT_GT(Count(*pause, 200, 400, 880, 600, White), 1500) << "of about 8500 samples";
    EXPECT_GT(Count(*pause, 300, 1480, 780, 1600, Green), 1000);
    auto revive = Engine::Image::LoadPng(shots / "level6-revive.png", &error);
    ASSERT_TRUE(revive) << error;
    // The countdown ring in orange over the card, and the green revive button under it.
    EXPECT_GT(Count(*revive, 340, 500, 740, 900, Orange), 200);
    EXPECT_GT(Count(*revive, 300, 1020, 780, 1200, Green), 1000);
}

}  // namespace
