// The daily reward, the gifts and coins for a video played through the game binary from a
// fresh data directory, as a player does: claims on the player's local days (a time zone
// east and one west of UTC, the clock moved on and back), gifts won by videos and kept
// across a launch, coins paid per video, and a broken calendar file. What was stored is
// read back raw from prefs.db after the process has ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "app/GameBinary.h"
#include "platform/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class HomeRewardsFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stickduo-rewardsflow-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        Settings();
    }
    // Short videos that always load, so a script's videos follow one another quickly.
    void Settings() {
        std::ofstream(dir / "data" / "settings.json")
            << R"({"adLoadFailureRate": 0, "adLoadLatency": 0.2, "adVideoSeconds": 2, "adCloseDelay": 0.5,
                   "adEndCardSeconds": 0.25})";
    }
    void TearDown() override {
        fs::remove_all(dir);
        if (oldTz)
            setenv("TZ", oldTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // The game runs in this time zone (a POSIX TZ text), as a phone set to it.
    void Zone(const char* tz) {
        if (!zoneSet) {
            if (const char* old = std::getenv("TZ")) oldTz = old;
            zoneSet = true;
        }
        setenv("TZ", tz, 1);
    }
    GameBinary::RunResult Play(const std::string& script, const std::string& args = "") {
        const fs::path file = dir / ("run" + std::to_string(++runs) + ".script");
        std::ofstream(file) << script;
        return GameBinary::Run(dir / "data", args + " --script '" + file.string() + "'");
    }
    struct Stored {
        Engine::PreferenceStore store;
        int Int(const std::string& key) { return static_cast<int>(store.GetInt(key, -1)); }
        std::string Text(const std::string& key) { return store.GetString(key, "<absent>"); }
    };
    std::unique_ptr<Stored> Read() {
        auto s = std::make_unique<Stored>();
        EXPECT_TRUE(s->store.Open(dir / "data" / "prefs.db"));
        return s;
    }

    fs::path dir;
    int runs = 0;
    bool zoneSet = false;
    std::optional<std::string> oldTz;
};

// Home on a given level (not just passed, so no skin offer), buttons live.
std::string HomeAt(int next) {
    return "set store string CurrentScene \"Level " + std::to_string(next) + "\"\n" +
           "set store string LastScene \"Level " + std::to_string(next) + "\"\n" +
           "load Main\n"
           "wait-until clickable /Canvas/Home/Bottom/Row/Daily timeout 3\n"
           "wait-until log \"Rewarded ad loaded\" timeout 5\n";
}
constexpr const char* kOpenDaily =
    "click /Canvas/Home/Bottom/Row/Daily\n"
    "wait-until active /DailyRewardPanel timeout 1\n"
    "seconds 0.5\n";
// A video that plays to its end and is closed: the screen is the game's again.
constexpr const char* kVideoOver = "wait-until active /AdVideoScreen/Video timeout 3\n"
                                   "wait-until inactive /AdVideoScreen/Video timeout 12\n"
                                   "seconds 0.6\n";  // the next video loads

TEST_F(HomeRewardsFlow, TheDailyRewardPaysOncePerLocalDayEastAndWestOfUtc) {
    for (const char* tz : {"JST-9", "PST8PDT,M3.2.0,M11.1.0"}) {
        SCOPED_TRACE(tz);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        Settings();
        Zone(tz);
        auto r = Play(std::string("clock set \"2027-01-02 23:59:00\"\n") + HomeAt(4) + kOpenDaily +
                      // Day 1, then nothing more that day.
                      "click /DailyRewardPanel/Card/Claim\n"
                      "assert store int Coin == 500\n"
                      "assert store int DailyRewardIndex == 1\n"
                      "assert inactive /DailyRewardPanel/Card/Claim\n"
                      "assert inactive /DailyRewardPanel/Card/ClaimX2\n"
                      "assert active /DailyRewardPanel/Card/Countdown\n"
                      // Past local midnight: day 2.
                      "clock advance 120\n"
                      "frames 2\n"
                      "click /DailyRewardPanel/Card/Claim\n"
                      "assert store int Live == 5\n"
                      "assert store int DailyRewardIndex == 2\n"
                      // The clock moved back a day: nothing to claim, nothing lost.
                      "clock back 86400\n"
                      "frames 2\n"
                      "assert inactive /DailyRewardPanel/Card/Claim\n"
                      "assert store int DailyRewardIndex == 2\n"
                      // Two days on: day 3 doubled by a watched video.
                      "clock advance 172800\n"
                      "frames 2\n"
                      "service ads next watched\n"
                      "click /DailyRewardPanel/Card/ClaimX2\n" +
                      kVideoOver +
                      "assert store int Coin == 2500\n"
                      "assert store int DailyRewardIndex == 3\n"
                      // The next day, a video closed early: nothing, the buttons back.
                      "clock advance 86400\n"
                      "frames 2\n"
                      "service ads next closed-early\n"
                      "click /DailyRewardPanel/Card/ClaimX2\n" +
                      kVideoOver +
                      "assert store int DailyRewardIndex == 3\n"
                      "assert active /DailyRewardPanel/Card/Claim\n"
                      "print store LastDailyRewardTime\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        auto s = Read();
        EXPECT_EQ(s->Int("Coin"), 2500);
        EXPECT_EQ(s->Int("Live"), 5);
        EXPECT_EQ(s->Int("DailyRewardIndex"), 3);
        EXPECT_EQ(s->Int("DailyRewardClaimedX2"), 0) << "cleared on the new day, nothing claimed yet";
        EXPECT_EQ(s->Text("LastDailyRewardTime"), "2027-01-04 00:01:00") << "the local time of the last claim";
    }
}

TEST_F(HomeRewardsFlow, ADaylightSavingChangeNeitherGivesNorTakesADay) {
    Zone("PST8PDT,M3.2.0,M11.1.0");  // clocks go from 02:00 to 03:00 on 2027-03-14
    auto r = Play(std::string("clock set \"2027-03-14 01:30:00\"\n") + HomeAt(4) + kOpenDaily +
                  "click /DailyRewardPanel/Card/Claim\n"
                  "assert store int DailyRewardIndex == 1\n"
                  "clock advance 3600\n"  // 03:30 on the wall, the same day
                  "frames 2\n"
                  "assert inactive /DailyRewardPanel/Card/Claim\n"
                  "assert store string LastDailyRewardTime == \"2027-03-14 01:30:00\"\n"
                  "clock advance 73800\n"  // 00:00 the next day: 21.5 hours after the claim, 22.5 on the wall
                  "frames 2\n"
                  "click /DailyRewardPanel/Card/Claim\n"
                  "assert store int DailyRewardIndex == 2\n"
                  "assert store string LastDailyRewardTime == \"2027-03-15 00:00:00\"\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Read()->Int("Live"), 5);
}

TEST_F(HomeRewardsFlow, TheDailyRewardOpensByItselfFromLevelNineOncePerRun) {
    auto r = Play(std::string("clock set \"2027-01-02 12:00:00\"\n") +
                  "set store string CurrentScene \"Level 9\"\n"
                  "set store string LastScene \"Level 9\"\n"
                  "load Main\n"
                  "wait-until active /DailyRewardPanel timeout 3\n"
                  "click /DailyRewardPanel/Card/Header/Close\n"
                  "wait-until clickable /Canvas/Home/Bottom/Start timeout 3\n"
                  "assert active /Canvas/Home/Bottom/Row/Daily/Noti\n"
                  "load Main\n"
                  "wait-until clickable /Canvas/Home/Bottom/Start timeout 3\n"
                  "assert inactive /DailyRewardPanel\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(HomeRewardsFlow, GiftsAreWonByVideosKeptAcrossALaunchAndDealtAgainWhenAllAreTaken) {
    const std::string openGifts = HomeAt(4) +
                                  "click /Canvas/Home/Bottom/Row/Gifts\n"
                                  "wait-until active /GiftsPanel timeout 1\n"
                                  "seconds 3\n";
    std::string watchFour;
    for (int i = 1; i <= 4; ++i)
        watchFour += std::string("service ads next watched\nclick /GiftsPanel/Card/Cards/Gift2/Card/Watch\n") + kVideoOver +
                     "assert store string giftsAdsCount == \"0|0|" + std::to_string(i) + "|0|0\"\n";
    auto first = Play(openGifts + "assert active /GiftsPanel/Card/Cards/Gift2/Card/Progress\n" + watchFour +
                      "assert inactive /GiftsPanel/Card/Cards/Gift2/Card/Watch\n"
                      "click /GiftsPanel/Card/Cards/Gift2/Card/Get\n"
                      "assert store string giftsGet == \"0|0|1|0|0\"\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto s = Read();
    const std::string dealt = s->Text("giftsSkin");
    const int won = std::stoi(dealt.substr(dealt.find('|', dealt.find('|') + 1) + 1));
    EXPECT_EQ(s->Int("unlockSkin" + std::to_string(won)), 1);
    EXPECT_EQ(s->Int("currentSkin"), won);
    s.reset();

    // A new launch: the same cards, face up, the won one owned.
    auto second = Play(openGifts + "assert store string giftsSkin == \"" + dealt + "\"\n" +
                       "assert active /GiftsPanel/Card/Cards/Gift2/Card/Owned\n"
                       "assert active /GiftsPanel/Card/Cards/Gift0/Card/Watch\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;

    // The other four taken too (the last one ready): taking it deals five new cards.
    auto third = Play(std::string("set store string giftsGet \"1|1|1|1|0\"\n") +
                      "set store string giftsAdsCount \"5|5|4|4|4\"\n" + openGifts +
                      "click /GiftsPanel/Card/Cards/Gift4/Card/Get\n"
                      "wait-until store string giftsGet == \"0|0|0|0|0\" timeout 2\n"
                      "assert store string giftsAdsCount == \"0|0|0|0|0\"\n"
                      "seconds 3.5\n"
                      "assert store string giftsSkin != \"0|0|0|0|0\"\n"
                      "assert store string giftsSkin != \"" + dealt + "\"\n");
    ASSERT_EQ(third.exitCode, 0) << third.output;
}

TEST_F(HomeRewardsFlow, CoinsForAVideoArePaidPerWatchedVideo) {
    auto r = Play(std::string("set store int Coin 17000\n") + HomeAt(4) +
                  "click /Canvas/Home/Bottom/Row/Skins\n"
                  "seconds 0.5\n"
                  "click /SkinPanel/Card/Tabs/Coin\n"
                  "click /SkinPanel/Card/Bottom/UnlockRandom\n"
                  "wait-until active /CoinByAdsPanel timeout 1\n"
                  "service ads next watched\n"
                  "click /CoinByAdsPanel/Card/WatchAds\n" +
                  kVideoOver + "assert store int Coin == 20000\n" +
                  "service ads next closed-early\n"
                  "click /CoinByAdsPanel/Card/WatchAds\n" +
                  kVideoOver + "assert store int Coin == 20000\n" +
                  "service ads next watched\n"
                  "click /CoinByAdsPanel/Card/WatchAds\n" +
                  kVideoOver + "click /CoinByAdsPanel/Card/Later\n"
                  "assert inactive /CoinByAdsPanel\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Read()->Int("Coin"), 23000);
}

TEST_F(HomeRewardsFlow, ABrokenCalendarFileIsNamedAndTheHomeScreenStillOpens) {
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(STICKDUO_ASSET_DIR), assets, fs::copy_options::recursive);
    std::ofstream(assets / "data" / "daily_rewards.json") << R"({"days": [{"rewards": [{"reward": "Coins", "amountOrSkinID": 500}]},
        {"rewards": [{"reward": "Skins", "amountOrSkinID": "twenty"}]}]})";
    auto r = Play(std::string("set store string CurrentScene \"Level 9\"\n") +
                      "load Main\n"
                      "wait-until clickable /Canvas/Home/Bottom/Start timeout 3\n"
                      "assert inactive /Canvas/Home/Bottom/Row/Daily\n"
                      "assert inactive /DailyRewardPanel\n",
                  "--assets '" + assets.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("data/daily_rewards.json: days[1].rewards[0].amountOrSkinID: is \"twenty\""), std::string::npos)
        << r.output;
}

}  // namespace
