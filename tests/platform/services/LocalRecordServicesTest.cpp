// The services that only record what they were asked: analytics, attribution, review,
// notifications, and push messaging's permission, messages and tokens.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/engine/Clock.h"
#include "platform/engine/LogCapture.h"
#include "platform/services/LocalServices.h"
#include "platform/services/ServiceTestSupport.h"

namespace {

using Engine::AnalyticsParameter;
using Engine::Clock;
using Engine::LocalServices;
using Engine::ServiceTask;
using ServiceTest::ReadJson;
using ServiceTest::ReadJsonLines;

// Fixture with a fresh temporary directory and a fresh set of services per test. Service time
// moves only when a test calls Run, while the calendar time comes from Clock, which is global and
// is set separately.
class LocalRecordServicesTest : public ::testing::Test {
protected:
    void SetUp() override { services = std::make_unique<LocalServices>(ServiceTest::QuickSettings(dir.Path()), 5); }
    // A test that set the clock leaves it changed for the whole process, so the system clock is
    // restored here, after tests that never touched it too.
    void TearDown() override { Clock::UseSystemClock(); }
    void Run(double seconds) { services->Advance(seconds); }

    // Declared before the services so that it is destroyed after them: their record files live in
    // this directory.
    StoreTest::TempDir dir;
    std::unique_ptr<LocalServices> services;
};

TEST_F(LocalRecordServicesTest, EventsAreJsonLinesWithTypedParametersInOneSequence) {
    // 1'700'000'000'125 ms after the epoch is 2023-11-14T22:13:20.125Z. The 125 shows that the
    // record keeps the milliseconds.
    Clock::SetNow(Clock::TimePoint(std::chrono::milliseconds(1'700'000'000'125)));
    services->attribution().SendEvent("af_rewarded_ad_eligible", {{"RewardFor", "Revive"}});
    // One parameter of each type. They must come back as the JSON integer 3, the string "Revive"
    // and the number 0.5, not all as text.
    services->analytics().LogEvent("Ads_Reward", {AnalyticsParameter::Integer("CurentLevel", 3),
                                                  AnalyticsParameter::Text("RewardFor", "Revive"),
                                                  AnalyticsParameter::Number("Share", 0.5)});
    services->attribution().SendEvent("af_rewarded_api_called", {});

    auto attribution = ReadJsonLines(dir / "attribution.jsonl");
    auto analytics = ReadJsonLines(dir / "analytics.jsonl");
    ASSERT_EQ(attribution.size(), 2u);
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(attribution[0], nlohmann::json::parse(R"({"event":"af_rewarded_ad_eligible","params":{"RewardFor":"Revive"},
                                                         "time":"2023-11-14T22:13:20.125Z","seq":1})"));
    EXPECT_EQ(analytics[0]["params"], nlohmann::json::parse(R"({"CurentLevel":3,"RewardFor":"Revive","Share":0.5})"));
    // The sequence number is shared by both files: attribution takes 1, analytics 2 and
    // attribution 3, so the two records can be merged back into call order.
    EXPECT_EQ(analytics[0]["seq"], 2);
    EXPECT_EQ(attribution[1]["params"], nlohmann::json::object());
    EXPECT_EQ(attribution[1]["seq"], 3);
}

TEST_F(LocalRecordServicesTest, AnalyticsDropsBadNamesAndEventsWhileCollectionIsOff) {
    Engine::LogCapture log;
    auto& analytics = services->analytics();
    // The one valid name. The next three are dropped for a leading digit, a space and a length of
    // 41, each breaking a single rule.
    analytics.LogEvent("Lv_12_S");
    analytics.LogEvent("12_starts_with_a_digit");
    analytics.LogEvent("has space");
    analytics.LogEvent(std::string(41, 'a'));
    analytics.SetCollectionEnabled(false);
    // The name is valid, so its absence from the file is due to collection being switched off.
    analytics.LogEvent("Rate");
    auto lines = ReadJsonLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "Lv_12_S");
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, "\"has space\" is not valid"));

    std::vector<Engine::DependencyStatus> seen;
    // The answer is settled when the question is asked: the status changes before the queue runs,
    // yet this first call still reports Available and only the second reports OutOfDate.
    analytics.CheckAndFixDependencies([&](Engine::DependencyStatus s) { seen.push_back(s); });
    analytics.SetDependencyStatus(Engine::DependencyStatus::OutOfDate);
    analytics.CheckAndFixDependencies([&](Engine::DependencyStatus s) { seen.push_back(s); });
    EXPECT_TRUE(seen.empty()) << "the answer comes through the queue";
    Run(0.1);
    EXPECT_EQ(seen, (std::vector<Engine::DependencyStatus>{Engine::DependencyStatus::Available,
                                                           Engine::DependencyStatus::OutOfDate}));
}

TEST_F(LocalRecordServicesTest, AReviewFlowCompletesOrFailsAtTheStepSetForIt) {
    auto& review = services->review();
    // Outcomes are used up in the order queued, one per flow: flow 0 succeeds, flow 1 fails at the
    // launch, flow 2 at the request.
    review.QueueOutcome(Engine::LocalReviewService::Outcome::Success);
    review.QueueOutcome(Engine::LocalReviewService::Outcome::LaunchError);
    review.QueueOutcome(Engine::LocalReviewService::Outcome::RequestError);
    std::vector<std::string> results;
    for (int flow = 0; flow < 3; ++flow) {
        review.RequestReviewFlow([&](const ServiceTask& t, std::optional<Engine::ReviewInfo> info) {
            results.push_back(t.IsCompleted() ? "requested" : "request error");
            // A failed request brings no info, so there is nothing to launch. That is why three
            // flows give five results: two, two and one.
            if (!info) return;
            review.LaunchReviewFlow(*info, [&](const ServiceTask& launched) {
                results.push_back(launched.IsCompleted() ? "closed" : "launch error");
            });
        });
        // Two runs per flow: the first delivers the request's answer, whose handler starts the
        // launch, and the second delivers the launch's answer. What a handler posts is not run in
        // the drain that called it.
        Run(0.1);
        Run(0.1);
    }
    EXPECT_EQ(results, (std::vector<std::string>{"requested", "closed", "requested", "launch error", "request error"}));
    auto flows = ReadJson(dir / "review.json")["flows"];
    ASSERT_EQ(flows.size(), 3u);
    EXPECT_EQ(flows[0]["request"], "completed");
    EXPECT_EQ(flows[0]["launch"], "completed");
    EXPECT_EQ(flows[1]["launch"], "error");
    EXPECT_EQ(flows[2]["request"], "error");
    EXPECT_FALSE(flows[2].contains("launched"));
}

TEST_F(LocalRecordServicesTest, NotificationsAreScheduledReplacedByIdShownWhenDueAndCleared) {
    Clock::SetNow(Clock::TimePoint(std::chrono::seconds(1'700'000'000)));
    auto& n = services->notifications();
    Engine::Notification spin;
    // This is the notification's own id, where 0 is a usable value. It is separate from the handle
    // Schedule returns, where 0 means refused.
    spin.id = 0;
    spin.title = "Free spin";
    spin.group = "SpinFree";
    spin.deliveryTime = Clock::Now() + std::chrono::hours(8);
    EXPECT_EQ(n.Schedule(spin), 0) << "refused before the channels are registered";

    // The first word of each channel is what a notification names as its group.
    n.Initialise({{"SpinFree", "Free Spin", "Free spin notifications"}, {"DailyReward", "Daily Reward", "Daily reward notifications"}});
    const int first = n.Schedule(spin);
    // Copied from spin before a badge number is set, so spin keeps none and its record shows null.
    Engine::Notification daily = spin;
    daily.id = 1;
    daily.group = "DailyReward";
    daily.badgeNumber = 2;
    daily.deliveryTime = Clock::Now() + std::chrono::hours(1);
    n.Schedule(daily);
    // Two hours after 22:13:20 is 00:13:20 on the next day, the time the record must show instead
    // of the earlier one hour.
    daily.deliveryTime = Clock::Now() + std::chrono::hours(2);
    const int replaced = n.Schedule(daily);  // same id: replaces the pending one
    // The flag is set through the handle from the replacing call, the one that now stands for the
    // pending entry.
    n.SetReschedule(replaced, true);
    EXPECT_GT(first, 0);
    ASSERT_EQ(n.scheduled().size(), 2u);

    auto doc = ReadJson(dir / "notifications.json");
    EXPECT_TRUE(doc["initialised"].get<bool>());
    EXPECT_EQ(doc["channels"][1]["name"], "Daily Reward");
    EXPECT_EQ(doc["scheduled"][1]["deliveryTime"], "2023-11-15T00:13:20.000Z");
    EXPECT_EQ(doc["scheduled"][1]["badgeNumber"], 2);
    EXPECT_EQ(doc["scheduled"][1]["reschedule"], true);
    EXPECT_TRUE(doc["scheduled"][0]["badgeNumber"].is_null());
    std::vector<std::string> actions;
    for (auto& h : doc["history"]) actions.push_back(h["action"]);
    // The refused attempt is recorded as well, and the SetReschedule call adds no entry of its
    // own.
    EXPECT_EQ(actions, (std::vector<std::string>{"refused", "initialise", "schedule", "schedule", "replace"}));

    // Three hours pass the daily notification's two but not spin's eight. Moving the clock makes
    // it due; the short Run afterwards lets the service notice.
    Clock::Advance(std::chrono::hours(3));
    Run(0.016);
    ASSERT_EQ(n.shown().size(), 1u);
    EXPECT_EQ(n.shown()[0].notification.id, 1);
    // Scheduled and shown are separate lists, each with its own call. Spin is still pending here,
    // so the cancel has something to remove.
    n.CancelAllScheduled();
    n.DismissAllShown();
    doc = ReadJson(dir / "notifications.json");
    EXPECT_TRUE(doc["scheduled"].empty());
    EXPECT_TRUE(doc["shown"].empty());
}

TEST_F(LocalRecordServicesTest, PushPermissionAnswersAndInjectedMessagesArriveThroughTheQueue) {
    auto& push = services->push();
    std::vector<std::string> seen;
    push.messageReceived.Add([&](Engine::PushService& sender, const Engine::PushMessage& m) {
        EXPECT_EQ(&sender, &push);
        seen.push_back("message " + m.data.at(0).first);
    });
    push.tokenReceived.Add([&](Engine::PushService&, const std::string& token) { seen.push_back("token " + token.substr(0, 4)); });
    // Answers the first request only. The second finds no queued answer and is granted.
    push.QueuePermissionAnswer(Engine::LocalPushService::PermissionAnswer::Denied);
    push.RequestPermission([&](const ServiceTask& t) {
        // Inside a lambda a failed ASSERT leaves just the lambda. "denied" would then be missing
        // and the size check below would stop the test.
        ASSERT_TRUE(t.IsFaulted());
        EXPECT_EQ(t.FlattenedErrors().at(0).pushErrorCode, Engine::PushErrorCode::PermissionDenied);
        seen.push_back("denied");
    });
    push.RequestPermission([&](const ServiceTask& t) { seen.push_back(t.IsCompleted() ? "granted" : "?"); });
    push.InjectMessage({"id", "", std::nullopt, std::nullopt, {{"k", "v"}}});
    push.InjectToken("abcd-from-test");
    EXPECT_TRUE(seen.empty());
    // The first run delivers the message and the token, which have no wait. The second passes the
    // 0.05 s push latency and answers both requests. The third picks up the token posted by the
    // grant.
    Run(0.0);
    Run(0.1);
    Run(0.0);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], "message k");
    EXPECT_EQ(seen[1], "token abcd");
    EXPECT_EQ(seen[2], "denied");
    EXPECT_EQ(seen[3], "granted");
    // "token " is 6 characters and the handler keeps 4 of the token, which makes 10 whatever token
    // was generated.
    EXPECT_EQ(seen[4].size(), 10u) << "a granted request registers the device: a generated token";
}

}  // namespace
