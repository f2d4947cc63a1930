// The home screen played through the game binary on a fresh data directory, as a player
// does: a returning player's launch, the screen on phones of other shapes and in a
// landscape window, buying a coin skin, a rescue skin for a video, a tried skin worn for
// one level, and a broken skin catalogue. What was stored is read back from prefs.db
// after the process has ended. With STICKDUO_SCREENSHOT_DIR set, the home screen's
// pictures at every size are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/GameBinary.h"
#include "platform/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

using GameBinary::ReadFile;

class HomeFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stickduo-homeflow-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `script` in the binary; `args` go before it.
    GameBinary::RunResult Play(const std::string& script, const std::string& args = "") {
        const fs::path file = dir / ("run" + std::to_string(++runs) + ".script");
        std::ofstream(file) << script;
        return GameBinary::Run(dir / "data", args + " --script '" + file.string() + "'");
    }
    // The stored value once the game has quit.
    int StoredInt(const std::string& key) {
        Engine::PreferenceStore store;
        EXPECT_TRUE(store.Open(dir / "data" / "prefs.db"));
        return static_cast<int>(store.GetInt(key, -1));
    }

    fs::path dir;
    int runs = 0;
};

// Store lines for a player whose next level is `next` (and who did not just pass one,
// so no skin offer opens on arrival).
std::string Player(int next, int coins) {
    return "set store string CurrentScene \"Level " + std::to_string(next) + "\"\n" +
           "set store string LastScene \"Level " + std::to_string(next) + "\"\n" +
           "set store int Coin " + std::to_string(coins) + "\n";
}

// Home, once its buttons work (the screen has faded in).
constexpr const char* kArrive = "load Main\nwait-until clickable /Canvas/Home/Bottom/Start timeout 3\nframes 2\n";

TEST_F(HomeFlow, AReturningPlayerLaunchesIntoTheHomeScreen) {
    auto earlier = Play(Player(3, 0) + "flush\nquit\n", "--scene Main");
    ASSERT_EQ(earlier.exitCode, 0) << earlier.output;
    auto r = Play(
        "assert scene Splash\n"
        "wait-until scene Main timeout 3\n"
        "wait-until clickable /Canvas/Home/Bottom/Start timeout 3\n"
        "frames 2\n"
        "assert store string CurrentScene == \"Level 3\"\n"
        "click /Canvas/Home/Bottom/Start\n"
        "wait-until scene \"Level 3\" timeout 3\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(HomeFlow, EveryButtonIsWhollyOnScreenOnEveryShape) {
    const char* keep = std::getenv("STICKDUO_SCREENSHOT_DIR");
    struct Screen {
        int w, h;
    } screens[] = {{1080, 1920}, {1080, 2400}, {1440, 3200}, {1536, 2048}, {1920, 1080}};
    std::string script = Player(4, 25000) + "set store int Live 1\n" + kArrive;
    for (const Screen& s : screens) {
        const std::string size = std::to_string(s.w) + " " + std::to_string(s.h);
        script += "screen " + size + "\nframes 2\n";
        for (const char* button :
             {"/Canvas/Home/Bottom/Start", "/Canvas/Home/Middle/Pre", "/Canvas/Home/Middle/Next",
              "/Canvas/Home/Bottom/SkinButtons/Try", "/Canvas/Home/Bottom/SkinButtons/Buy",
              "/Canvas/Home/Bottom/Row/Skins", "/Canvas/Home/Top/LiveByAds"})
            script += std::string("assert clickable ") + button + "\n";
        if (keep && *keep)
            script += "screenshot '" + (fs::path(keep) / ("home_" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png")).string() +
                      "'\n";
    }
    auto r = Play(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(HomeFlow, CoinsBuyARandomCoinSkinThatIsWornAndStored) {
    auto r = Play(Player(4, 25000) + kArrive +
                  "click /Canvas/Home/Bottom/Row/Skins\n"
                  "wait-until active /SkinPanel timeout 1\n"
                  "seconds 0.5\n"
                  "click /SkinPanel/Card/Tabs/Coin\n"
                  "frames 2\n"
                  "assert active /SkinPanel/Card/Bottom/UnlockRandom\n"
                  "click /SkinPanel/Card/Bottom/UnlockRandom\n"
                  "seconds 4\n"
                  "assert store int Coin == 5000\n"
                  "assert store int unlockSkinCount == 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const int worn = StoredInt("currentSkin");
    EXPECT_GE(worn, 17) << "the coin skins are 17 to 27";
    EXPECT_LE(worn, 27);
    EXPECT_EQ(StoredInt("unlockSkin" + std::to_string(worn)), 1);
    EXPECT_EQ(StoredInt("Coin"), 5000);
}

TEST_F(HomeFlow, ARescueSkinIsGotForAWatchedVideoOnly) {
    // Next level 9: the rescue skin of level 3 (skin 7) is the tab's first cell.
    // Level 9 is where the daily reward starts opening by itself: the player closes it.
    const std::string open = Player(9, 0) +
                             "load Main\n"
                             "wait-until active /DailyRewardPanel timeout 3\n"
                             "click /DailyRewardPanel/Card/Header/Close\n"
                             "wait-until clickable /Canvas/Home/Bottom/Row/Skins timeout 3\n"
                             "wait-until log \"Rewarded ad loaded\" timeout 5\n"
                             "click /Canvas/Home/Bottom/Row/Skins\n"
                             "wait-until active /SkinPanel timeout 1\n"
                             "seconds 0.5\n"
                             "click /SkinPanel/Card/Tabs/Rescue\n"
                             "frames 2\n";
    auto closedEarly = Play(open +
                            "service ads next closed-early\n"
                            "click /SkinPanel/Card/Actions/GetRescue\n"
                            "wait-until log \"Rewarded ad dismissed\" timeout 5\n"
                            "seconds 1\n"
                            "flush\n");
    ASSERT_EQ(closedEarly.exitCode, 0) << closedEarly.output;
    EXPECT_EQ(StoredInt("unlockSkin7"), -1) << "nothing is given for a video closed early";

    auto watched = Play(open +
                        "service ads next watched\n"
                        "click /SkinPanel/Card/Actions/GetRescue\n"
                        "wait-until store int unlockSkin7 == 1 timeout 10\n");
    ASSERT_EQ(watched.exitCode, 0) << watched.output;
    EXPECT_EQ(StoredInt("currentSkin"), 7);
}

TEST_F(HomeFlow, ATriedSkinIsWornForOneLevelOnly) {
    // Every skin but 21 owned: the carousel shows 21.
    std::string owned;
    for (int id = 1; id < 28; ++id)
        if (id != 21) owned += "set store int unlockSkin" + std::to_string(id) + " 1\n";
    auto r = Play(Player(2, 0) + owned + kArrive +
                  "wait-until log \"Rewarded ad loaded\" timeout 5\n"
                  "service ads next watched\n"
                  "click /Canvas/Home/Bottom/SkinButtons/Try\n"
                  "wait-until log \"the stickmen try skin 21\" timeout 15\n"
                  "assert scene \"Level 2\"\n"
                  // Home through the pause menu, and the level again: the worn skin is back.
                  "seconds 1\n"
                  "press Pause\n"
                  "frames 2\n"
                  "click /LevelSystems/PauseMenu/Panel/Home\n"
                  "wait-until scene Main timeout 5\n"
                  "wait-until clickable /Canvas/Home/Bottom/Start timeout 3\n"
                  "frames 2\n"
                  "click /Canvas/Home/Bottom/Start\n"
                  "wait-until log \"the stickmen wear skin 0\" timeout 5\n"
                  "assert store missing unlockSkin21\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(StoredInt("currentSkin"), -1) << "the worn skin was never changed";
}

TEST_F(HomeFlow, ABrokenSkinCatalogueIsReportedAndTheHomeStillOpens) {
    // A copy of the shipped game whose catalogue has a skin of a wrong type.
    const fs::path game = dir / "game";
    fs::copy(fs::path(STICKDUO_ASSET_DIR), game, fs::copy_options::recursive);
    std::string catalogue = ReadFile(game / "data" / "skins.json");
    const std::string from = "{\"id\": 3, \"type\": 1";
    ASSERT_NE(catalogue.find(from), std::string::npos);
    catalogue.replace(catalogue.find(from), from.size(), "{\"id\": 3, \"type\": \"premium\"");
    std::ofstream(game / "data" / "skins.json") << catalogue;

    auto r = Play(Player(2, 0) + kArrive +
                      "assert log \"list[3].type\"\n"
                      "assert log \"data/skins.json\"\n"
                      "click /Canvas/Home/Bottom/Start\n"
                      "wait-until scene \"Level 2\" timeout 3\n",
                  "--assets '" + game.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
