#pragma once
// The reminders to come back, scheduled with the device's local notifications while the
// game is in the background. A scene component (placed in "Main" and in every level
// through the "LevelSystems" prefab); nothing else calls it.
//
// Going to the background (application pause, and quitting) schedules three reminders:
// the daily reward at the next 09:00 and the next 19:00 local wall-clock time (today when
// the time is 09:00:00 / 19:00:00 or earlier, else tomorrow; DST-safe, by the calendar),
// and the free spin when it comes back (8 hours after Config::lastSpinFree), or in 2 hours
// when it is already due. Coming back (resume, and gaining the focus) cancels every
// pending reminder and dismisses the ones already shown. The daily reminders do not ask
// whether today's reward was claimed.
//
// Ids: a reminder's group is its channel's name and its id the channel's value; a further
// reminder of the same channel in one registration takes the next id past the channel
// values (the 19:00 daily reminder is 3), because the service replaces a pending
// notification of the same id and the 09:00 one would be lost. Every pause schedules
// afresh (the list of what was sent is per registration).
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/services/NotificationService.h"

namespace Core::Scripts::Mobile_Notification {

enum class NotificationChannel { SpinFree = 0, DailyReward = 1 };
inline constexpr int kNotificationChannelCount = 2;
// "SpinFree" or "DailyReward": the channel's id with the service and its reminders' group.
const char* NotificationChannelName(NotificationChannel channel);

class MobileNotificationManager : public Engine::Component {
public:
    // The channels registered with the service.
    static constexpr const char* kSpinFreeName = "Free Spin";
    static constexpr const char* kSpinFreeDescription = "Free spin notifications";
    static constexpr const char* kDailyRewardName = "Daily Reward";
    static constexpr const char* kDailyRewardDescription = "Daily reward notifications";
    // The reminders' texts.
    static constexpr const char* kDailyTitle = "🔥🔥Daily Reward Available!🔥🔥";
    static constexpr const char* kDailyBody = "🔥Daily reward is available now! Comeback and get free skin!🔥";
    static constexpr const char* kSpinTitle = "🔥🔥Free Spin Available!🔥🔥";
    static constexpr const char* kSpinBody = "🔥Free Spin time now! Comeback and get more rewards!🔥";
    static constexpr const char* kSmallIcon = "icon_small";
    static constexpr const char* kLargeIcon = "truck";
    static constexpr int kDailyHours[2] = {9, 19};        // local hours of the daily reminders
    static constexpr int kSpinDueDelay = 2 * 60 * 60;     // seconds; free spin already due

    // The service front: the installed local-notification service, taken when the object
    // wakes (a test may set another). Without one every hook does nothing.
    Engine::NotificationService* _manager = nullptr;
    // The reminders of the latest registration, in the order they were sent.
    std::vector<Engine::Notification> _listNotifications;

    // Schedules one reminder on `channelId` (id and group as above), then sets the
    // pending entry's reschedule flag. No badge when `badgeNumber` is empty.
    void SendNotification(const std::string& title, const std::string& body, Engine::Clock::TimePoint deliveryTime,
                          NotificationChannel channelId, std::optional<int> badgeNumber, bool reschedule,
                          const std::string& smallIcon, const std::string& largeIcon);
    // The three reminders of a registration: daily 09:00, daily 19:00, free spin.
    void RegisterNotification();
    // Registers both channels, then cancels every pending and dismisses every shown one.
    void InitChannels();

    // `hour`:00:00 local time today when `now` is at that time or earlier, else tomorrow.
    static Engine::Clock::TimePoint NextLocalHour(Engine::Clock::TimePoint now, int hour);
    // When the free spin is back: lastSpinFree (2021-epoch seconds) + 8 hours, or
    // kSpinDueDelay from `now` when that is not in the future.
    static Engine::Clock::TimePoint FreeSpinTime(Engine::Clock::TimePoint now, int lastSpinFree);

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void ClearAll();
};

}  // namespace Core::Scripts::Mobile_Notification
