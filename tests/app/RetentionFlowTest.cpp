// The rate prompt and the background reminders played through the game binary from a
// fresh data directory, as a player does: the prompt on its levels, paid once by a review
// flow that closes without error (and by nothing else unless the player chose to rate),
// and the reminders written to notifications.json on pause-app in two time zones, the
// shown ones cleared on resume-app.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameBinary.h"

namespace {

namespace fs = std::filesystem;

class RetentionFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stickduo-retentionflow-" + std::to_string(::getpid()));
        Fresh();
        if (const char* old = std::getenv("TZ")) oldTz = old;
    }
    void TearDown() override {
        fs::remove_all(dir);
        if (oldTz)
            setenv("TZ", oldTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    void Fresh() {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "settings.json") << R"({"adLoadFailureRate": 0, "reviewLatency": 0.3})";
    }
    GameBinary::RunResult Play(const std::string& script) {
        const fs::path file = dir / ("run" + std::to_string(++runs) + ".script");
        std::ofstream(file) << script;
        return GameBinary::Run(dir / "data", "--script '" + file.string() + "'");
    }
    nlohmann::json Notifications() {
        return nlohmann::json::parse(GameBinary::ReadFile(dir / "data" / "notifications.json"));
    }

    fs::path dir;
    int runs = 0;
    std::optional<std::string> oldTz;
};

// Home right after passing the level before `next`, its buttons live.
std::string HomeAfterPassing(int next) {
    return "set store string CurrentScene \"Level " + std::to_string(next) + "\"\n" +
           "set store string LastScene \"Level " + std::to_string(next - 1) + "\"\n" +
           "load Main\n"
           "seconds 1.2\n";  // the fade in, then the panels that open by themselves
}

TEST_F(RetentionFlow, TheRatePromptPaysOnlyForAReviewThatClosesAndNeverComesBackOnceRated) {
    auto r = Play(HomeAfterPassing(15) + "assert inactive /RatePanel\n" +  // not one of its levels
                  HomeAfterPassing(16) +
                  "assert active /RatePanel\n"
                  // The store's dialog fails: rated, nothing paid, the prompt stays.
                  "service review next launch-error\n"
                  "click /RatePanel/Card/RateNow\n"
                  "wait-until log \"RatePanel: the review flow ended with an error\" timeout 3\n"
                  "assert store int Rated == 1\n"
                  "assert store int Coin == 0\n"
                  "assert active /RatePanel\n"
                  // Rate now again, and this time the dialog closes: paid once, closed.
                  "service review next success\n"
                  "click /RatePanel/Card/RateNow\n"
                  "wait-until inactive /RatePanel timeout 3\n"
                  "assert store int Coin == 1000\n"
                  "seconds 1\n"
                  "assert store int Coin == 1000\n" +
                  // Rated: never again, on any of its levels.
                  HomeAfterPassing(26) + "assert inactive /RatePanel\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // Later without rating pays nothing and the prompt comes back ten levels on; a request
    // that fails pays nothing either, and then the later button pays the player who rated.
    Fresh();
    auto later = Play(HomeAfterPassing(16) +
                      "wait-until active /RatePanel/Card/Later timeout 3\n"
                      "click /RatePanel/Card/Later\n"
                      "assert inactive /RatePanel\n"
                      "assert store int Coin == 0\n"
                      "assert store int Rated == 0\n" +
                      HomeAfterPassing(26) +
                      "assert active /RatePanel\n"
                      "service review next request-error\n"
                      "click /RatePanel/Card/RateNow\n"
                      "wait-until log \"RatePanel: the review flow could not be requested\" timeout 3\n"
                      "assert store int Coin == 0\n"
                      "wait-until active /RatePanel/Card/Later timeout 3\n"
                      "click /RatePanel/Card/Later\n"
                      "assert inactive /RatePanel\n"
                      "assert store int Coin == 1000\n");
    ASSERT_EQ(later.exitCode, 0) << later.output;
}

TEST_F(RetentionFlow, PauseAppWritesTheRemindersInThePlayersTimeZoneAndResumeAppClearsThem) {
    struct Case {
        const char* tz;
        const char* scene;
        const char* clock;
        bool resume;
        const char* at9;
        const char* at19;
    } cases[] = {
        // 08:00 in Tokyo, on the home screen: both reminders today.
        {"JST-9", "Main", "2027-01-02 08:00:00", true, "2027-01-02 09:00:00", "2027-01-02 19:00:00"},
        // 21:00 in California, in a level: 09:00 and 19:00 are past, both tomorrow.
        {"PST8PDT,M3.2.0,M11.1.0", "Level 3", "2027-01-02 21:00:00", false, "2027-01-03 09:00:00",
         "2027-01-03 19:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        Fresh();
        setenv("TZ", c.tz, 1);
        // Away for 13 hours: the 09:00 reminder reaches the device's list.
        auto r = Play(std::string("clock set \"") + c.clock + "\"\n" + "set store int LastSpinFree 0\n" + "load \"" +
                      c.scene + "\"\n" + "frames 2\n" + "pause-app\n" + "frames 1\n" + "clock advance 46800\n" +
                      "frames 1\n" + (c.resume ? "resume-app\nframes 1\n" : "") + "clock back 46800\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json n = Notifications();
        ASSERT_EQ(n["channels"].size(), 2u);
        // The pause scheduled the three reminders (the quit at the script's end schedules
        // them again, from the same wall clock).
        std::vector<std::string> actions;
        for (const auto& h : n["history"]) actions.push_back(h["action"]);
        auto pause = std::find(actions.begin(), actions.end(), "schedule");
        ASSERT_GE(actions.end() - pause, 3);
        EXPECT_EQ(pause[1], "schedule");
        EXPECT_EQ(pause[2], "schedule");
        if (c.resume) {
            EXPECT_EQ(pause[3], "cancelAll");
            EXPECT_EQ(pause[4], "dismissAll");
            EXPECT_TRUE(n["shown"].empty()) << n.dump(1);
        } else {
            // The 09:00 reminder and the free spin's, 2 hours after the pause.
            ASSERT_EQ(n["shown"].size(), 2u) << "without resume-app the shown ones stay";
            EXPECT_EQ(n["shown"][0]["deliveryLocal"], c.at9);
        }
        const nlohmann::json& s = n["scheduled"];
        ASSERT_EQ(s.size(), 3u) << n.dump(1);
        EXPECT_EQ(s[0]["deliveryLocal"], c.at9);
        EXPECT_EQ(s[0]["title"], "🔥🔥Daily Reward Available!🔥🔥");
        EXPECT_EQ(s[1]["deliveryLocal"], c.at19);
        EXPECT_EQ(s[1]["group"], "DailyReward");
        EXPECT_EQ(s[2]["group"], "SpinFree");
        EXPECT_EQ(s[2]["body"], "🔥Free Spin time now! Comeback and get more rewards!🔥");
    }
}

}  // namespace
