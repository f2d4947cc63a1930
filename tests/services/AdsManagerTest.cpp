/*
 * Drives rewarded videos through request, display, reward, close and reload, with a local ad
 * service whose next load or show outcome a test can queue beforehand. The callbacks write into a
 * journal together with the number of event records sent by then, so one string comparison checks
 * both which callbacks ran and where they fell among the events. Time advances only as the tests
 * run frames, which lets them measure retry delays of up to 64 seconds. Outcomes have to be queued
 * before the load or show that is meant to use them.
 */
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "services/FirebaseManager.h"
#include "services/GameServicesFixture.h"

namespace {

using State = AdsManager::ADS_CALLBACK_STATE;
using RewardFor = FirebaseManager::RewardFor;
using Engine::LocalAdService;

// Both managers on one object of a plain scene (not "Splash": no hand-off), and a
// journal of what the callbacks received, each with the number of records written so far.
class AdsManagerTest : public GameServicesFixture {
protected:
    // A failed ASSERT in here leaves only this helper, not the test that called it, so ads can
    // still be null when the test goes on. The toast override is in place before the scene loads,
    // so toasts raised during loading are collected too.
    void Start(const std::function<void(Engine::ServiceSettings&)>& adjust = nullptr) {
        MakeWorld(adjust);
        AdsManager::showToast.Override([this](const std::string& text) { toasts.push_back(text); });
        ASSERT_TRUE(w->world.LoadSceneNow("Test", -1, [](Engine::World& world, std::string&) {
            Engine::GameObject* go = world.CreateGameObject("Services");
            go->AddComponent<FirebaseManager>();
            go->AddComponent<AdsManager>();
            return true;
        }));
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
    }
    // Waits for the first video, so a request made afterwards goes past the not-ready branch, and
    // makes sure Firebase is up before any records are counted.
    void StartLoaded(const std::function<void(Engine::ServiceSettings&)>& adjust = nullptr) {
        Start(adjust);
        ASSERT_TRUE(RunUntil([this] { return ads->IsRewardAd_Loaded(); }));
        ASSERT_TRUE(FirebaseManager::Instance()->firebaseInitialized);
    }
    // The count is read when the callback runs, not when it is registered: "SUCCESS@4" means four
    // records had already been written at the moment of the reward.
    AdsManager::RewardCallback RewardJournal() {
        return [this](State s) { journal.push_back((s == State::SUCCESS ? "SUCCESS@" : "FAIL@") + Records()); };
    }
    AdsManager::ClosedCallback ClosedJournal() {
        return [this] { journal.push_back("closed@" + Records()); };
    }
    std::string Records() const { return std::to_string(Attribution().size() + Analytics().size()); }
    // rfind with position 0 matches only at the start of an entry, so "FAIL" finds "FAIL@3"
    // whatever number follows.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                              [&](const std::string& j) { return j.rfind(prefix, 0) == 0; }));
    }

    AdsManager* ads = nullptr;
    std::vector<std::string> journal;
    std::vector<std::string> toasts;
};

TEST_F(AdsManagerTest, ARequestBeforeTheServiceIsReadyClosesAtOnceWithTheToastAndNoReward) {
    Start();
    ASSERT_FALSE(ads->IsRewardAd_Loaded());
    ads->ShowRewardAd_CallBack(RewardFor::Revive, RewardJournal(), ClosedJournal());
    // The one record is the eligible event checked below, so it is written even though no video
    // can be shown, and before the closed callback runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"closed@1"}));
    EXPECT_EQ(toasts, (std::vector<std::string>{"Video Ads are unavailable\nat the moment"}));
    EXPECT_TRUE(log.Has("Ad not ready"));
    // One log line: the toast's line break is the banner's, not the log's (it used to split the line).
    EXPECT_TRUE(log.Has("Toast: Video Ads are unavailable at the moment"));
    auto sent = Attribution();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["event"], "af_rewarded_ad_eligible");
    EXPECT_EQ(sent[0]["params"], (nlohmann::json{{"RewardFor", "Revive"}}));

    // An empty closed callback is allowed; the service coming up later pays nothing.
    ads->ShowRewardAd_CallBack(RewardFor::Spin, RewardJournal(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return ads->IsRewardAd_Loaded(); }));
    Seconds(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"closed@1"}));
    // The second toast belongs to the Spin request. It left no journal entry because its closed
    // callback was null, so the toast is the only trace of it here.
    EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(AdsManagerTest, AWatchedVideoLogsTheFunnelInOrderPaysOnceClosesOnceAndLoadsAgain) {
    StartLoaded();
    Config::currentScene("Level 4");
    // Taken after the first load has completed, so the difference checked below counts only loads
    // caused by this video.
    const int loadsBefore = services().ads().loadRequests();
    ads->ShowRewardAd_CallBack(RewardFor::LiveItem, RewardJournal(), ClosedJournal());
    Seconds(3.0);
    EXPECT_EQ(RecordedEvents(), (std::vector<std::string>{"af_rewarded_ad_eligible", "af_rewarded_api_called", "Ads_Reward",
                                                          "af_rewarded_ad_displayed", "Ads_Rewarded"}));
    // SUCCESS before LogRewarded writes its event; closed after everything.
    EXPECT_EQ(journal, (std::vector<std::string>{"SUCCESS@4", "closed@5"}));
    auto analytics = Analytics();
    EXPECT_EQ(analytics[0]["params"], nlohmann::json::parse(R"({"CurentLevel":4,"RewardFor":"LiveItem"})"));
    for (const char* line : {"Showing", "Firebase LogShowReward CurentLevel 4 LiveItem", "Rewarded ad displayed",
                             "Rewarded ad revenue paid", "Rewarded ad received reward", "Firebase LogRewarded",
                             "Rewarded ad dismissed"})
        EXPECT_TRUE(log.Has(line)) << line;
    EXPECT_EQ(services().ads().loadRequests(), loadsBefore + 1) << "the hide starts the next load";
    EXPECT_TRUE(RunUntil([this] { return ads->IsRewardAd_Loaded(); }, 1.0));
}

// The secrets as a fresh data directory gives them (no key, the local unit): the local
// video still loads, plays and pays, and the ad service's only line above debug is the
// key's warning (the remote configuration's missing file warns for itself).
// (Without a key the service used to stay uninitialised: every request got the toast.)
TEST_F(AdsManagerTest, WithoutAKeyTheLocalVideoLoadsPlaysAndPaysWithOneWarning) {
    StartLoaded([](Engine::ServiceSettings& s) {
        // Only the key and the unit are taken from the fresh settings; the fixture's other
        // settings stay as they were.
        const Engine::ServiceSettings fresh = Engine::ServiceSettings::Load(s.dataDir, {}, nullptr);
        s.adSdkKey = fresh.adSdkKey;
        s.adUnitId = fresh.adUnitId;
    });
    ads->ShowRewardAd_CallBack(RewardFor::LiveItem, RewardJournal(), ClosedJournal());
    Seconds(3.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"SUCCESS@4", "closed@5"}));
    EXPECT_TRUE(toasts.empty());
    std::vector<std::string> notable;
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
        // Any level other than Debug counts as notable, not just warnings, so the lines of the
        // normal load, show and reward must all stay at Debug for this to pass.
        if (line.level != Engine::LogLevel::Debug && line.text.rfind("remote configuration:", 0) != 0)
            notable.push_back(line.text);
    }
    ASSERT_EQ(notable.size(), 1u) << ::testing::PrintToString(notable);
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, "ad service: no SDK key is set"));
}

TEST_F(AdsManagerTest, AVideoClosedEarlyOnlyRunsTheClosedCallback) {
    StartLoaded();
    services().ads().QueueShowOutcome(LocalAdService::ShowOutcome::ClosedEarly);
    ads->ShowRewardAd_CallBack(RewardFor::MagnetItem, RewardJournal(), ClosedJournal());
    Seconds(3.0);
    // Four records, against five for a watched video: Ads_Rewarded goes with the reward, so it is
    // missing here and no SUCCESS entry comes before the close.
    EXPECT_EQ(journal, (std::vector<std::string>{"closed@4"}));
    EXPECT_FALSE(log.Has("Firebase LogRewarded"));
}

TEST_F(AdsManagerTest, AVideoThatFailsToDisplayGetsFailAndItsClosedCallbackOnceWhateverTheServiceReports) {
    for (bool hiddenToo : {false, true}) {
        SCOPED_TRACE(hiddenToo ? "the service also reports it hidden" : "no hide after the failure");
        journal.clear();
        StartLoaded();
        services().ads().options().hiddenAfterDisplayFailure = hiddenToo;
        services().ads().QueueShowOutcome(LocalAdService::ShowOutcome::DisplayFailed);
        ads->ShowRewardAd_CallBack(RewardFor::SkinItem, RewardJournal(), ClosedJournal());
        Seconds(1.0);
        // One record fewer than for a video closed early, because the displayed event is not sent.
        // FAIL comes first, and a later hide must not add a second "closed".
        EXPECT_EQ(journal, (std::vector<std::string>{"FAIL@3", "closed@3"}));
        EXPECT_TRUE(log.Has("Rewarded ad failed to display with error code: DisplayFailed"));
        EXPECT_TRUE(ads->IsRewardAd_Loaded()) << "reloaded at once";
        // Called by hand so that the second pass starts in a new world. The framework calls it
        // again after the test, so TearDown has to cope with running twice.
        TearDown();
    }
}

// A second request while a video is on screen (a retry loaded one meanwhile) fails to
// display; each request still gets its own closed callback exactly once.
TEST_F(AdsManagerTest, ASecondRequestDuringAVideoDoesNotTakeTheFirstOnesCallbacks) {
    StartLoaded();
    // An interactive video stays open until CloseVideo() below. That leaves the first request with
    // its reward paid and its close still pending while the second one fails.
    services().ads().QueueShowOutcome(LocalAdService::ShowOutcome::Interactive);
    // Separate lists instead of the shared journal, so a callback delivered to the wrong request
    // shows up in the wrong list.
    std::vector<std::string> first, second;
    ads->ShowRewardAd_CallBack(RewardFor::LiveItem, [&](State s) { first.push_back(s == State::SUCCESS ? "SUCCESS" : "FAIL"); },
                               [&] { first.push_back("closed"); });
    Seconds(0.2);
    // Showing the first video used up the loaded one. Without another load the second request
    // would end at the not-ready check and never reach the display failure.
    ads->LoadRewardedAd();
    ASSERT_TRUE(RunUntil([this] { return ads->IsRewardAd_Loaded(); }, 1.0));
    ads->ShowRewardAd_CallBack(RewardFor::Revive, [&](State s) { second.push_back(s == State::SUCCESS ? "SUCCESS" : "FAIL"); },
                               [&] { second.push_back("closed"); });
    Seconds(3.0);
    EXPECT_EQ(second, (std::vector<std::string>{"FAIL", "closed"}));
    EXPECT_EQ(first, (std::vector<std::string>{"SUCCESS"})) << "the first video is still on screen, its reward earned";
    ASSERT_TRUE(services().ads().CloseVideo());
    Seconds(0.2);
    EXPECT_EQ(first, (std::vector<std::string>{"SUCCESS", "closed"}));
    EXPECT_EQ(second, (std::vector<std::string>{"FAIL", "closed"}));
}

// A load failing long after a revive was paid calls that revive's callback again with
// FAIL: harmless, because callers ignore FAIL.
TEST_F(AdsManagerTest, ALaterLoadFailureGoesToTheLatestRegisteredCallback) {
    StartLoaded();
    ads->ShowRewardAd_CallBack(RewardFor::Revive, RewardJournal(), nullptr);
    // Queued before any frame runs after the request, so it applies to the reload that follows the
    // video and not to the video itself.
    services().ads().QueueLoadOutcome(LocalAdService::LoadOutcome::NoFill);
    Seconds(4.0);
    EXPECT_EQ(Count("SUCCESS"), 1);
    EXPECT_EQ(Count("FAIL"), 1);
    // The count is still 1 because the four seconds end before the retry, due two seconds after
    // the failure, has loaded a video; that success would set it back to 0.
    EXPECT_EQ(ads->rewardedRetryAttempt, 1);
    EXPECT_TRUE(log.Has("Rewarded ad failed to load with error code: NoFill"));
}

// Time of every load the service was asked for and of every failure it reported.
struct LoadTimeline {
    std::vector<double> requests;
    std::vector<double> failures;
};

TEST_F(AdsManagerTest, FailedLoadsRetryAfterTwoFourUpToSixtyFourSecondsAndAgainFromTwoAfterASuccess) {
    Start([](Engine::ServiceSettings& s) {
        s.adLoadFailureRate = 1.0;
        // With no latency and every load failing, the gap from a failure to the next request is
        // the retry delay alone.
        s.adLoadLatency = 0.0;
    });
    auto& local = services().ads();
    LoadTimeline t;
    local.rewardedLoadFailed.Add([&](const std::string&, const Engine::AdError&) { t.failures.push_back(Engine::Time::timeAsDouble()); });
    int seen = 0;
    auto runUntil = [&](const std::function<bool()>& done) {
        // Requests are noticed by polling after each frame, so their times are exact only to one
        // frame; that is why the comparisons below allow kFrame. The limit on iterations ends the
        // loop if the condition is never met, and the checks after it then fail.
        for (int i = 0; i < 200000 && !done(); ++i) {
            w->world.Frame(kFrame);
            if (local.loadRequests() != seen) {
                seen = local.loadRequests();
                t.requests.push_back(Engine::Time::timeAsDouble());
            }
        }
    };
    runUntil([&] { return t.failures.size() == 7; });
    local.options().loadFailureRate = 0.0;  // the seventh retry finds a video
    runUntil([&] { return ads->IsRewardAd_Loaded(); });
    // The first load plus seven retries.
    ASSERT_EQ(t.requests.size(), 8u);
    // The delay doubles with each failure, 2 to the power of the attempt, and stops at the sixth:
    // the seventh would be 128 but stays 64. RetryDelay(100) below checks that a large count keeps
    // to the same limit.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t k = 0; k < 7; ++k)
        EXPECT_NEAR(t.requests[k + 1] - t.failures[k], expected[k], kFrame + 1e-3) << "retry " << k + 1;
    EXPECT_EQ(ads->rewardedRetryAttempt, 0);
    EXPECT_EQ(AdsManager::RetryDelay(100), 64.0);

    // After a success the count starts again: the reload after a watched video fails once.
    local.QueueLoadOutcome(LocalAdService::LoadOutcome::NoFill);
    ads->ShowRewardAd_CallBack(RewardFor::Gifts, RewardJournal(), nullptr);
    runUntil([&] { return t.failures.size() == 8; });
    // The failed reload's own request is already in the list, since it is added in the same pass
    // of the loop that sees the failure at the latest. The next new entry is therefore the retry.
    const size_t before = t.requests.size();
    runUntil([&] { return t.requests.size() == before + 1; });
    EXPECT_NEAR(t.requests.back() - t.failures.back(), 2.0, kFrame + 1e-3);
}

TEST_F(AdsManagerTest, ALoadFailureWhilePausedRetriesOnlyOnceTheGameRunsAgain) {
    Start([](Engine::ServiceSettings& s) { s.adLoadFailureRate = 1.0; });
    Engine::Time::timeScale(0.0f);
    auto& local = services().ads();
    // The attempt count reaches 1 while the time scale is 0, so a load can still fail during a
    // pause; only the wait before the retry stands still.
    ASSERT_TRUE(RunUntil([&] { return ads->rewardedRetryAttempt == 1; }));
    const int requests = local.loadRequests();
    Seconds(10.0);
    EXPECT_EQ(local.loadRequests(), requests) << "the retry waits in game time";
    Engine::Time::timeScale(1.0f);
    // 1.9 and then 0.2 seconds bracket the two-second delay: nothing at 1.9, one request by 2.1.
    // Had the ten paused seconds counted, the retry would have come at once.
    Seconds(1.9);
    EXPECT_EQ(local.loadRequests(), requests);
    Seconds(0.2);
    EXPECT_EQ(local.loadRequests(), requests + 1);
}

TEST_F(AdsManagerTest, AfterTheLastLevelNothingIsSentButVideosStillPay) {
    StartLoaded();
    // Set after loading, so a video is ready. The zeros in the journal show that reward and close
    // do not depend on any event being written.
    Config::maxLevel(true);
    ads->ShowRewardAd_CallBack(RewardFor::TrySkin, RewardJournal(), ClosedJournal());
    Seconds(3.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"SUCCESS@0", "closed@0"}));
    EXPECT_TRUE(RecordedEvents().empty());
    EXPECT_FALSE(log.HasFragment("Firebase LogShowReward"));
    // A direct call is silent as well, so the last-level rule covers other events and not only
    // those of the ad flow.
    Config::LogByAppsflyer("af_level_achieved", "Level", "41");
    EXPECT_TRUE(Attribution().empty());
}

TEST_F(AdsManagerTest, TheInstanceIsCreatedOnceAndKeptAcrossScenesAndADuplicateRemovesItself) {
    MakeWorld();
    // No scene or component has been set up here, so Instance() has to create the object itself;
    // the checks at the end look at its name and its place in the persistent scene.
    AdsManager* made = AdsManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(AdsManager::Instance(), made);
    ASSERT_TRUE(w->world.LoadSceneNow("Other", -1, [](Engine::World& world, std::string&) {
        world.CreateGameObject("Dup")->AddComponent<AdsManager>();
        return true;
    }));
    // The duplicate is looked for only after a frame has run, which gives its removal time to take
    // effect.
    w->world.Frame(kFrame);
    EXPECT_EQ(w->world.Find("Dup"), nullptr);
    EXPECT_EQ(AdsManager::Instance(), made);
    EXPECT_EQ(made->gameObject()->scene(), &w->world.persistentScene());
    EXPECT_EQ(made->gameObject()->name(), "AdsManager");
}

}  // namespace
