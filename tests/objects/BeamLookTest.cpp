// The beams played by their look script in the game process, headless, with the shipped
// prefabs, sprites and sounds: the lamp's beam lifts the door, the ice beam holds the
// pool frozen, and the knob pushed along its slot drops the door again (the script
// asserts it). With STICKDUO_SCREENSHOT_DIR set the pictures are kept there for a person
// to look at.
#include <gtest/gtest.h>

#include "level/FixturePlay.h"
#include "platform/store/PreferenceStoreTestSupport.h"

namespace {

TEST(BeamLook, TheBeamLiftsTheDoorUntilTheKnobTurnsItAway) {
    StoreTest::TempDir dir;
    const LevelTest::FixturePlay play = LevelTest::PlayFixtureScript(dir.Path(), "beams", "look.script", "Level 6", 20);
    ASSERT_TRUE(play.Passed()) << play.Report();
    for (const char* shot : {"beams-lit.png", "beams-stage.png", "beams-turned.png"})
        EXPECT_TRUE(std::filesystem::exists(play.shots / shot)) << shot;
}

}  // namespace
