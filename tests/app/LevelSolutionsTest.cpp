// The first three levels end to end: the game binary starts at "Splash" on a fresh data
// directory, as a new player's first launch, and plays Level 1, Level 2 and Level 3 to
// their wins with the levels' recorded solutions (tests/fixtures/solutions). After each
// win the script checks what was stored; afterwards the test reads the analytics file for
// the level events. Winning Level 3 goes home to "Main"; its start button then (every
// shipped level being passed) replays one of them, counted on as the next level. With
// STICKDUO_SCREENSHOT_DIR set, the solutions' pictures are kept there. (Replays are not
// reported to analytics.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameBinary.h"

namespace {

namespace fs = std::filesystem;

using GameBinary::ReadFile;

std::string Solution(const std::string& level, const fs::path& shots) {
    std::string text = ReadFile(fs::path(STICKDUO_TEST_FIXTURES) / "solutions" / (level + ".script"));
    for (size_t at; (at = text.find("${SHOTS}")) != std::string::npos;) text.replace(at, 8, shots.string());
    return text;
}

// What the store must hold once the next scene has come.
struct Stored {
    const char* currentScene;
    const char* lastScene;
    int coin, live, isLose, lastWinCoin;
};

std::string Checks(const Stored& s) {
    return std::string("assert store string CurrentScene == \"") + s.currentScene + "\"\n" +
           "assert store string LastScene == \"" + s.lastScene + "\"\n" +
           "assert store int Coin == " + std::to_string(s.coin) + "\n" +
           "assert store int Live == " + std::to_string(s.live) + "\n" +
           "assert store int IsLose == " + std::to_string(s.isLose) + "\n" +
           "assert store int lastWinCoin == " + std::to_string(s.lastWinCoin) + "\n";
}

class LevelSolutions : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stickduo-solutions-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(LevelSolutions, AFirstLaunchPlaysFromTheSplashThroughLevelThree) {
    const fs::path shots = dir / "shots";
    // Coins: 3 in Level 1, 6 in Level 2 (the free magnet pulls them in), 6 in Level 3,
    // 50 each. Level 2's free heart gives a life. A win stores "IsLose" as 1.
    const std::string script =
        "assert scene Splash\n"
        "wait-until scene \"Level 1\" timeout 3\n" +
        Solution("Level 1", shots) +
        "wait-until scene \"Level 2\" timeout 5\n" +
        Checks({"Level 2", "Level 1", 150, 3, 1, 150}) +
        Solution("Level 2", shots) +
        "wait-until scene \"Level 3\" timeout 5\n" +
        Checks({"Level 3", "Level 2", 450, 4, 1, 300}) +
        Solution("Level 3", shots) +
        "wait-until scene Main timeout 5\n" +
        Checks({"Level 4", "Level 3", 750, 4, 1, 300}) +
        // Home after a pass: the result, and the offer of the rescue skin freed in
        // Level 3 (a video is ready by now), declined; then the start button once the
        // screen has faded in.
        "assert active /Canvas/Home/Top/Result/Complete\n"
        "assert active /GetSkinPanel\n"
        "wait-until log \"MainPanel: buttons live\" timeout 3\n"
        "click /GetSkinPanel/Card/Close\n"
        "wait-until inactive /GetSkinPanel timeout 2\n"
        "click /Canvas/Home/Bottom/Start\n"
        "wait-until log \"the stickmen wear skin 0\" timeout 3\n"
        "assert store string CurrentScene == \"Level 4\"\n";
    const fs::path file = dir / "solutions.script";
    std::ofstream(file) << script;

    const GameBinary::RunResult r = GameBinary::Run(dir / "data", "--script '" + file.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // The level events, in the order they were played.
    std::vector<std::string> levelEvents;
    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(record.is_discarded()) << line;
        const std::string event = record.value("event", "");
        if (event.rfind("Lv_", 0) == 0) levelEvents.push_back(event);
    }
    EXPECT_EQ(levelEvents, (std::vector<std::string>{"Lv_1_S", "Lv_1_W", "Lv_2_S", "Lv_2_W", "Lv_3_S", "Lv_3_W"}));

    const std::string log = ReadFile(dir / "data" / "stickduo.log");
    EXPECT_EQ(log.find("[warning] scene"), std::string::npos) << log;
    EXPECT_EQ(log.find("DataError"), std::string::npos) << log;

    if (const char* keep = std::getenv("STICKDUO_SCREENSHOT_DIR"); keep && *keep)
        for (const auto& shot : fs::directory_iterator(shots))
            fs::copy_file(shot.path(), fs::path(keep) / shot.path().filename(), fs::copy_options::overwrite_existing);
}

}  // namespace

namespace {

// The shipped levels after the first three, by number, from the build list.
std::vector<int> LaterLevels() {
    std::vector<int> out;
    const nlohmann::json build =
        nlohmann::json::parse(ReadFile(fs::path(STICKDUO_ASSET_DIR) / "build.json"), nullptr, false, true);
    if (!build.is_object() || !build.contains("scenes")) return out;
    for (const auto& name : build["scenes"]) {
        const std::string scene = name.is_string() ? name.get<std::string>() : "";
        if (scene.rfind("Level ", 0) != 0) continue;
        if (const int number = std::atoi(scene.c_str() + 6); number > 3) out.push_back(number);
    }
    return out;
}

class LaterLevelSolution : public LevelSolutions, public ::testing::WithParamInterface<int> {};

// Each level after the first three, played by its recorded solution from its own first
// frame (`--scene`) to its win. A level in the build list without a solution fails here.
TEST_P(LaterLevelSolution, IsWonByItsRecordedSolution) {
    const int number = GetParam();
    const std::string level = "Level " + std::to_string(number);
    ASSERT_TRUE(fs::exists(fs::path(STICKDUO_TEST_FIXTURES) / "solutions" / (level + ".script"))) << "no solution";
    const fs::path shots = dir / "shots";
    const fs::path file = dir / "solution.script";
    std::ofstream(file) << Solution(level, shots) << "wait-until log \"Firebase LogLevelWin " << number << "\" timeout 6\n";
    const GameBinary::RunResult r = GameBinary::Run(dir / "data", "--scene '" + level + "' --script '" + file.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    if (const char* keep = std::getenv("STICKDUO_SCREENSHOT_DIR"); keep && *keep && fs::exists(shots))
        for (const auto& shot : fs::directory_iterator(shots))
            fs::copy_file(shot.path(), fs::path(keep) / shot.path().filename(), fs::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LaterLevelSolution, ::testing::ValuesIn(LaterLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
