// The levels end to end through the game binary, by their recorded solutions
// (tests/fixtures/solutions). The first launch: from "Splash" on a fresh data directory
// through Level 1, Level 2 and Level 3, with the exact store after each win, the analytics
// file's level events, and the home screen after Level 3 with its skin offer and its
// start button on to Level 4. Every later level of the build list from its own first
// frame to its win, one test each, so that each broken solution is named. And a new
// player's whole game in one run, every level of the build list in order with the home
// screen between them. With STICKDUO_SCREENSHOT_DIR set, the solutions' pictures are
// taken and kept there. (Replays are not reported to analytics.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameBinary.h"
#include "core/Config.h"

namespace {

namespace fs = std::filesystem;

using GameBinary::KeepShots;
using GameBinary::ReadFile;
using GameBinary::Solution;

// The "Lv_..." events of the data directory's analytics file, in order.
std::vector<std::string> LevelEvents(const fs::path& data) {
    std::vector<std::string> out;
    std::ifstream analytics(data / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded()) {
            out.push_back("unreadable record: " + line);
            continue;
        }
        const std::string event = record.value("event", "");
        if (event.rfind("Lv_", 0) == 0) out.push_back(event);
    }
    return out;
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
    EXPECT_EQ(LevelEvents(dir / "data"), (std::vector<std::string>{"Lv_1_S", "Lv_1_W", "Lv_2_S", "Lv_2_W", "Lv_3_S", "Lv_3_W"}));

    const std::string log = ReadFile(dir / "data" / "stickduo.log");
    EXPECT_EQ(log.find("[warning] scene"), std::string::npos) << log;
    EXPECT_EQ(log.find("DataError"), std::string::npos) << log;

    KeepShots(shots);
}

}  // namespace

namespace {

// The shipped levels by number, in the build list's order.
std::vector<int> BuildLevels() {
    std::vector<int> out;
    const nlohmann::json build =
        nlohmann::json::parse(ReadFile(fs::path(STICKDUO_ASSET_DIR) / "build.json"), nullptr, false, true);
    if (!build.is_object() || !build.contains("scenes")) return out;
    for (const auto& name : build["scenes"]) {
        const std::string scene = name.is_string() ? name.get<std::string>() : "";
        if (scene.rfind("Level ", 0) == 0) out.push_back(std::atoi(scene.c_str() + 6));
    }
    return out;
}

// The shipped levels after the first three.
std::vector<int> LaterLevels() {
    std::vector<int> out;
    for (const int number : BuildLevels())
        if (number > 3) out.push_back(number);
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
    KeepShots(shots);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LaterLevelSolution, ::testing::ValuesIn(LaterLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace

namespace {

// Whether a level's win loads the next level straight away instead of going home (its
// StickmanManager's winLeadsToNextLevel).
bool WinLeadsStraightOn(int number) {
    const nlohmann::json scene = nlohmann::json::parse(
        ReadFile(fs::path(STICKDUO_ASSET_DIR) / "scenes" / ("Level " + std::to_string(number) + ".json")), nullptr, false,
        true);
    bool found = false;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            if (auto it = node.find("winLeadsToNextLevel"); it != node.end() && it->is_boolean() && it->get<bool>())
                found = true;
            for (const auto& item : node.items()) visit(item.value());
        } else if (node.is_array()) {
            for (const auto& item : node) visit(item);
        }
    };
    visit(scene);
    return found;
}

// The levels whose win frees a rescue skin, which the home screen then offers for a video.
std::vector<int> RescueSkinLevels() {
    std::vector<int> out;
    const nlohmann::json skins =
        nlohmann::json::parse(ReadFile(fs::path(STICKDUO_ASSET_DIR) / "data" / "skins.json"), nullptr, false, true);
    const nlohmann::json& list = skins.is_object() && skins.contains("skins") ? skins["skins"] : skins;
    if (!list.is_array()) return out;
    for (const auto& skin : list)
        if (skin.is_object() && skin.value("level", 0) > 0) out.push_back(skin.value("level", 0));
    return out;
}

// The panels the home screen opens by itself on an arrival after winning a level, for a
// player who declines every one of them (never rates, never spins, never claims).
struct HomeArrival {
    bool ratePrompt = false, dailyReward = false, spinWheel = false, skinOffer = false;
};

std::vector<HomeArrival> ArrivalsFor(const std::vector<int>& homeAfter) {
    const std::vector<int> rescue = RescueSkinLevels();
    std::vector<HomeArrival> out;
    bool dailyShown = false;
    for (const int won : homeAfter) {
        const int next = won + 1;
        HomeArrival a;
        // One of the three at most, in this precedence; the daily reward once a run.
        const int sinceRate = next - Config::SHOW_RATE_LEVEL_UNIT;
        a.ratePrompt = sinceRate >= 0 && sinceRate % 10 == 0;
        a.dailyReward = !a.ratePrompt && !dailyShown && next >= Config::SHOW_DAILY_REWARD_LEVEL;
        dailyShown = dailyShown || a.dailyReward;
        a.spinWheel = !a.ratePrompt && !a.dailyReward && next == Config::SHOW_SPIN_LEVEL;
        a.skinOffer = std::find(rescue.begin(), rescue.end(), won) != rescue.end();
        out.push_back(a);
    }
    return out;
}

// Closes the panel at PANEL with its button at BUTTON, once a finger could press it.
std::string ClosePanel(const std::string& panel, const std::string& button) {
    return "wait-until active " + panel + " timeout 3\n" +
           "wait-until clickable " + panel + button + " timeout 5\n" +
           "click " + panel + button + "\n" +
           "wait-until inactive " + panel + " timeout 3\n";
}

// What the home screen shows after a win: the panels that opened by themselves closed,
// and no other one open.
std::string PlayHome(const HomeArrival& a) {
    std::string s = "assert active /Canvas/Home/Top/Result/Complete\n"
                    // The fade-in; the panels that open by themselves come at its end.
                    "seconds 0.8\n";
    if (a.ratePrompt) s += ClosePanel("/RatePanel", "/Card/Later");
    if (a.dailyReward) s += ClosePanel("/DailyRewardPanel", "/Card/Header/Close");
    if (a.spinWheel) s += ClosePanel("/SpinPanel", "/Card/Header/Close");
    if (a.skinOffer) s += ClosePanel("/GetSkinPanel", "/Card/Close");
    for (const char* panel : {"/RatePanel", "/DailyRewardPanel", "/SpinPanel", "/GetSkinPanel"})
        s += std::string("assert inactive ") + panel + "\n";
    // The last-win bonus holds the start button back for a few seconds: waited out.
    s += "wait-until clickable /Canvas/Home/Bottom/Start timeout 5\n"
         "click /Canvas/Home/Bottom/Start\n";
    return s;
}

// The integer values printed by "print store KEY", in order.
std::vector<int> PrintedInts(const std::string& output, const std::string& key) {
    std::vector<int> out;
    std::istringstream in(output);
    const std::string prefix = key + " = ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(std::atoi(line.c_str() + prefix.size()));
    return out;
}

// The level the run was playing when its script stopped, and why it stopped.
std::string WhereItStopped(const std::string& output) {
    std::string level = "the splash", why;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("playing Level ", 0) == 0) level = line.substr(8);
        if (line.find("script failed:") != std::string::npos) why = line;
    }
    return "stopped in " + level + ": " + why;
}

// A new player's whole game in one run of the binary: the splash, then every level of the
// build list in order by its recorded solution, with the home screen between levels as
// the game routes the player there (the start button pressed, the panels that open by
// themselves closed), then the start button once every level is passed, which replays one
// of the last levels. After each win the store holds the way on; coins and lives only
// grow (nothing is spent, no life lost); the analytics file holds each level's start and
// win in order, and nothing for the replay.
TEST_F(LevelSolutions, ANewPlayerPlaysTheWholeGameThrough) {
    const std::vector<int> levels = BuildLevels();
    ASSERT_FALSE(levels.empty());
    std::vector<int> homeAfter;
    for (size_t i = 0; i < levels.size(); ++i)
        if (i + 1 == levels.size() || !WinLeadsStraightOn(levels[i]) || levels[i + 1] != levels[i] + 1)
            homeAfter.push_back(levels[i]);
    ASSERT_EQ(homeAfter.back(), levels.back());
    const std::vector<HomeArrival> arrivals = ArrivalsFor(homeAfter);

    // The local videos always load here, so the offers that need a ready video come on
    // every arrival they are due on rather than on the seed's draws.
    std::ofstream(dir / "data" / "settings.json") << R"({"adLoadFailureRate": 0})";

    const fs::path shots = dir / "shots";
    std::string script = "assert scene Splash\n"
                         "wait-until scene \"Level " + std::to_string(levels.front()) + "\" timeout 3\n";
    size_t arrival = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string level = "Level " + std::to_string(levels[i]);
        const std::string next = "Level " + std::to_string(levels[i] + 1);
        const bool home = arrival < homeAfter.size() && homeAfter[arrival] == levels[i];
        script += "print playing \"" + level + "\"\n" + Solution(level, shots);
        script += "wait-until scene " + (home ? std::string("Main") : "\"" + next + "\"") + " timeout 8\n";
        // The way on is stored before the next scene comes.
        script += "assert store string CurrentScene == \"" + next + "\"\n" +
                  "assert store string LastScene == \"" + level + "\"\n" +
                  "assert store int IsLose == 1\n"
                  "print store Coin\n"
                  "print store Live\n";
        if (!home) continue;
        script += PlayHome(arrivals[arrival++]);
        if (i + 1 < levels.size()) script += "wait-until scene \"" + next + "\" timeout 5\n";
    }
    // Every level passed: the start button has replayed one of the last levels, which
    // moves nothing stored.
    script += "wait-until missing /Canvas/Home timeout 5\n"
              "frames 30\n"
              "print scene\n"
              "assert store string CurrentScene == \"Level " + std::to_string(levels.back() + 1) + "\"\n";
    const fs::path file = dir / "playthrough.script";
    std::ofstream(file) << script;

    const GameBinary::RunResult r = GameBinary::Run(dir / "data", "--script '" + file.string() + "'");
    const std::string tail = r.output.substr(r.output.size() > 6000 ? r.output.size() - 6000 : 0);
    ASSERT_EQ(r.exitCode, 0) << WhereItStopped(r.output) << "\n" << tail;

    const std::vector<int> coins = PrintedInts(r.output, "Coin"), lives = PrintedInts(r.output, "Live");
    ASSERT_EQ(coins.size(), levels.size());
    ASSERT_EQ(lives.size(), levels.size());
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(coins[i], coins[i - 1]) << "coins after Level " << levels[i];
        EXPECT_GE(lives[i], lives[i - 1]) << "lives after Level " << levels[i];
    }
    EXPECT_GT(coins.back(), coins.front());

    std::vector<std::string> expected;
    for (const int number : levels)
        for (const char* what : {"_S", "_W"}) expected.push_back("Lv_" + std::to_string(number) + what);
    EXPECT_EQ(LevelEvents(dir / "data"), expected);

    // The replay is one of the last levels.
    const size_t at = r.output.rfind("scene = \"Level ");
    ASSERT_NE(at, std::string::npos) << tail;
    const int replayed = std::atoi(r.output.c_str() + at + 15);
    EXPECT_NE(std::find(levels.begin(), levels.end(), replayed), levels.end()) << replayed;

    const std::string log = ReadFile(dir / "data" / "stickduo.log");
    EXPECT_EQ(log.find("[warning] scene"), std::string::npos) << log;
    EXPECT_EQ(log.find("DataError"), std::string::npos) << log;
    KeepShots(shots);
}

}  // namespace
