/*
 * Drives the game's start-up component through whole launches on local services and judges it by
 * what it leaves behind: the active scene, Config's constants, captured log lines and the recorded
 * analytics and attribution events. Launch builds a fresh world, lets the test prepare the store
 * and then loads "Splash"; from there time moves on through Seconds or RunUntil, in frames of 0.05
 * s. What a test queues or writes must therefore be in place before the frames that consume it.
 * Tests that loop over cases call TearDown themselves, so that the next Launch starts from a new
 * world and an empty scene manager.
 */
#include "services/FirebaseManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "services/GameServicesFixture.h"

namespace {

using Engine::SceneManager;
using RewardFor = FirebaseManager::RewardFor;

// The path comes from a macro the build must define; the loader below resolves its scenes against
// this folder.
const std::filesystem::path kFixtures = std::filesystem::path(STICKDUO_TEST_FIXTURES) / "services";

// The fixture game: "Splash" (both managers), "Main" (a second FirebaseManager) and "Level 1".
class FirebaseManagerTest : public GameServicesFixture {
protected:
    // No world is made here, because the settings differ from test to test and go in through
    // Launch. The catalogue is registered once and serves all the launches of a looping test.
    void SetUp() override { registry.AddCatalogue(Engine::ComponentCatalogue::Main()); }
    // The scene manager goes first, while the world and the loader it was given still exist; the
    // base class then closes the store and drops the world. After a loop this runs twice, by hand
    // and then by gtest. The second time `w` is already null, so the store is not closed again.
    void TearDown() override {
        SceneManager::Uninstall();
        GameServicesFixture::TearDown();
    }
    // Starts the game in "Splash" with the given build list; `before` runs on the fresh store.
    void Launch(std::vector<std::string> buildList = {"Splash", "Main", "Level 1"},
                const std::function<void()>& before = nullptr,
                const std::function<void(Engine::ServiceSettings&)>& adjust = nullptr) {
        // The world comes first since MakeWorld also opens the preference store, which `before`
        // writes to. `adjust` goes along because the settings are needed when the services are
        // built.
        MakeWorld(adjust);
        // Values stored here are in place before "Splash" loads, so its components meet them as if
        // left by an earlier run.
        if (before) before();
        // The manager gets a plain pointer to the fixture's loader, which TearDown's Uninstall has
        // to end before the fixture goes.
        SceneManager::Install(std::move(buildList), &loader);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Splash", &error)) << error;
        // Looked up again on every launch: the previous world took its own manager with it.
        firebase = FirebaseManager::Instance();
        ASSERT_NE(firebase, nullptr);
    }
    // Stops at the first frame where the dependency check has answered, or fails after 1 s, about
    // twenty frames. The remote fetch has not finished at that point, so a test can still write
    // the file it is to deliver.
    void LaunchReady(const std::function<void(Engine::ServiceSettings&)>& adjust = nullptr) {
        Launch({"Splash", "Main", "Level 1"}, nullptr, adjust);
        ASSERT_TRUE(RunUntil([this] { return firebase->firebaseInitialized; }, 1.0));
    }
    // Replaces the file in this world's own directory, so the values of one case do not reach the
    // next.
    void WriteRemote(const std::string& json) { StoreTest::WriteBytes(w->File("remote-config.json"), json); }
    // Reads the record file afresh on each call and keeps its order, so a test can compare the
    // whole sequence of events so far.
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> names;
        for (auto& r : Analytics()) names.push_back(r["event"]);
        return names;
    }

    Engine::ComponentRegistry registry;
    // Declared after the registry because it is built from it: members are initialised in the
    // order of their declaration.
    Engine::SceneLoader loader{registry, kFixtures};
    // Not owned. It points into the current world and is good from Launch until the TearDown that
    // follows.
    FirebaseManager* firebase = nullptr;
};

TEST_F(FirebaseManagerTest, TheSplashHandsOverAfterOneSecondToTheFirstLevelOnAFirstRunElseHome) {
    struct Case {
        const char* lastScene;
        const char* expected;
    };
    // In the second case the stored scene merely decides for home: "Level 3" is not in the build
    // list, and the player lands in "Main" rather than in the stored level.
    for (const Case& c : {Case{"", "Level 1"}, Case{"Level 3", "Main"}}) {
        SCOPED_TRACE(c.expected);
        Launch({"Splash", "Main", "Level 1"}, [&] { Config::lastScene(c.lastScene); });
        // The two waits bracket the one-second mark: at 0.9 s the splash must still be up, at 1.2
        // s it must be gone.
        Seconds(0.9);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "Splash");
        Seconds(0.3);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), c.expected);
        // Both managers came along; home's own FirebaseManager removed itself.
        Seconds(0.1);
        // The pointer is the one taken in "Splash", so this proves that the first manager survived
        // and a newcomer gave way, not the other way round. The world's count then rules out a
        // leftover duplicate that Instance() would not show.
        EXPECT_EQ(FirebaseManager::Instance(), firebase);
        EXPECT_EQ(w->world.FindObjectsOfType<FirebaseManager>().size(), 1u);
        EXPECT_NE(AdsManager::Instance(), nullptr);
        // Living in the persistent scene is what carries the manager over when "Splash" is
        // replaced.
        EXPECT_EQ(AdsManager::Instance()->gameObject()->scene(), &w->world.persistentScene());
        // Closes the store and uninstalls the scene manager before the next case's Launch opens
        // and installs them again.
        TearDown();
    }
}

TEST_F(FirebaseManagerTest, WhenTheDependenciesAreMissingNothingStartsButThePlayerStillGetsIntoTheGame) {
    Launch({"Splash", "Main", "Level 1"}, nullptr,
           [](Engine::ServiceSettings& s) { s.dependencyStatus = Engine::DependencyStatus::Missing; });
    // Half a second is enough for the dependency check to fail, yet short of the hand-off, so the
    // calls below happen while still on the splash.
    Seconds(0.5);
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Error, "Error Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(firebase->firebaseInitialized);
    firebase->LogLevelStart(2);
    // The debug line is written before readiness is looked at; only the sending depends on it, as
    // the empty analytics file shows.
    EXPECT_TRUE(log.Has("Firebase LogLevelStart 2")) << "the debug line is still written";
    EXPECT_TRUE(Analytics().empty());
    // Remote config and push start after a successful dependency check, so neither service may
    // have seen a request.
    EXPECT_EQ(services().remoteConfig().fetchRequests(), 0);
    EXPECT_EQ(services().push().permissionRequests(), 0);
    // Together with the 0.5 s above this makes 1.2 s, past the hand-off, which runs on its own
    // timer and does not wait for the services.
    Seconds(0.7);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level 1");
}

// A stored scene the build list does not hold never strands the player on the splash.
TEST_F(FirebaseManagerTest, AHandOffSceneOutsideTheBuildListFallsBackToHomeThenTheFirstLevel) {
    // `refused` is the error for the scene tried first, `expected` the scene reached in its place.
    struct Case {
        std::vector<std::string> build;
        const char* currentScene;
        const char* lastScene;
        const char* expected;
        const char* refused;
    };
    // In the first case "Level 99" is tried, refused and replaced by "Main", the first fallback.
    // In the second a stored last scene asks for "Main", which this build lacks, so the next
    // fallback, "Level 1", is taken.
    const Case cases[] = {
        {{"Splash", "Main", "Level 1"}, "Level 99", "", "Main", "Scene 'Level 99' is not in the build list"},
        {{"Splash", "Level 1"}, "Level 1", "Level 3", "Level 1", "Scene 'Main' is not in the build list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The capture belongs to the fixture and outlives the worlds; lines of the previous case
        // could otherwise satisfy the checks below.
        log.Clear();
        Launch(c.build, [&] {
            Config::currentScene(c.currentScene);
            Config::lastScene(c.lastScene);
        });
        Seconds(1.2);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), c.expected);
        EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Error, c.refused));
        // Falling back is reported apart from the refusal: an error names the scene that failed, a
        // warning the one chosen instead.
        EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, std::string("going to \"") + c.expected + "\" instead"));
        TearDown();
    }
}

TEST_F(FirebaseManagerTest, StartUpLinesAndRemoteValuesAppliedInOrder) {
    // Pins the clock to a fixed moment, which the base TearDown undoes by going back to the system
    // clock.
    Engine::Clock::SetNow(Engine::Clock::TimePoint(std::chrono::seconds(1'700'000'000)));
    LaunchReady();
    // Written after the manager is ready but before the fetch completes, which the next check
    // relies on. The unknown key "EXTRA" must not disturb the others.
    WriteRemote(R"({ "COIN_ITEM": 80, "ADD_COINS_LAST_WIN": 600, "RATE_REWARD": 2000, "SHOW_DAILY_REWARD_LEVEL": 11,
                     "SHOW_RATE_LEVEL_UNIT": 18, "SHOW_SPIN_LEVEL": 20, "UNLIMIT_LIVE_LEVEL": 7,
                     "SKIN_COIN_ADS_COUNT": 3, "SKIN_PREMIUM_ADS_COUNT": 6, "EXTRA": "ignored" })");
    EXPECT_EQ(Config::SHOW_SPIN_LEVEL, 6) << "the built-in value until the fetch completes";
    Seconds(0.5);
    EXPECT_EQ(Config::COIN_ITEM, 80);
    EXPECT_EQ(Config::ADD_COINS_LAST_WIN, 600);
    EXPECT_EQ(Config::RATE_REWARD, 2000);
    EXPECT_EQ(Config::SHOW_DAILY_REWARD_LEVEL, 11);
    EXPECT_EQ(Config::SHOW_RATE_LEVEL_UNIT, 18);
    EXPECT_EQ(Config::SHOW_SPIN_LEVEL, 20);
    EXPECT_EQ(Config::UNLIMIT_LIVE_LEVEL, 7);
    EXPECT_EQ(Config::SKIN_COIN_ADS_COUNT, 3);
    EXPECT_EQ(Config::SKIN_PREMIUM_ADS_COUNT, 6);
    // The date is formatted from the service's own fetch time by the same Config function, so the
    // text matches in any time zone.
    std::vector<std::string> expected = {"Enabling data collection.", "Firebase Messaging Initialized",
                                         "start Init RemoteConfig", "Firebase RemoteConfig Initialized",
                                         "Set Default finish", "Fetch completed successfully!",
                                         "Remote data loaded and ready (last fetch time " +
                                             Config::FormatLocalDateTime(services().remoteConfig().Info().fetchTime) + ").",
                                         "SKIN_COIN_ADS_COUNT: 3", "SKIN_PREMIUM_ADS_COUNT: 6", "SHOW_RATE_LEVEL_UNIT: 18"};
    // Other lines may come in between and are dropped, but the listed ones are kept with their
    // repeats and order. A line that is missing, doubled or out of place makes the two lists
    // differ.
    std::vector<std::string> seen;
    for (const auto& line : log.Lines())
        if (std::find(expected.begin(), expected.end(), line.text) != expected.end()) seen.push_back(line.text);
    EXPECT_EQ(seen, expected);
    // Checked outside the ordered list, so the test does not fix where this line falls among the
    // others.
    EXPECT_TRUE(log.Has("RequestPermissionAsync completed"));
}

// The values are applied one by one, with no rollback: a bad key leaves those before it changed
// and those after it at their built-in values.
TEST_F(FirebaseManagerTest, AMissingOrNonNumericRemoteValueStopsTheUpdateAtItsKey) {
    struct Case {
        const char* spinValue;  // the text of "SHOW_SPIN_LEVEL" in the file; nullptr: absent
        const char* error;
    };
    const Case cases[] = {
        {nullptr, "Remote value \"SHOW_SPIN_LEVEL\" is missing"},
        {"\"soon\"", "Remote value \"SHOW_SPIN_LEVEL\": \"soon\" is not a 64-bit integer"},
        {"20.5", "Remote value \"SHOW_SPIN_LEVEL\": \"20.5\" is not a 64-bit integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        log.Clear();
        LaunchReady();
        // The text is pasted in as raw JSON, so "soon" arrives as a string and 20.5 as a number;
        // with nullptr the key is left out altogether.
        std::string spin = c.spinValue ? std::string("\"SHOW_SPIN_LEVEL\": ") + c.spinValue + ", " : "";
        WriteRemote("{ \"COIN_ITEM\": 80, \"ADD_COINS_LAST_WIN\": 600, \"RATE_REWARD\": 2000, \"SHOW_DAILY_REWARD_LEVEL\": 11,"
                    " \"SHOW_RATE_LEVEL_UNIT\": 18, " + spin + "\"UNLIMIT_LIVE_LEVEL\": 7, \"SKIN_COIN_ADS_COUNT\": 3,"
                    " \"SKIN_PREMIUM_ADS_COUNT\": 6 }");
        Seconds(0.5);
        EXPECT_EQ(Config::SHOW_RATE_LEVEL_UNIT, 18) << "the values before it are taken";
        EXPECT_EQ(Config::SHOW_SPIN_LEVEL, 6);
        EXPECT_EQ(Config::UNLIMIT_LIVE_LEVEL, 5) << "the values after it are not";
        EXPECT_EQ(Config::SKIN_PREMIUM_ADS_COUNT, 5);
        EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Error, c.error));
        // These lines report the values after they are taken, so an update that stopped early must
        // not have reached them.
        EXPECT_FALSE(log.HasFragment("SKIN_COIN_ADS_COUNT: "));
        TearDown();
    }
}

// A remote number outside what a constant may be (INT_MAX would overflow the points, a
// negative one would take coins away, 2^32+50 used to wrap to 50) keeps the built-in
// value with a warning; the values after it are still taken.
TEST_F(FirebaseManagerTest, ARemoteValueOutOfRangeKeepsTheBuiltInValue) {
    // 1000001 is the first number past the upper bound, and 4294967346 is 2^32 + 50, which fits a
    // 64-bit integer but not a 32-bit one. The range has to be checked before the value is
    // narrowed.
    for (const char* coin : {"2147483647", "-100000", "4294967346", "1000001"}) {
        SCOPED_TRACE(coin);
        log.Clear();
        LaunchReady();
        WriteRemote(std::string("{ \"COIN_ITEM\": ") + coin + ", \"ADD_COINS_LAST_WIN\": 600, \"RATE_REWARD\": 2000,"
                    " \"SHOW_DAILY_REWARD_LEVEL\": 11, \"SHOW_RATE_LEVEL_UNIT\": 18, \"SHOW_SPIN_LEVEL\": 20,"
                    " \"UNLIMIT_LIVE_LEVEL\": 7, \"SKIN_COIN_ADS_COUNT\": 3, \"SKIN_PREMIUM_ADS_COUNT\": 6 }");
        Seconds(0.5);
        EXPECT_EQ(Config::COIN_ITEM, 50);
        // The value alone would not prove the case of 4294967346: wrapped to 32 bits it gives 50,
        // the same as the built-in value. The warning shows that it was refused.
        EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, std::string("Remote value \"COIN_ITEM\" = ") + coin + " is outside 0 to 1000000"));
        // The last key of the update is checked, since an out-of-range number skips just its own
        // key, unlike a missing or non-numeric one, which ends the update.
        EXPECT_EQ(Config::SKIN_PREMIUM_ADS_COUNT, 6) << "the rest are taken";
        TearDown();
    }
}

TEST_F(FirebaseManagerTest, AnUnsuccessfulFetchOnlyWritesItsLinesAndKeepsTheBuiltInValues) {
    struct Case {
        Engine::LocalRemoteConfigService::FetchOutcome outcome;
        std::vector<std::string> lines;
    };
    using O = Engine::LocalRemoteConfigService::FetchOutcome;
    // Pending is the odd one: the fetch call itself ends well and says so, but its status is not a
    // success, so no values are taken.
    const Case cases[] = {
        {O::Throttled, {"Fetch encountered an error.", "Fetch throttled until "}},
        {O::Failure, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {O::Pending, {"Fetch completed successfully!", "Latest Fetch call still pending."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        log.Clear();
        // Plain Launch rather than LaunchReady: the outcome has to be queued before any frame can
        // start the fetch.
        Launch();
        // The file holds a valid 80, so a COIN_ITEM of 50 below means that the fetch's outcome
        // held it back, not that there was nothing to read.
        WriteRemote(R"({ "COIN_ITEM": 80 })");
        services().remoteConfig().QueueFetchOutcome(c.outcome);
        Seconds(0.6);
        for (const std::string& line : c.lines) EXPECT_TRUE(log.HasFragment(line)) << line;
        EXPECT_FALSE(log.HasFragment("Remote data loaded"));
        EXPECT_EQ(Config::COIN_ITEM, 50);
        TearDown();
    }
    // The throttle's end is written as a local date-time.
    Launch();
    services().remoteConfig().QueueFetchOutcome(O::Throttled);
    Seconds(0.6);
    // Compares the whole line, where the loop above matches just its beginning. The end time is
    // read back from the service once the fetch has run.
    EXPECT_TRUE(log.Has("Fetch throttled until " +
                        Config::FormatLocalDateTime(services().remoteConfig().Info().throttledEndTime)));
}

TEST_F(FirebaseManagerTest, LoggingCallsSendTheirEventsOnlyOnceReadyAndNothingAfterTheLastLevel) {
    Launch();
    // No frame has run since the launch, so the manager cannot be ready yet.
    firebase->LogLevelWin(1);  // before the dependency check answered
    EXPECT_TRUE(log.Has("Firebase LogLevelWin 1"));
    EXPECT_TRUE(Analytics().empty());
    ASSERT_EQ(Attribution().size(), 1u) << "attribution does not wait for analytics";
    ASSERT_TRUE(RunUntil([this] { return firebase->firebaseInitialized; }, 1.0));

    firebase->LogLevelStart(12);
    firebase->LogLevelLose(12);
    firebase->LogLevelWin(7);
    firebase->LogRateStar(5);
    firebase->LogShowReward(3, RewardFor::DailyReward);
    firebase->LogRewarded();
    // The whole list is compared, so it also shows that the win logged before the manager was
    // ready was dropped, not held back and sent later: there is no "Lv_1_W" in it.
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"Lv_12_S", "Lv_12_F", "Lv_7_W", "Rate", "Ads_Reward", "Ads_Rewarded"}));
    // Indexes 3 and 4 are "Rate" and "Ads_Reward" in the list above. The key "CurentLevel" is
    // spelled this way in the record, and reports built on it depend on that spelling.
    EXPECT_EQ(Analytics()[3]["params"], (nlohmann::json{{"Star", 5}}));
    EXPECT_EQ(Analytics()[4]["params"], nlohmann::json::parse(R"({"CurentLevel":3,"RewardFor":"DailyReward"})"));
    // The win is still the last attribution event although three calls followed it, so the rate
    // and reward calls send nothing there. The level goes out as the string "7", whereas analytics
    // gets its star count as a number.
    auto won = Attribution().back();
    EXPECT_EQ(won["event"], "af_level_achieved");
    EXPECT_EQ(won["params"], (nlohmann::json{{"Level", "7"}}));
    for (const char* line : {"Firebase LogLevelStart 12", "Firebase LogLevelLose 12", "Firebase LogLevelWin 7",
                             "Firebase LogRate 5", "Firebase LogShowReward CurentLevel 3 DailyReward", "Firebase LogRewarded"})
        EXPECT_TRUE(log.Has(line)) << line;

    // After the last level only the rate prompt is still reported.
    Config::maxLevel(true);
    log.Clear();
    // The record files cannot be cleared like the log, so their lengths are kept to show that
    // nothing was added.
    const size_t analytics = Analytics().size(), attribution = Attribution().size();
    firebase->LogLevelStart(3);
    firebase->LogLevelLose(3);
    firebase->LogLevelWin(3);
    firebase->LogShowReward(3, RewardFor::Revive);
    firebase->LogRewarded();
    // Even the debug lines are gone here, unlike before the manager was ready: the last-level
    // check comes ahead of the log line, the readiness check after it.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Attribution().size(), attribution);
    EXPECT_EQ(Analytics().size(), analytics);
    firebase->LogRateStar(4);
    EXPECT_TRUE(log.Has("Firebase LogRate 4"));
    EXPECT_EQ(AnalyticsEvents().back(), "Rate");
}

TEST_F(FirebaseManagerTest, PushMessagesAndTokensAreWrittenToTheLogTheTokenItselfNever) {
    LaunchReady();
    Seconds(0.3);  // the permission request and the device's own token are through
    Engine::PushMessage m;
    m.from = "/topics/news";
    m.link = "stickduo://spin";
    // Each level of the notification is optional, and the message below it has none of them.
    m.notification = Engine::PushNotification{"Spin!", "A free spin waits", Engine::AndroidNotificationParams{"SpinFree"}};
    // The keys are deliberately not in alphabetical order: the log must list them as they came.
    m.data = {{"zeta", "1"}, {"alpha", "2"}};
    services().push().InjectMessage(m);
    // An empty message still writes its heading, but no line for a field that is not set.
    services().push().InjectMessage(Engine::PushMessage{});
    services().push().InjectToken("secret-token-123");
    // Injected items are delivered in a later frame, so clearing here removes the start-up lines
    // without losing theirs.
    log.Clear();
    Seconds(0.1);
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    // Comparing the full list proves the absence too: a line holding the token's text would make
    // it differ.
    EXPECT_EQ(lines, (std::vector<std::string>{"Received a new message", "title: Spin!", "body: A free spin waits",
                                               "android channel_id: SpinFree", "from: /topics/news",
                                               "link: stickduo://spin", "data:", "  zeta: 1", "  alpha: 2",
                                               "Received a new message", "Received Registration Token"}));
}

TEST_F(FirebaseManagerTest, TaskCompletionsAreReportedByHowTheyEnded) {
    LaunchReady();
    // A push error carries a code, which becomes the "Error.PermissionDenied: " prefix; the plain
    // error has none and gets no prefix. The group's own type and message are not written, just
    // those of the errors inside it.
    Engine::ServiceError pushError{"PushError", "not allowed", Engine::PushErrorCode::PermissionDenied, {}};
    Engine::ServiceError plain{"IOError", "disk full", std::nullopt, {}};
    Engine::ServiceError group{"GroupError", "several", std::nullopt, {pushError, plain}};
    struct Case {
        Engine::ServiceTask task;
        bool result;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {Engine::ServiceTask::Completed(), true, {"Op completed"}},
        {Engine::ServiceTask::Canceled(), false, {"Op canceled."}},
        {Engine::ServiceTask::Faulted(group), false,
         {"Op encounted an error.", "Error.PermissionDenied: PushError: not allowed", "IOError: disk full"}},
    };
    for (const Case& c : cases) {
        log.Clear();
        // The result tells the caller whether to go on: a canceled task counts as not done, the
        // same as a faulted one.
        EXPECT_EQ(firebase->LogTaskCompletion(c.task, "Op"), c.result);
        std::vector<std::string> lines;
        for (const auto& l : log.Lines()) lines.push_back(l.text);
        EXPECT_EQ(lines, c.lines);
    }
    // A denied permission at start-up is only logged.
    TearDown();
    // Starts over with a manager that has not yet asked for permission, so the queued refusal is
    // the answer its request gets.
    Launch();
    services().push().QueuePermissionAnswer(Engine::LocalPushService::PermissionAnswer::Denied);
    Seconds(0.3);
    EXPECT_TRUE(log.Has("RequestPermissionAsync encounted an error."));
    // This message differs from the "not allowed" used above, so a line left in the log by the
    // loop cannot satisfy the check.
    EXPECT_TRUE(log.Has("Error.PermissionDenied: PushError: the player did not allow notifications"));
}

}  // namespace
