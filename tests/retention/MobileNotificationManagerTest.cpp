// The reminders scheduled while the game is in the background: the daily reward at the
// next 09:00 and 19:00 of the player's wall clock in several time zones (a daylight-saving
// night and a month's end included), the free spin when it comes back, the exact texts,
// channels and icons, and everything cancelled and dismissed on the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "home/LocalClock.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/store/PreferenceStore.h"
#include "retention/MobileNotificationManager.h"

namespace {

namespace Mn = Core::Scripts::Mobile_Notification;

// A world with the local services and one manager object, started; the store open.
struct NotificationStage {
    // The store is opened before the manager exists, and the commit and one frame then start it.
    // The tests set their clock before building a stage, so start-up already sees the test's time.
    NotificationStage() {
        EXPECT_TRUE(Engine::PreferenceStore::Shared().Open(services.dir.Path() / "prefs.db"));
        Engine::GameObject* go = services.world.CreateGameObject("Notifications");
        manager = go->AddComponent<Mn::MobileNotificationManager>();
        services.world.Commit();
        services.Frames(1);
    }
    // The store is shared by the whole process, so it is closed before the next stage opens its
    // own. This body runs before the members are destroyed, while the services object is still
    // there.
    ~NotificationStage() { Engine::PreferenceStore::Shared().Close(); }

    Engine::LocalNotificationService& Service() { return services.services->notifications(); }
    // The local times of the pending reminders, in scheduling order.
    std::vector<std::string> Scheduled() {
        // The strings are in local time, so they depend on the time zone the test's LocalClock has
        // set.
        std::vector<std::string> out;
        for (const auto& e : Service().scheduled()) out.push_back(Config::FormatLocalDateTime(e.notification.deliveryTime));
        return out;
    }

    ServiceTest::ServiceWorld services;
    Mn::MobileNotificationManager* manager = nullptr;
};

TEST(MobileNotificationManager, DailyRemindersAtTheNextNineAndSevenOfTheLocalClock) {
    // The two expected times are worked out separately. At noon on 2 January 09:00 has passed and
    // moves to the 3rd, while 19:00 stays on the 2nd. A reminder due at this very minute still
    // counts: at 19:00 on 31 January it keeps that day, at 19:01 it moves to 1 February.
    struct Case {
        // A POSIX time zone string, whose offset counts westwards: JST-9 is nine hours ahead of
        // UTC. The parts after the commas say when daylight saving begins and ends; M3.2.0 is the
        // second Sunday of March, the 14th in 2027.
        const char* tz;
        int month, day, hour, minute;
        const char* at9;
        const char* at19;
    } cases[] = {
        {"JST-9", 1, 2, 8, 0, "2027-01-02 09:00:00", "2027-01-02 19:00:00"},
        {"JST-9", 1, 2, 9, 0, "2027-01-02 09:00:00", "2027-01-02 19:00:00"},  // 09:00:00 is still today
        {"PST8PDT,M3.2.0,M11.1.0", 1, 2, 12, 0, "2027-01-03 09:00:00", "2027-01-02 19:00:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1, 2, 21, 0, "2027-01-03 09:00:00", "2027-01-03 19:00:00"},
        // The night clocks spring forward: 09:00 is 11 hours later, not 12.
        {"PST8PDT,M3.2.0,M11.1.0", 3, 13, 22, 0, "2027-03-14 09:00:00", "2027-03-14 19:00:00"},
        {"UTC0", 1, 31, 19, 0, "2027-02-01 09:00:00", "2027-01-31 19:00:00"},
        {"UTC0", 1, 31, 19, 1, "2027-02-01 09:00:00", "2027-02-01 19:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.month) + "-" + std::to_string(c.day) + " " +
                     std::to_string(c.hour) + ":" + std::to_string(c.minute));
        HomeTest::LocalClock clock(c.tz);
        clock.Set(2027, c.month, c.day, c.hour, c.minute, 0);
        NotificationStage stage;
        // The pause is what schedules. The first two entries are the daily reminders; the third is
        // the free spin, which the next test checks.
        stage.services.world.SendApplicationPause(true);
        const std::vector<std::string> at = stage.Scheduled();
        ASSERT_EQ(at.size(), 3u);
        EXPECT_EQ(at[0], c.at9);
        EXPECT_EQ(at[1], c.at19);
    }
}

// The spin comes back 8 hours after the last one, so 3 hours after it 8 - 3 = 5 remain. When it is
// already due, the exact 8-hour mark included, the reminder comes 2 hours after the pause instead.
TEST(MobileNotificationManager, TheFreeSpinReminderComesWhenTheSpinIsBackOrInTwoHours) {
    HomeTest::LocalClock clock("JST-9");
    clock.Set(2027, 1, 2, 12, 0, 0);
    const Engine::Clock::TimePoint now = Engine::Clock::Now();
    struct Case {
        const char* how;
        int lastSpinFree;
        int hoursLater;
    } cases[] = {
        {"spun 3 hours ago", Config::Epoch2021Seconds(now) - 3 * 3600, 5},
        {"never spun: due now", 0, 2},
        {"spun exactly 8 hours ago: due now", Config::Epoch2021Seconds(now) - 8 * 3600, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        NotificationStage stage;
        // Has to be set before the pause, which is when the delivery time is worked out.
        Config::lastSpinFree(c.lastSpinFree);
        stage.services.world.SendApplicationPause(true);
        ASSERT_EQ(stage.Service().scheduled().size(), 3u);
        const Engine::Notification& spin = stage.Service().scheduled()[2].notification;
        EXPECT_EQ(spin.group, "SpinFree");
        EXPECT_EQ(spin.deliveryTime, now + std::chrono::hours(c.hoursLater));
    }
}

TEST(MobileNotificationManager, RemindersCarryTheirChannelsTextsAndIcons) {
    HomeTest::LocalClock clock("UTC0");
    clock.Set(2027, 1, 2, 8, 0, 0);
    NotificationStage stage;
    // The channels are there after start-up, before any pause. Their order is not that of the
    // reminders: the spin channel comes first, the spin reminder last.
    const auto& channels = stage.Service().channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, "SpinFree");
    EXPECT_EQ(channels[0].name, "Free Spin");
    EXPECT_EQ(channels[0].description, "Free spin notifications");
    EXPECT_EQ(channels[1].id, "DailyReward");
    EXPECT_EQ(channels[1].name, "Daily Reward");
    EXPECT_EQ(channels[1].description, "Daily reward notifications");

    stage.services.world.SendApplicationPause(true);
    const auto& scheduled = stage.Service().scheduled();
    ASSERT_EQ(scheduled.size(), 3u) << "the 19:00 reminder must not replace the 09:00 one";
    // Listed in scheduling order: 09:00, 19:00, free spin. The two daily reminders share their
    // group and texts, and the separate ids 1 and 3 tell them apart.
    struct Expected {
        int id;
        const char* group;
        const char* title;
        const char* body;
    } expected[] = {
        {1, "DailyReward", "🔥🔥Daily Reward Available!🔥🔥", "🔥Daily reward is available now! Comeback and get free skin!🔥"},
        {3, "DailyReward", "🔥🔥Daily Reward Available!🔥🔥", "🔥Daily reward is available now! Comeback and get free skin!🔥"},
        {0, "SpinFree", "🔥🔥Free Spin Available!🔥🔥", "🔥Free Spin time now! Comeback and get more rewards!🔥"},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& e = scheduled[i];
        EXPECT_EQ(e.notification.id, expected[i].id);
        EXPECT_EQ(e.notification.group, expected[i].group);
        EXPECT_EQ(e.notification.title, expected[i].title);
        EXPECT_EQ(e.notification.body, expected[i].body);
        EXPECT_EQ(e.notification.smallIcon, "icon_small");
        EXPECT_EQ(e.notification.largeIcon, "truck");
        EXPECT_FALSE(e.notification.badgeNumber.has_value());
        EXPECT_TRUE(e.reschedule);
    }
}

TEST(MobileNotificationManager, ComingBackCancelsThePendingAndDismissesTheShownEveryTime) {
    HomeTest::LocalClock clock("JST-9");
    clock.Set(2027, 1, 2, 8, 0, 0);
    NotificationStage stage;
    // This puts the spin reminder at 16:00. With 0 stored it would come at 10:00, and the
    // three-hour step to 11:00 below would show two reminders instead of one.
    Config::lastSpinFree(Config::Epoch2021Seconds());  // the free spin is 8 hours away
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stage.services.world.SendApplicationPause(true);
        ASSERT_EQ(stage.Service().scheduled().size(), 3u) << "every pause schedules afresh";
        // Away past 09:00: the first daily reminder is on the device's list.
        Engine::Clock::Advance(std::chrono::hours(3));
        // The service catches up with the advanced clock in this frame: 09:00 is shown, while
        // 16:00 and 19:00 stay pending.
        stage.services.Frames(1);
        EXPECT_EQ(stage.Service().shown().size(), 1u);
        EXPECT_EQ(stage.Service().scheduled().size(), 2u);
        stage.services.world.SendApplicationPause(false);
        EXPECT_TRUE(stage.Service().scheduled().empty());
        EXPECT_TRUE(stage.Service().shown().empty());
        Engine::Clock::Advance(std::chrono::hours(21));  // 08:00 the next morning
        Config::lastSpinFree(Config::Epoch2021Seconds());
    }
    // Quitting schedules what a pause does, without duplicates of what was pending.
    stage.services.world.SendApplicationPause(true);
    // The pause has already left three pending, so the quit must end with three and not six.
    stage.services.world.SendApplicationQuit();
    EXPECT_EQ(stage.Service().scheduled().size(), 3u);
    // Gaining the focus clears as coming back does.
    stage.services.world.SendApplicationFocus(true);
    EXPECT_TRUE(stage.Service().scheduled().empty());
}

}  // namespace
