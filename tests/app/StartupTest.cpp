// Start-up, end to end, on a small game of its own (tests/fixtures/startup): the build
// list "Splash" (the shipped scene with the services: the folder has no copy of it),
// "Main" and "Level 1" (stand-ins). The hand-off runs the game binary headless, as a
// player's first and later launches; the rewarded videos run the game in this process
// with one script word more that asks for a video, as a screen of the game would (no
// stand-in scene has such a screen). With STICKDUO_SCREENSHOT_DIR set, the pictures of
// the splash and of a video are kept there (startup-splash.png, startup-video.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/GameBinary.h"
#include "core/Config.h"
#include "platform/engine/Time.h"
#include "platform/render/Image.h"
#include "platform/services/ServiceTestSupport.h"
#include "services/AdsManager.h"

namespace {

const std::filesystem::path kGame = std::filesystem::path(STICKDUO_TEST_FIXTURES) / "startup";

using GameBinary::ReadFile;

// Keeps a picture for a person to look at, when asked to.
void KeepPicture(const std::filesystem::path& picture, const std::string& name) {
    const char* dir = std::getenv("STICKDUO_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    std::error_code ec;
    std::filesystem::copy_file(picture, std::filesystem::path(dir) / name, std::filesystem::copy_options::overwrite_existing, ec);
}

// A fresh data directory per test.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("stickduo-startup-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dataDir);
        Engine::Time::timeScale(1.0f);
    }
    std::filesystem::path Script(const std::string& name, const std::string& text) {
        std::filesystem::path file = dataDir / name;
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path dataDir;
};

// --- The binary -------------------------------------------------------------------

using GameBinary::RunResult;

class StartupBinary : public StartupTest {
protected:
    RunResult Run(const std::string& args) { return GameBinary::Run(dataDir, "--assets '" + kGame.string() + "' " + args); }
};

TEST_F(StartupBinary, TheSplashHandsOverAboutASecondAfterStart) {
    struct Case {
        const char* who;
        const char* earlierRun;  // a script of an earlier launch, "" for a new player
        const char* scene;       // where the launch ends
    } cases[] = {
        {"a new player goes straight into the first level", "", "Level 1"},
        {"a player who has played goes home",
         "set store string LastScene \"Level 1\"\nset store string CurrentScene \"Level 2\"\nflush\nquit\n", "Main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        if (*c.earlierRun) {
            RunResult earlier = Run("--scene Main --script '" + Script("earlier.script", c.earlierRun).string() + "'");
            ASSERT_EQ(earlier.exitCode, 0) << earlier.output;
        }
        const std::string script = std::string(
                                       "assert scene Splash\n"
                                       "assert exists /FirebaseManager\n"
                                       "assert exists /AdsManager\n"
                                       "seconds 0.9\n"
                                       "assert scene Splash\n"
                                       "wait-until scene \"") +
                                   c.scene +
                                   "\" timeout 0.5\n"
                                   // The services and the video screen came along.
                                   "assert exists /FirebaseManager\n"
                                   "assert exists /AdsManager\n"
                                   "assert inactive /AdVideoScreen/Video\n"
                                   "print scene\n";
        RunResult r = Run("--script '" + Script("launch.script", script).string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(std::string("scene = \"") + c.scene + "\""), std::string::npos) << r.output;

        // The start-up lines of the services are in the data directory's log, in the
        // order the services came up.
        const std::string log = ReadFile(dataDir / "stickduo.log");
        size_t at = 0;
        for (const char* line : {"ad SDK key: set", "Enabling data collection.", "Firebase Messaging Initialized",
                                 "start Init RemoteConfig", "Firebase RemoteConfig Initialized"}) {
            size_t found = log.find(line, at);
            EXPECT_NE(found, std::string::npos) << "\"" << line << "\" missing or out of order in:\n" << log;
            if (found != std::string::npos) at = found;
        }
        EXPECT_NE(log.find("Ad service initialised"), std::string::npos) << log;
        EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
        EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.db"));
    }
}

TEST_F(StartupBinary, TheShippedSplashShowsTheTitleTheDuoAndTheLoadingDots) {
    const std::filesystem::path shot = dataDir / "splash.png";
    RunResult r = Run("--script '" + Script("shot.script", "seconds 0.5\nscreenshot \"" + shot.string() + "\"\n").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto picture = Engine::Image::LoadPng(shot);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), GameApp::kShotWidth);
    ASSERT_EQ(picture->height(), GameApp::kShotHeight);
    KeepPicture(shot, "startup-splash.png");

    // Pixels of a kind in a band of the 1080 x 1920 picture (y from the top).
    auto count = [&](int x0, int y0, int x1, int y1, const std::function<bool(Engine::Color)>& kind) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                if (kind(picture->GetPixel(x, y))) ++n;
        return n;
    };
    auto white = [](Engine::Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; };
    auto yellow = [](Engine::Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.4f; };
    auto blue = [](Engine::Color c) { return c.b > 0.8f && c.r < 0.35f && c.g < 0.65f; };
    auto red = [](Engine::Color c) { return c.r > 0.8f && c.g < 0.4f && c.b < 0.4f; };
    auto sky = [](Engine::Color c) { return c.b > 0.75f && c.b > c.r + 0.3f; };

    EXPECT_GT(count(0, 0, 1080, 120, sky), 20000) << "a blue sky at the top";
    // "Stick" in white and "Duo" in yellow in the upper third.
    EXPECT_GT(count(60, 300, 560, 540, white), 2000);
    EXPECT_GT(count(560, 300, 1020, 540, yellow), 2000);
    // The blue stickman on the left, the red one on the right, on the hill.
    EXPECT_GT(count(280, 1000, 540, 1400, blue), 500);
    EXPECT_GT(count(540, 1000, 800, 1400, red), 500);
    EXPECT_EQ(count(540, 1000, 800, 1400, blue), 0);
    // The loading label and dots near the bottom.
    EXPECT_GT(count(340, 1560, 740, 1760, white), 300);
}

// --- The game in this process: rewarded videos --------------------------------------

// The game with one word more for its scripts: "service request" asks AdsManager for a
// rewarded video the way a level's pickup does: it pauses the game (time scale 0), and
// its closed callback resumes it. What the callbacks receive is kept in order.
class VideoGame : public GameApp {
public:
    using GameApp::GameApp;

    bool Service(const std::vector<std::string>& args, std::string& error) override {
        if (args.empty() || args[0] != "request") return GameApp::Service(args, error);
        AdsManager* ads = AdsManager::Instance();
        if (!ads) return error = "no AdsManager", false;
        Engine::Time::timeScale(0.0f);
        ads->ShowRewardAd_CallBack(
            FirebaseManager::RewardFor::Revive,
            [this](AdsManager::ADS_CALLBACK_STATE s) {
                outcomes.push_back(s == AdsManager::ADS_CALLBACK_STATE::SUCCESS ? "SUCCESS" : "FAIL");
            },
            [this] {
                outcomes.push_back("closed");
                Engine::Time::timeScale(1.0f);
            });
        return true;
    }

    std::vector<std::string> outcomes;
};

class StartupVideo : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // Made-up ad settings, and loads that never fail unless a script says so.
        nlohmann::json settings = {{"adSdkKey", ServiceTest::MadeUpSdkKey()},
                                   {"adUnitId", ServiceTest::MadeUpAdUnitId()},
                                   {"adLoadFailureRate", 0.0}};
        std::ofstream(dataDir / "settings.json") << settings.dump(2);
    }

    // Runs the game from "Splash" with `script` after the first level came and a video
    // loaded (with the default failure rate a first load may find no video: the retry
    // comes 2 s later); the exit code, with the end of the error output when it failed.
    int Play(const std::string& script, std::vector<std::string>& outcomes, std::string& failure) {
        const std::string full = "wait-until scene \"Level 1\" timeout 3\n"
                                 "wait-until log \"Rewarded ad loaded\" timeout 8\n" +
                                 script;
        VideoGame game(CommandLine::Parse({"--headless", "--seed", "5", "--data-dir", dataDir.string(), "--assets",
                                           kGame.string(), "--script", Script("video.script", full).string()}));
        ::testing::internal::CaptureStderr();
        const int code = game.Run();
        const std::string err = ::testing::internal::GetCapturedStderr();
        failure = err.substr(err.size() > 1500 ? err.size() - 1500 : 0);
        outcomes = game.outcomes;
        return code;
    }
    // The events of attribution and analytics, merged in the order they were written.
    std::vector<std::string> Recorded() const {
        auto all = ServiceTest::ReadJsonLines(dataDir / "attribution.jsonl");
        for (auto& r : ServiceTest::ReadJsonLines(dataDir / "analytics.jsonl")) all.push_back(r);
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a["seq"] < b["seq"]; });
        std::vector<std::string> names;
        for (auto& r : all) names.push_back(r["event"]);
        return names;
    }
};

TEST_F(StartupVideo, VideosScriptedThroughTheServicesEndAsAdsManagerReports) {
    const std::filesystem::path shot = dataDir / "video.png";
    struct Case {
        const char* how;
        std::string script;
        std::vector<std::string> outcomes;
        std::vector<std::string> recorded;
    } cases[] = {
        {"watched to the end",
         "service ads next watched\n"
         "service request\n"
         "frames 1\n"
         "assert active /AdVideoScreen/Video\n"
         "assert timescale == 0\n"
         "seconds 2\n"  // the video plays on in real time with the game paused
         "screenshot \"" + shot.string() + "\"\n"
         "wait-until log \"Rewarded ad dismissed\" timeout 5\n",
         {"SUCCESS", "closed"},
         {"af_rewarded_ad_eligible", "af_rewarded_api_called", "Ads_Reward", "af_rewarded_ad_displayed", "Ads_Rewarded"}},
        {"closed early with its close button",
         "service ads next interactive\n"
         "service request\n"
         "seconds 1.2\n"
         "click /AdVideoScreen/Video/Close\n"
         "wait-until log \"Rewarded ad dismissed\" timeout 1\n"
         "assert no-log \"Rewarded ad received reward\"\n",
         {"closed"},
         {"af_rewarded_ad_eligible", "af_rewarded_api_called", "Ads_Reward", "af_rewarded_ad_displayed"}},
        {"closed with its close button after the end",
         "service ads next interactive\n"
         "service request\n"
         "seconds 5.3\n"
         "assert active /AdVideoScreen/Video\n"  // a player who waits sees the end card
         "click /AdVideoScreen/Video/Close\n"
         "wait-until log \"Rewarded ad dismissed\" timeout 1\n",
         {"SUCCESS", "closed"},
         {"af_rewarded_ad_eligible", "af_rewarded_api_called", "Ads_Reward", "af_rewarded_ad_displayed", "Ads_Rewarded"}},
        {"failing to display",
         "service ads next display-failed\n"
         "service request\n"
         "frames 1\n"
         "assert inactive /AdVideoScreen/Video\n"
         "wait-until log \"Rewarded ad failed to display with error code: DisplayFailed\" timeout 1\n",
         {"FAIL", "closed"},
         {"af_rewarded_ad_eligible", "af_rewarded_api_called", "Ads_Reward"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        for (const char* file : {"attribution.jsonl", "analytics.jsonl"}) std::filesystem::remove(dataDir / file);
        std::vector<std::string> outcomes;
        std::string failure;
        const int code = Play(c.script +
                                  // Whatever happened, the screen is gone and the game
                                  // runs again.
                                  "frames 2\n"
                                  "assert inactive /AdVideoScreen/Video\n"
                                  "assert timescale == 1\n"
                                  "assert scene \"Level 1\"\n",
                              outcomes, failure);
        ASSERT_EQ(code, 0) << failure;
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(Recorded(), c.recorded);
    }
    ASSERT_TRUE(std::filesystem::exists(shot));
    KeepPicture(shot, "startup-video.png");
}

// A fresh data directory: no settings.json. The local video plays and pays, and the log
// has no error and, with no key in the environment either, one warning line about it.
// (Without a key the ad service used to stay uninitialised and every request got the
// "unavailable" toast.)
TEST_F(StartupVideo, AFreshDataDirectoryPlaysTheLocalVideoWithoutAKey) {
    std::filesystem::remove(dataDir / "settings.json");
    std::vector<std::string> outcomes;
    std::string failure;
    const int code = Play("service ads next watched\n"
                          "service request\n"
                          "frames 1\n"
                          "assert active /AdVideoScreen/Video\n"
                          "wait-until log \"Rewarded ad dismissed\" timeout 8\n"
                          "frames 2\n"
                          "assert inactive /AdVideoScreen/Video\n"
                          "assert timescale == 1\n",
                          outcomes, failure);
    ASSERT_EQ(code, 0) << failure;
    EXPECT_EQ(outcomes, (std::vector<std::string>{"SUCCESS", "closed"}));
    const std::string log = ReadFile(dataDir / "stickduo.log");
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("Toast:"), std::string::npos) << log;
    if (!std::getenv(Engine::ServiceSettings::kSdkKeyVariable)) {
        const std::string warning = "[warning] ad service: no SDK key is set;";
        const size_t at = log.find(warning);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(warning, at + 1), std::string::npos) << "once: " << log;
        EXPECT_NE(log.find("ad SDK key: missing"), std::string::npos) << log;
    }
}

}  // namespace
