/*
 * Checks the "service" commands that let an automation script steer the local services. A script
 * is parsed, then run by a runner that steps a real world frame by frame and hands the service
 * words to ServiceCommands, which changes what the services do next. Other tests pass the words in
 * directly to look at the error texts. Outcomes set by a command take effect on later requests, so
 * a test runs the script first, then makes the requests and lets frames pass.
 */
#include "platform/services/ServiceCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/AutomationRunner.h"
#include "platform/automation/AutomationScript.h"
#include "platform/services/ServiceTestSupport.h"

namespace {

using Engine::LocalAdService;

// An automation target on a world with the local services, as the game binary wires it.
class ServiceTarget : public Engine::AutomationTarget {
public:
    // Keeps a reference, so the world must outlive the target.
    explicit ServiceTarget(ServiceTest::ServiceWorld& w) : mWorld(w) {}
    void StepFrame() override { mWorld.world.Frame(FrameSeconds()); }
    double FrameSeconds() const override { return 1.0 / 60.0; }
    bool Service(const std::vector<std::string>& args, std::string& error) override {
        // The result and the error text pass through unchanged; the runner adds the script's name
        // and line.
        return Engine::ServiceCommands::Run(*mWorld.services, args, error);
    }
    void ApplicationPause(bool) override {}

private:
    ServiceTest::ServiceWorld& mWorld;
};

class ServiceCommandsTest : public ::testing::Test {
protected:
    // Returns false both for a script that does not parse and for a command that fails while
    // running, with the reason in failure either way. The target is local, but the world belongs
    // to the fixture, so its state carries over to the next script.
    bool RunScript(const std::string& source, std::string& failure) {
        std::string error;
        auto script = Engine::AutomationScript::Parse(source, "t.script", error);
        if (!script) {
            failure = error;
            return false;
        }
        ServiceTarget target(w);
        std::ostringstream out;
        Engine::AutomationRunner runner(target, out);
        return runner.Run(*script, failure);
    }
    bool Run(const std::vector<std::string>& args, std::string& error) {
        return Engine::ServiceCommands::Run(*w.services, args, error);
    }

    ServiceTest::ServiceWorld w;
};

TEST_F(ServiceCommandsTest, AScriptSetsWhatTheServicesDoNext) {
    auto& ads = w.services->ads();
    // The key has to be set before Initialise, and the ads are ready only after the 0.1 s init
    // latency, which passes further down.
    ads.SetSdkKey(w.services->settings().adSdkKey);
    ads.Initialise();
    const std::string unit = w.services->settings().adUnitId;
    std::vector<std::string> seen;
    ads.rewardedLoadFailed.Add([&](const std::string&, const Engine::AdError& e) { seen.push_back(Engine::AdErrorCodeName(e.code)); });
    ads.rewardedLoaded.Add([&](const std::string&, const Engine::AdInfo&) { seen.push_back("loaded"); });
    w.services->push().messageReceived.Add([&](Engine::PushService&, const Engine::PushMessage& m) {
        seen.push_back("message " + (m.notification ? m.notification->title : std::string("-")) + " " +
                       std::to_string(m.data.size()));
    });
    std::string failure;
    // The ad outcomes line up in order, the 2 standing for two loads: no-fill, no-fill, network
    // error, then a video that loads. This matches the four loads below.
    ASSERT_TRUE(RunScript("service ads next no-fill 2\n"
                          "service ads next network-error\n"
                          "service ads next interactive\n"
                          "service remote next throttled\n"
                          "service analytics dependencies out-of-date\n"
                          "service push message reward coins level 3\n"
                          "service push notification \"Come back\" \"A free spin\"\n"
                          "frames 2\n",
                          failure))
        << failure;
    w.Seconds(0.2);  // initialised
    // 0.6 s is longer than the 0.5 s load latency, so each load ends before the next one starts.
    for (int i = 0; i < 4; ++i) {
        ads.LoadRewardedAd(unit);
        w.Seconds(0.6);
    }
    // The messages come first because they arrive before any load is made. The first has no
    // notification and two data pairs, reward=coins and level=3; the second has a title and no
    // data.
    EXPECT_EQ(seen, (std::vector<std::string>{"message - 2", "message Come back 0", "NoFill", "NoFill", "NetworkError", "loaded"}));
    ads.ShowRewardedAd(unit);
    // The 2 s video, 0.25 s end card and 0.5 s close delay add up to 2.75 s, so 3 s would outlast
    // all of them.
    w.Seconds(3.0);
    EXPECT_TRUE(ads.video().showing) << "an interactive video waits for its close button";
    ASSERT_TRUE(RunScript("service ads close\n", failure)) << failure;
    EXPECT_FALSE(ads.video().showing);
    EXPECT_EQ(w.services->analytics().dependencyStatus(), Engine::DependencyStatus::OutOfDate);

    std::optional<Engine::ServiceTask> fetched;
    w.services->remoteConfig().Fetch([&](const Engine::ServiceTask& t) { fetched = t; });
    // Longer than the 0.2 s fetch latency, so the answer has arrived.
    w.Seconds(0.5);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(w.services->remoteConfig().Info().lastFetchFailureReason, Engine::FetchFailureReason::Throttled);
}

TEST_F(ServiceCommandsTest, MalformedWordsAreRefusedWithWhatWasExpected) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Each error is a fragment looked for in the message, so the rest of the wording may change.
    const Case cases[] = {
        {{}, "expected: service ads|remote|analytics|push|review ..."},
        {{"bank"}, "unknown service \"bank\""},
        {{"ads", "next", "skipped"}, "unknown outcome \"skipped\""},
        {{"ads", "next", "no-fill", "0"}, "COUNT must be a whole number from 1 to 1000"},
        {{"ads", "next", "no-fill", "2", "3"}, "too many words"},
        {{"ads", "close"}, "no video is showing"},
        {{"ads", "load-failure-rate", "1.5"}, "a rate is a number from 0 to 1"},
        {{"remote", "next", "slow"}, "unknown outcome \"slow\""},
        {{"remote", "fetch"}, "expected: service remote next"},
        {{"analytics", "dependencies", "fine"}, "unknown status \"fine\""},
        {{"push", "message", "key"}, "expected: service push message KEY VALUE"},
        {{"push", "message", "a", "1", "b"}, "\"b\" has no value"},
        {{"push", "token"}, "expected: service push token TEXT"},
        {{"push", "permission", "maybe"}, "expected: service push permission"},
        {{"review", "next", "later"}, "unknown outcome \"later\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Run(c.args, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
    std::string failure;
    EXPECT_FALSE(RunScript("frames 1\nservice ads next sometimes\n", failure));
    EXPECT_NE(failure.find("t.script:2: service ads next sometimes: unknown outcome"), std::string::npos) << failure;
}

TEST_F(ServiceCommandsTest, SettingsWordsChangeTheAdServiceAtOnce) {
    std::string error;
    ASSERT_TRUE(Run({"ads", "load-failure-rate", "0.75"}, error)) << error;
    ASSERT_TRUE(Run({"ads", "display-failure-rate", "0"}, error)) << error;
    ASSERT_TRUE(Run({"ads", "load-latency", "2.5"}, error)) << error;
    // Read back with no frame in between: these settings do not wait for the queue.
    EXPECT_DOUBLE_EQ(w.services->ads().options().loadFailureRate, 0.75);
    EXPECT_DOUBLE_EQ(w.services->ads().options().loadLatency, 2.5);
}

}  // namespace
