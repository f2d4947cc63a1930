// A death with no life left in a level above the free-lives levels, through the real
// binary: in Level 13 the blue stickman walks into the first row of rising spikes with
// the store at 0 lives. The revive panel must come up over the stopped level, a watched
// video must bring the stickman back at the trap's respawn point (still 0 lives), and the
// level must then be won by its recorded solution as if nothing had happened, the win
// being stored as usual. With STICKDUO_SCREENSHOT_DIR set the pictures are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/GameBinary.h"
#include "level/FixturePlay.h"
#include "platform/render/Image.h"

namespace {

namespace fs = std::filesystem;

bool ReviveRingOrange(Engine::Color c) { return c.r > 0.9f && c.g > 0.5f && c.g < 0.75f && c.b < 0.25f; }
bool ReviveButtonGreen(Engine::Color c) { return c.r < 0.35f && c.g > 0.65f && c.b < 0.5f; }

class LaterLevelRevive : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stickduo-revive-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(LaterLevelRevive, ADeathWithNoLifeLeftIsRevivedByAVideoAndTheLevelIsStillWon) {
    const fs::path shots = dir / "shots";
    const std::string solution = GameBinary::Solution("Level 13", shots);
    ASSERT_FALSE(solution.empty());

    // The walk sets off as spike 0 of the open row comes out, so it meets the spike while
    // it is out: the death is certain, not a matter of when the video happened to load.
    const std::string script =
        "assert scene \"Level 13\"\n"
        "set store string CurrentScene \"Level 13\"\n"
        "set store int Live 0\n"
        // The level reads the lives as it loads.
        "load \"Level 13\"\n"
        "wait-until log \"Rewarded ad loaded\" timeout 6\n"
        "axis Horizontal 1\n"
        "wait-until position /StickmanBlue x > -3.2 timeout 3\n"
        "axis Horizontal 0\n"
        "wait-until position /SpikesOpen/Spike0 y > -0.3 timeout 5\n"
        "axis Horizontal 1\n"
        "wait-until active /LevelSystems/RevivePanel timeout 4\n"
        "axis Horizontal 0\n"
        "assert timescale == 0\n"
        "assert position /StickmanBlue x > -2.6\n"
        "assert store int Live == 0\n"
        "seconds 1\n"
        "screenshot \"" + (shots / "level13-revive.png").string() + "\"\n"
        // The panel waits with the level stopped; the stickman is not back yet.
        "assert active /LevelSystems/RevivePanel\n"
        "assert position /StickmanBlue x > -2.6\n"
        "service ads next watched\n"
        "click /LevelSystems/RevivePanel/Panel/Content/Revive\n"
        "wait-until inactive /LevelSystems/RevivePanel timeout 12\n"
        "assert timescale == 1\n"
        "assert log \"Rewarded ad received reward\"\n"
        "wait-until position /StickmanBlue x < -3.5 timeout 3\n"
        "assert store int Live == 0\n" +
        solution +
        "wait-until scene Main timeout 8\n"
        "assert store string CurrentScene == \"Level 14\"\n"
        "assert store string LastScene == \"Level 13\"\n"
        "assert store int IsLose == 1\n"
        "assert store int Live == 0\n";
    const fs::path file = dir / "revive.script";
    std::ofstream(file) << script;

    const GameBinary::RunResult r = GameBinary::Run(dir / "data", "--scene 'Level 13' --script '" + file.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::string error;
    auto revive = Engine::Image::LoadPng(shots / "level13-revive.png", &error);
    ASSERT_TRUE(revive) << error;
    // The countdown ring in orange over the card, and the green revive button under it.
    EXPECT_GT(LevelTest::Count(*revive, 340, 500, 740, 900, ReviveRingOrange), 200);
    EXPECT_GT(LevelTest::Count(*revive, 300, 1020, 780, 1200, ReviveButtonGreen), 1000);

    if (const char* keep = std::getenv("STICKDUO_SCREENSHOT_DIR"); keep && *keep)
        for (const auto& shot : fs::directory_iterator(shots))
            fs::copy_file(shot.path(), fs::path(keep) / shot.path().filename(), fs::copy_options::overwrite_existing);
}

}  // namespace
