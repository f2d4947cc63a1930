/*
 * Checks the remote configuration service through its cycle of defaults, fetch and activation, and
 * the strict conversions of its values. A fetch reads a JSON file after a latency counted by the
 * queue, and its values stay hidden until they are activated. Two times are in play: draining the
 * queue moves latencies, while the global Clock decides fetch times and the end of a throttle.
 * Tests must therefore drain to get any callback, and advance the Clock to get past a throttle.
 */
#include "platform/services/LocalRemoteConfigService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "platform/engine/Clock.h"
#include "platform/engine/LogCapture.h"
#include "platform/services/ServiceQueue.h"
#include "platform/store/PreferenceStoreTestSupport.h"

namespace {

using Engine::Clock;
using Engine::FetchFailureReason;
using Engine::LastFetchStatus;
using Engine::LocalRemoteConfigService;
using Engine::RemoteConfigValue;
using Engine::RemoteConfigValueError;
using Engine::ServiceTask;

// The clock is pinned in SetUp, so the times the service records can be compared exactly.
class LocalRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::SetNow(Clock::TimePoint(std::chrono::seconds(1'700'000'000))); }
    void TearDown() override { Clock::UseSystemClock(); }

    // Fetches and drains until the fetch ended; returns its task.
    ServiceTask FetchNow() {
        // Stays empty until the callback runs, which tells a fetch that has not ended from one
        // that ended badly.
        std::optional<ServiceTask> result;
        service.Fetch([&](const ServiceTask& t) { result = t; });
        // 0.4 s is short of the 0.5 s latency; the 0.2 s below brings the total to 0.6 s and ends
        // the fetch.
        queue.Drain(0.4);
        EXPECT_FALSE(result) << "the fetch takes its latency";
        queue.Drain(0.2);
        EXPECT_TRUE(result);
        // If the callback never came, a cancelled task is returned instead of reading an empty
        // optional, so the test fails without crashing.
        return result.value_or(ServiceTask::Canceled());
    }

    StoreTest::TempDir dir;
    Engine::ServiceQueue queue;
    // Declared last because it is built from the queue and the directory. The numbers are the
    // fetch latency and the length of a throttle, both in seconds.
    LocalRemoteConfigService service{queue, dir / "remote-config.json", 0.5, 600.0};
};

TEST_F(LocalRemoteConfigTest, FetchedValuesAreReadableOnlyOnceActivatedAndOverTheDefaults) {
    StoreTest::WriteBytes(dir / "remote-config.json", R"({ "COIN_ITEM": 80, "NAME": "x", "ON": true, "RATE": 2.5 })");
    bool defaultsSet = false;
    // The values are made with the source Static, but the service reports them as Default once
    // they are set.
    service.SetDefaults({{"COIN_ITEM", RemoteConfigValue("50", RemoteConfigValue::Source::Static)},
                         {"ONLY_DEFAULT", RemoteConfigValue("7", RemoteConfigValue::Source::Static)}},
                        [&](const ServiceTask& t) { defaultsSet = t.IsCompleted(); });
    queue.Drain(0);
    ASSERT_TRUE(defaultsSet);
    EXPECT_EQ(service.GetValue("COIN_ITEM").LongValue(), 50);
    EXPECT_EQ(service.GetValue("COIN_ITEM").source(), RemoteConfigValue::Source::Default);

    EXPECT_TRUE(FetchNow().IsCompleted());
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);
    // Equality holds because draining the queue does not move the pinned clock.
    EXPECT_EQ(service.Info().fetchTime, Clock::Now());
    EXPECT_EQ(service.GetValue("COIN_ITEM").LongValue(), 50) << "not active yet";

    bool activated = false;
    service.Activate([&](const ServiceTask&, bool a) { activated = a; });
    queue.Drain(0);
    EXPECT_TRUE(activated);
    // Active remote values are laid over the defaults: COIN_ITEM turns from 50 to 80, while
    // ONLY_DEFAULT, absent from the file, keeps 7.
    auto all = service.AllValues();
    EXPECT_EQ(all.at("COIN_ITEM").LongValue(), 80);
    EXPECT_EQ(all.at("COIN_ITEM").source(), RemoteConfigValue::Source::Remote);
    EXPECT_EQ(all.at("ONLY_DEFAULT").LongValue(), 7);
    EXPECT_EQ(all.at("NAME").StringValue(), "x");
    EXPECT_TRUE(all.at("ON").BooleanValue());
    EXPECT_DOUBLE_EQ(all.at("RATE").DoubleValue(), 2.5);
    // A key found in neither set still gives a value, marked Static, rather than an error.
    EXPECT_EQ(service.GetValue("ABSENT").source(), RemoteConfigValue::Source::Static);

    // The flag is still true from the first activation, so finding it false proves that this
    // callback ran and reported no change.
    service.Activate([&](const ServiceTask&, bool a) { activated = a; });
    queue.Drain(0);
    EXPECT_FALSE(activated) << "nothing new to activate";
}

TEST_F(LocalRemoteConfigTest, EachOutcomeLeavesItsRecord) {
    struct Case {
        const char* name;
        // With no outcome queued, the file decides how the fetch ends.
        std::optional<LocalRemoteConfigService::FetchOutcome> next;
        const char* file;  // nullptr: no file
        bool completed;
        LastFetchStatus status;
        FetchFailureReason reason;
    };
    using O = LocalRemoteConfigService::FetchOutcome;
    const Case cases[] = {
        {"no file", std::nullopt, nullptr, false, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"malformed file", std::nullopt, "{ COIN_ITEM: ", false, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"not an object", std::nullopt, "[1, 2]", false, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"failure", O::Failure, "{}", false, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"pending", O::Pending, "{}", true, LastFetchStatus::Pending, FetchFailureReason::None},
        {"success", O::Success, "{}", true, LastFetchStatus::Success, FetchFailureReason::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory is shared by all the cases, so the previous case's file has to go first.
        std::filesystem::remove(dir / "remote-config.json");
        if (c.file) StoreTest::WriteBytes(dir / "remote-config.json", c.file);
        if (c.next) service.QueueFetchOutcome(*c.next);
        Engine::LogCapture log;
        ServiceTask t = FetchNow();
        EXPECT_EQ(t.IsCompleted(), c.completed);
        EXPECT_EQ(t.IsFaulted(), !c.completed);
        EXPECT_EQ(service.Info().lastFetchStatus, c.status);
        EXPECT_EQ(service.Info().lastFetchFailureReason, c.reason);
        // The warning is expected where the file caused the failure, not where a failure was
        // ordered through the queue.
        if (!c.next && !c.completed) {
            EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, "the fetch fails"));
        }
    }
}

TEST_F(LocalRemoteConfigTest, AThrottledServiceRefusesEveryFetchUntilTheThrottleEnds) {
    StoreTest::WriteBytes(dir / "remote-config.json", "{}");
    service.QueueFetchOutcome(LocalRemoteConfigService::FetchOutcome::Throttled);
    EXPECT_TRUE(FetchNow().IsFaulted());
    const Clock::TimePoint end = service.Info().throttledEndTime;
    EXPECT_EQ(end, Clock::Now() + std::chrono::seconds(600));
    EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Throttled);

    // 599 s is one second short of the 600 s throttle. No outcome is queued any more, so this
    // refusal comes from the throttle itself.
    Clock::Advance(std::chrono::seconds(599));
    EXPECT_TRUE(FetchNow().IsFaulted());
    EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(service.Info().throttledEndTime, end) << "a refused fetch does not extend the throttle";
    // Exactly 600 s: the end time itself is already outside the throttle.
    Clock::Advance(std::chrono::seconds(1));
    EXPECT_TRUE(FetchNow().IsCompleted());

    // Fetch-and-activate: activated only when the fetch brought values.
    bool activated = false;
    service.FetchAndActivate([&](const ServiceTask&, bool a) { activated = a; });
    // The first drain covers the 0.5 s fetch. The second runs whatever the fetch's handler posted,
    // which a drain leaves for the next one.
    queue.Drain(0.6);
    queue.Drain(0);
    EXPECT_TRUE(activated);
}

TEST(RemoteConfigValue, TypedReadsAreStrict) {
    using Source = RemoteConfigValue::Source;
    auto v = [](const char* text) { return RemoteConfigValue(text, Source::Remote); };
    EXPECT_EQ(v("20").LongValue(), 20);
    EXPECT_EQ(v("-3").LongValue(), -3);
    EXPECT_EQ(v("+4").LongValue(), 4);
    // The largest 64-bit integer is accepted; the list below holds the number one above it, which
    // must throw rather than wrap or clamp.
    EXPECT_EQ(v("9223372036854775807").LongValue(), std::numeric_limits<int64_t>::max());
    for (const char* bad : {"", "20.5", "abc", " 20", "20 ", "9223372036854775808", "1e3"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(v(bad).LongValue(), RemoteConfigValueError);
    }
    EXPECT_DOUBLE_EQ(v("2.5").DoubleValue(), 2.5);
    // Exponents are allowed for a double, while the same form is refused for an integer, even when
    // the value is whole.
    EXPECT_DOUBLE_EQ(v("-1e3").DoubleValue(), -1000.0);
    for (const char* bad : {"", "x", "nan", "inf", " 1", "1,5"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(v(bad).DoubleValue(), RemoteConfigValueError);
    }
    for (const char* yes : {"true", "TRUE", "1", "yes", "on"}) EXPECT_TRUE(v(yes).BooleanValue()) << yes;
    for (const char* no : {"false", "0", "no", "off", ""}) EXPECT_FALSE(v(no).BooleanValue()) << no;
    // An unknown word throws instead of counting as false.
    EXPECT_THROW(v("maybe").BooleanValue(), RemoteConfigValueError);
    // JSON values keep their written form.
    EXPECT_EQ(RemoteConfigValue::FromJson(nlohmann::json(12), Source::Remote).StringValue(), "12");
    EXPECT_EQ(RemoteConfigValue::FromJson(nlohmann::json::parse("2.5"), Source::Remote).StringValue(), "2.5");
    EXPECT_EQ(RemoteConfigValue::FromJson(nlohmann::json("hi"), Source::Remote).StringValue(), "hi");
    EXPECT_EQ(RemoteConfigValue::FromJson(nlohmann::json::parse("[1,2]"), Source::Remote).StringValue(), "[1,2]");
}

}  // namespace
