// Two players on one device, through the game binary: with the stored "TwoPlayers"
// setting on, each level with a recorded two-player solution (tests/fixtures/solutions/duo)
// is won by it, blue on Player1's actions and red on Player2's, with no swap; with it off,
// the one-player swap and controls play as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameBinary.h"

namespace {

namespace fs = std::filesystem;

fs::path DuoSolutions() { return fs::path(STICKDUO_TEST_FIXTURES) / "solutions" / "duo"; }

std::vector<int> DuoLevels() {
    std::vector<int> out;
    for (const auto& entry : fs::directory_iterator(DuoSolutions())) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Level ", 0) == 0 && entry.path().extension() == ".script") out.push_back(std::atoi(name.c_str() + 6));
    }
    std::sort(out.begin(), out.end());
    return out;
}

class TwoPlayers : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised case's name has a '/': keep the folder one level deep.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("stickduo-two-players-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
    }
    void TearDown() override { fs::remove_all(dir); }
    GameBinary::RunResult Play(const std::string& scene, const std::string& script) {
        const fs::path file = dir / "play.script";
        std::ofstream(file) << script;
        return GameBinary::Run(dir / "data", "--scene '" + scene + "' --script '" + file.string() + "'");
    }
    void KeepShots() {
        if (const char* keep = std::getenv("STICKDUO_SCREENSHOT_DIR"); keep && *keep)
            for (const auto& shot : fs::directory_iterator(dir / "shots"))
                fs::copy_file(shot.path(), fs::path(keep) / shot.path().filename(), fs::copy_options::overwrite_existing);
    }
    fs::path dir;
};

class TwoPlayerSolution : public TwoPlayers, public ::testing::WithParamInterface<int> {};

TEST_P(TwoPlayerSolution, IsWonWithBothPlayersAtOnce) {
    const std::string level = "Level " + std::to_string(GetParam());
    std::string solution = GameBinary::ReadFile(DuoSolutions() / (level + ".script"));
    for (size_t at; (at = solution.find("${SHOTS}")) != std::string::npos;) solution.replace(at, 8, (dir / "shots").string());
    // The setting is read as the level starts: set it, then load the level afresh.
    const GameBinary::RunResult r =
        Play(level, "set store int TwoPlayers 1\nload \"" + level + "\"\n" + solution + "wait-until log \"Firebase LogLevelWin " +
                        std::to_string(GetParam()) + "\" timeout 6\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    KeepShots();
}

INSTANTIATE_TEST_SUITE_P(Recorded, TwoPlayerSolution, ::testing::ValuesIn(DuoLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Level 3 starts with blue (x -6) in control and red (x -7.5) beside it. Off: Player2's
// actions move nobody, the swap hands the one player's keys to red, and a landscape
// window keeps the kit's touch controls. On: no swap (nor its button), each player moves
// their own stickman at the same time, and a landscape window splits the touch controls,
// each half's jump button jumping its own stickman only.
TEST_F(TwoPlayers, TheSettingOffKeepsTheSwapAndOnOneStickmanEach) {
    const GameBinary::RunResult r = Play("Level 3",
                                         "assert store missing TwoPlayers\n"
                                         "frames 20\n"
                                         "axis Player2_Horizontal -1\n"
                                         "seconds 0.5\n"
                                         "axis Player2_Horizontal 0\n"
                                         "assert position /StickmanRed x > -7.6\n"
                                         "assert position /StickmanBlue x > -6.1\n"
                                         // One player in a landscape window: the kit's controls.
                                         "screen 1920 1080\n"
                                         "frames 3\n"
                                         "assert inactive /LevelSystems/TwoPlayerTouch/Halves\n"
                                         "assert active /LevelSystems/Controls/Buttons/Swap\n"
                                         "screen 1080 1920\n"
                                         "press Swap\n"
                                         "seconds 0.2\n"
                                         "axis Horizontal -1\n"
                                         "seconds 0.5\n"
                                         "axis Horizontal 0\n"
                                         "assert position /StickmanRed x < -8.5\n"
                                         "assert position /StickmanBlue x > -6.1\n"
                                         // On: a fresh start of the level.
                                         "set store int TwoPlayers 1\n"
                                         "load \"Level 3\"\n"
                                         "frames 20\n"
                                         "press Swap\n"
                                         "seconds 0.2\n"
                                         "axis Player1_Horizontal 1\n"
                                         "axis Player2_Horizontal -1\n"
                                         "seconds 0.5\n"
                                         "axis Player1_Horizontal 0\n"
                                         "axis Player2_Horizontal 0\n"
                                         "assert position /StickmanBlue x > -5\n"
                                         "assert position /StickmanRed x < -8.5\n"
                                         "assert inactive /LevelSystems/TwoPlayerTouch/Halves\n"
                                         "assert inactive /LevelSystems/Controls/Buttons/Swap\n"
                                         "screenshot \"" + (dir / "shots" / "duo-portrait.png").string() + "\"\n"
                                         // A landscape window: the split touch controls, one
                                         // jump button each.
                                         "screen 1920 1080\n"
                                         "frames 5\n"
                                         "assert active /LevelSystems/TwoPlayerTouch/Halves\n"
                                         "assert inactive /LevelSystems/Controls/Arrows\n"
                                         "screenshot \"" + (dir / "shots" / "duo-landscape.png").string() + "\"\n"
                                         "seconds 0.5\n"
                                         "click /LevelSystems/TwoPlayerTouch/Halves/Red/Jump\n"
                                         "wait-until position /StickmanRed y > 1.4 timeout 1\n"
                                         "assert position /StickmanBlue y < 1.1\n"
                                         "seconds 1.2\n"
                                         "click /LevelSystems/TwoPlayerTouch/Halves/Blue/Jump\n"
                                         "wait-until position /StickmanBlue y > 1.4 timeout 1\n"
                                         "assert position /StickmanRed y < 1.1\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    KeepShots();
}

}  // namespace
