// "Show me" played through the game binary in Level 4: a video closed early shows
// nothing; a watched one closes the pause menu and the ghost walks the recorded path
// (where the shipped path says it is, a few seconds on) while the real stickmen stay
// put, the button under the ghost stays up and the coins it passes stay; the player
// moving sends it away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameBinary.h"
#include "level/GhostTrace.h"

namespace {

class GhostFlow : public GameBinary::Launches {
protected:
    void SetUp() override {
        Launches::SetUp();
        QuickVideos();
    }
};

std::string Between(const std::string& path, const char* axis, float value, float tolerance) {
    return "assert position " + path + " " + axis + " > " + std::to_string(value - tolerance) + "\n" +
           "assert position " + path + " " + axis + " < " + std::to_string(value + tolerance) + "\n";
}

TEST_F(GhostFlow, AWatchedVideoShowsTheRecordedPathWithoutTouchingTheLevel) {
    const GhostTrace trace = GhostTrace::Parse(
        GameBinary::ReadFile(std::filesystem::path(STICKDUO_ASSET_DIR) / "ghosts" / "Level 4.json"), "Level 4.json");
    constexpr float kShown = 3.0f;  // seconds of the path the ghost has walked when checked
    const GhostTrace::Pose blue = trace.At(0, kShown);
    const std::string script =
        std::string("assert scene \"Level 4\"\n"
                    "seconds 1\n"
                    "click /LevelSystems/HUD/PauseButton\n"
                    "wait-until active /LevelSystems/PauseMenu/Panel/ShowMe timeout 1\n"
                    "seconds 0.4\n"
                    // Closed early: no ghost, the menu still open.
                    "service ads next closed-early\n"
                    "click /LevelSystems/PauseMenu/Panel/ShowMe\n"
                    "wait-until active /AdVideoScreen/Video timeout 3\n"
                    "wait-until inactive /AdVideoScreen/Video timeout 10\n"
                    "seconds 0.5\n"
                    "assert no-log StickmanGhost: showing\n"
                    "assert active /LevelSystems/PauseMenu\n"
                    "assert inactive /LevelSystems/Ghost/Blue\n"
                    "service ads next watched\n"
                    "click /LevelSystems/PauseMenu/Panel/ShowMe\n"
                    "wait-until active /AdVideoScreen/Video timeout 3\n"
                    "wait-until log StickmanGhost: showing the way from 0.0 timeout 10\n"
                    "assert inactive /LevelSystems/PauseMenu\n"
                    "seconds ") +
        std::to_string(kShown) + "\n" + Between("/LevelSystems/Ghost/Blue", "x", blue.position.x, 0.3f) +
        Between("/LevelSystems/Ghost/Blue", "y", blue.position.y - 1.0f, 0.3f) +
        // The ghost has stood on the button and walked over a coin: nothing moved.
        "assert position /StickmanBlue x < -2.4\n"
        "assert position /StickmanRed x < -3.9\n"
        "assert position /Door y < 1.6\n"
        "assert store int Coin == 0\n"
        "axis Horizontal 1\n"
        "wait-until log StickmanGhost: gone timeout 1\n"
        "assert inactive /LevelSystems/Ghost/Blue\n";
    // The recorded blue stickman stands on the button by then (the button at x = 0).
    ASSERT_NEAR(blue.position.x, 0.0f, 0.7f) << "the path of Level 4 changed: pick another moment";
    const GameBinary::RunResult r = Play(script, "--scene 'Level 4'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
