// The switches played by their look script in the game process, headless, with the
// shipped prefabs and sprites: the blue stickman walks onto the button and the door
// rises (the script asserts it). With STICKDUO_SCREENSHOT_DIR set the pictures are kept
// there for a person to look at.
#include <gtest/gtest.h>

#include "level/FixturePlay.h"
#include "platform/store/PreferenceStoreTestSupport.h"

namespace {

TEST(SwitchLook, TheButtonRaisesItsDoorInTheGame) {
    StoreTest::TempDir dir;
    const LevelTest::FixturePlay play = LevelTest::PlayFixtureScript(dir.Path(), "switches", "look.script", "Level 4", 5);
    ASSERT_TRUE(play.Passed()) << play.Report();
    EXPECT_TRUE(std::filesystem::exists(play.shots / "switches-start.png"));
    EXPECT_TRUE(std::filesystem::exists(play.shots / "switches-button.png"));
}

}  // namespace
