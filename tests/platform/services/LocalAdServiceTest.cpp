/*
 * Drives the local ad service through initialising, loading, showing and closing a rewarded video,
 * and checks which events arrive, in what order and when. Make builds the services and turns their
 * events into a timeline; Run then moves time on in small fixed steps, so the tests need no real
 * waiting. The service has to be initialised and a video loaded before one can be shown, which
 * Ready does for the tests that start there. One test uses a whole world instead, to separate real
 * time from game time.
 */
#include "platform/services/LocalAdService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Time.h"
#include "platform/services/LocalServices.h"
#include "platform/services/ServiceTestSupport.h"

namespace {

using Engine::AdErrorCode;
using Engine::LocalAdService;
using Engine::LocalServices;

// The local services driven by hand (no world), with a timeline of every ad event.
class LocalAdServiceTest : public ::testing::Test {
protected:
    // Events can only happen on a step, so measured times may be off by up to 0.05 s, and the
    // tolerances below allow for that.
    static constexpr double kStep = 0.05;

    // Can be called again within a test to start over with new services; the adjustment runs
    // before they are built, so they start with the changed settings. It does not clear the events
    // or the clock, so a caller that needs a fresh timeline must do so. The listeners are added
    // before Initialise can be called, so its event is not missed.
    void Make(const std::function<void(Engine::ServiceSettings&)>& adjust = nullptr, uint64_t seed = 3) {
        Engine::ServiceSettings s = ServiceTest::QuickSettings(dir.Path());
        if (adjust) adjust(s);
        services = std::make_unique<LocalServices>(s, seed);
        unit = s.adUnitId;
        auto& ads = services->ads();
        auto note = [this](std::string what) { events.push_back({now, std::move(what)}); };
        ads.initialised.Add([note] { note("initialised"); });
        ads.rewardedLoaded.Add([note](const std::string&, const Engine::AdInfo&) { note("loaded"); });
        ads.rewardedLoadFailed.Add([note](const std::string&, const Engine::AdError& e) {
            note(std::string("load failed ") + Engine::AdErrorCodeName(e.code));
        });
        ads.rewardedDisplayFailed.Add([note](const std::string&, const Engine::AdError& e, const Engine::AdInfo&) {
            note(std::string("display failed ") + Engine::AdErrorCodeName(e.code));
        });
        ads.rewardedDisplayed.Add([note](const std::string&, const Engine::AdInfo&) { note("displayed"); });
        ads.rewardedRevenuePaid.Add([note](const std::string&, const Engine::AdInfo&) { note("revenue"); });
        ads.rewardedReceivedReward.Add(
            [note](const std::string&, const Engine::AdReward&, const Engine::AdInfo&) { note("reward"); });
        ads.rewardedHidden.Add([note](const std::string&, const Engine::AdInfo&) { note("hidden"); });
        ads.SetSdkKey(s.adSdkKey);
    }
    // Rounds up to whole steps: 0.12 s takes three. The small margin stops rounding errors in the
    // sum from adding a step, for example a fifth one for 0.2 s. The clock moves before the
    // services do, so an event is stamped with the end of its step.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kStep) {
            now += kStep;
            services->Advance(kStep);
        }
    }
    // Initialised and one video loaded.
    void Ready() {
        services->ads().Initialise();
        Run(0.2);
        services->ads().LoadRewardedAd(unit);
        Run(0.6);
        ASSERT_TRUE(services->ads().IsRewardedAdReady(unit));
        // Drops the initialising and loading events, so the timeline of a test begins with what it
        // does next.
        events.clear();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.what);
        return out;
    }
    // Gives the time of the first event of that name, or -1 if there was none.
    double TimeOf(const std::string& what) const {
        for (const auto& e : events)
            if (e.what == what) return e.time;
        return -1;
    }

    struct Event {
        double time;
        std::string what;
    };
    // Declared before the services because members are destroyed in reverse order: the services go
    // first, while the folder their settings name is still there.
    StoreTest::TempDir dir;
    std::unique_ptr<LocalServices> services;
    std::string unit;
    std::vector<Event> events;
    double now = 0;
};

// The local videos need no key (no key used to leave the service uninitialised with an
// error; it now starts with one warning line), but a key that is given must be well formed.
TEST_F(LocalAdServiceTest, InitialisesWithoutAKeyOrWithAWellFormedOneAfterItsLatency) {
    const std::string good = ServiceTest::MadeUpSdkKey();
    std::string badChar = good;
    // The length stays right, so only the check on the characters can reject this key.
    badChar[40] = '!';
    // A null line means that nothing above debug level may be logged; the level column is then not
    // looked at.
    struct Case {
        const char* how;
        std::string key;
        bool starts;
        Engine::LogLevel level;  // of the one line about the key, when any
        const char* line;
    } cases[] = {
        {"no key", "", true, Engine::LogLevel::Warning, "no SDK key is set"},
        {"a well-formed key", good, true, Engine::LogLevel::Debug, nullptr},
        {"one character short", good.substr(1), false, Engine::LogLevel::Error, "SDK key is malformed"},
        {"one character long", good + "a", false, Engine::LogLevel::Error, "SDK key is malformed"},
        {"a character outside the alphabet", badChar, false, Engine::LogLevel::Error, "SDK key is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Engine::LogCapture log;
        // The services are rebuilt for each case but the timeline is not, so it is emptied here.
        events.clear();
        now = 0;
        Make([](Engine::ServiceSettings& s) { s.adInitLatency = 0.3; });
        // Replaces the key that Make has already set from the settings.
        services->ads().SetSdkKey(c.key);
        services->ads().Initialise();
        // 0.25 s is just short of the 0.3 s latency; the next run brings the total to 1 s, well
        // past it.
        Run(0.25);
        EXPECT_FALSE(services->ads().IsInitialised()) << "not before the latency";
        Run(0.75);
        EXPECT_EQ(services->ads().IsInitialised(), c.starts);
        std::vector<Engine::LogCapture::Line> notable;
        for (const auto& line : log.Lines())
            if (line.level != Engine::LogLevel::Debug) notable.push_back(line);
        if (c.line) {
            ASSERT_EQ(notable.size(), 1u);
            EXPECT_EQ(notable[0].level, c.level);
            EXPECT_NE(notable[0].text.find(c.line), std::string::npos) << notable[0].text;
            EXPECT_EQ(notable[0].text.find('\n'), std::string::npos) << "one line: " << notable[0].text;
        } else {
            EXPECT_TRUE(notable.empty());
        }

        services->ads().LoadRewardedAd(unit);
        // A started service needs time for the load latency, while one that did not start reports
        // its refusal within 0.1 s.
        Run(c.starts ? 0.6 : 0.1);
        if (c.starts) {
            EXPECT_EQ(Names(), (std::vector<std::string>{"initialised", "loaded"}));
            // The unit is checked too: an unknown one fails by its own code even though the
            // service is running.
            services->ads().LoadRewardedAd("NOT-A-UNIT");
            Run(0.1);
            EXPECT_EQ(Names().back(), "load failed InvalidAdUnit");
        } else {
            EXPECT_EQ(Names(), (std::vector<std::string>{"load failed NotInitialised"}));
            services->ads().ShowRewardedAd(unit);
            Run(0.1);
            EXPECT_EQ(Names().back(), "display failed NotInitialised");
        }
    }
}

TEST_F(LocalAdServiceTest, LoadsAfterTheLatencyAndDrawsFailuresFromTheSeed) {
    Make([](Engine::ServiceSettings& s) { s.adLoadFailureRate = 1.0; });
    services->ads().Initialise();
    Run(0.2);
    services->ads().LoadRewardedAd(unit);
    services->ads().LoadRewardedAd(unit);  // one in flight answers for both
    // The answer must fall between 0.45 and 0.55 s after the request. Two requests were made, yet
    // one failure event is expected.
    Run(0.45);
    EXPECT_EQ(Names(), (std::vector<std::string>{"initialised"}));
    Run(0.1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"initialised", "load failed NoFill"}));
    EXPECT_FALSE(services->ads().IsRewardedAdReady(unit));

    // Half the loads fail; the same seed gives the same run.
    auto outcomes = [this](uint64_t seed) {
        // With no load latency, a single step is enough to answer each load, and a video of 0.1 s
        // keeps the 200 rounds short. Building the services anew restarts the random draws from
        // the seed.
        Make(
            [](Engine::ServiceSettings& s) {
                s.adLoadFailureRate = 0.5;
                s.adLoadLatency = 0;
                s.adVideoSeconds = 0.1;
                s.adEndCardSeconds = 0;
            },
            seed);
        services->ads().Initialise();
        Run(0.2);
        std::string seen;
        for (int i = 0; i < 200; ++i) {
            events.clear();
            services->ads().LoadRewardedAd(unit);
            Run(kStep);
            // Exactly one letter is added per load; at(0) throws if no event came, so a silent
            // load cannot pass as a failure.
            seen += Names().at(0) == "loaded" ? 'L' : 'F';
            if (services->ads().IsRewardedAdReady(unit)) {
                services->ads().ShowRewardedAd(unit);  // use it up, so the next load draws again
                // Long enough for the 0.1 s video to play and close before the next load.
                Run(0.3);
            }
        }
        return seen;
    };
    const std::string a = outcomes(11);
    EXPECT_EQ(a, outcomes(11));
    EXPECT_NE(a, outcomes(12));
    const auto fails = std::count(a.begin(), a.end(), 'F');
    // Of 200 even draws about 100 should fail, with a standard deviation of about 7, so the limits
    // lie more than four deviations out.
    EXPECT_GT(fails, 70);
    EXPECT_LT(fails, 130);
}

TEST_F(LocalAdServiceTest, AWatchedVideoCountsDownPaysAtTheEndAndCloses) {
    Make();
    Ready();
    services->ads().ShowRewardedAd(unit, "Revive");
    // A reference to the service's own state, so the checks after each Run see the current values
    // without asking again.
    const auto& video = services->ads().video();
    EXPECT_TRUE(video.showing);
    EXPECT_EQ(video.placement, "Revive");
    EXPECT_FALSE(services->ads().IsRewardedAdReady(unit)) << "a video plays once";
    Run(0.3);
    EXPECT_FALSE(video.closeAvailable);
    // 2.0 s of video less the 0.3 s played. The close button is due at 0.5 s, so it is absent now
    // and present at 0.6 s.
    EXPECT_NEAR(video.secondsLeft(), 1.7, 1e-6);
    Run(0.3);
    EXPECT_TRUE(video.closeAvailable);
    // Takes the total to 2.6 s, past the end at 2.0 s and the closing 0.25 s later.
    Run(2.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
    EXPECT_NEAR(TimeOf("reward") - TimeOf("displayed"), 2.0, kStep + 1e-6);
    EXPECT_NEAR(TimeOf("hidden") - TimeOf("reward"), 0.25, kStep + 1e-6);
    EXPECT_FALSE(video.showing);
    // The reward flag outlives the showing: it can still be read once the video has closed.
    EXPECT_TRUE(video.rewardEarned);
}

TEST_F(LocalAdServiceTest, ClosingEarlyPaysNothingAndTheCloseButtonWaitsForItsDelay) {
    struct Case {
        LocalAdService::ShowOutcome plan;
        std::vector<std::string> expected;
    };
    // Both ways of leaving early must give the same events. ClosedEarly closes by itself, while
    // Interactive is closed by the call below.
    for (const Case& c : {Case{LocalAdService::ShowOutcome::ClosedEarly, {"displayed", "revenue", "hidden"}},
                          Case{LocalAdService::ShowOutcome::Interactive, {"displayed", "revenue", "hidden"}}}) {
        Make();
        Ready();
        services->ads().QueueShowOutcome(c.plan);
        services->ads().ShowRewardedAd(unit);
        Run(0.2);
        // 0.2 s is before the 0.5 s delay. The refused call must not add an event either, as the
        // full list is compared at the end.
        EXPECT_FALSE(services->ads().CloseVideo()) << "no close button yet";
        if (c.plan == LocalAdService::ShowOutcome::Interactive) {
            Run(0.4);
            EXPECT_TRUE(services->ads().CloseVideo());
        }
        // Runs beyond the video's full length, so a reward still pending after the close would
        // show up.
        Run(3.0);
        EXPECT_EQ(Names(), c.expected);
        EXPECT_FALSE(services->ads().video().rewardEarned);
    }
}

TEST_F(LocalAdServiceTest, AFailedDisplayUsesTheVideoUpAndMayAlsoReportItHidden) {
    for (bool hiddenToo : {false, true}) {
        Make();
        // Set after Make, which replaces the services and their options with them.
        services->ads().options().hiddenAfterDisplayFailure = hiddenToo;
        Ready();
        services->ads().QueueShowOutcome(LocalAdService::ShowOutcome::DisplayFailed);
        services->ads().ShowRewardedAd(unit);
        Run(0.1);
        std::vector<std::string> expected = {"display failed DisplayFailed"};
        if (hiddenToo) expected.push_back("hidden");
        EXPECT_EQ(Names(), expected);
        EXPECT_FALSE(services->ads().IsRewardedAdReady(unit));
        events.clear();
        // Nothing was loaded since the failure. This attempt reports only AdNotReady, without a
        // hidden event even when the option is on: that follows a failed display, not a show
        // without a video.
        services->ads().ShowRewardedAd(unit);
        Run(0.1);
        EXPECT_EQ(Names(), (std::vector<std::string>{"display failed AdNotReady"}));
    }
}

// The video plays on the frames' real time: a paused game (time scale 0) still sees it end.
TEST_F(LocalAdServiceTest, PlaysInRealTimeWhileTheGameIsPaused) {
    // Uses a world's frames instead of the fixture's Run, because only they tell real time and
    // scaled game time apart.
    ServiceTest::ServiceWorld w;
    auto& ads = w.services->ads();
    bool rewarded = false, hidden = false;
    ads.rewardedReceivedReward.Add([&](const std::string&, const Engine::AdReward&, const Engine::AdInfo&) { rewarded = true; });
    ads.rewardedHidden.Add([&](const std::string&, const Engine::AdInfo&) { hidden = true; });
    ads.SetSdkKey(w.services->settings().adSdkKey);
    ads.Initialise();
    w.Seconds(0.2);
    ads.LoadRewardedAd(w.services->settings().adUnitId);
    w.Seconds(0.6);
    ads.ShowRewardedAd(w.services->settings().adUnitId);
    // Paused once the video has been asked for, so the countdown, the reward and the closing all
    // have to happen with game time stopped.
    Engine::Time::timeScale(0.0f);
    const float gameTime = Engine::Time::time();
    w.Seconds(2.5);
    EXPECT_EQ(Engine::Time::time(), gameTime) << "game time stood still";
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(hidden);
    // The time scale is global and would otherwise carry over into later tests.
    Engine::Time::timeScale(1.0f);
}

}  // namespace
