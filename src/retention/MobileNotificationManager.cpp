/*
 * Turns the application's lifecycle hooks into calls on the local notification service: leaving
 * schedules reminders, coming back clears them. Pausing and quitting both end in
 * RegisterNotification, which works out the delivery times and passes each to SendNotification.
 * The channels must be initialised before anything is scheduled, so Start, a gained focus and
 * RegisterNotification each do it if it is still to be done.
 */
#include "retention/MobileNotificationManager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace Core::Scripts::Mobile_Notification {

const char* NotificationChannelName(NotificationChannel channel) {
    return channel == NotificationChannel::SpinFree ? "SpinFree" : "DailyReward";
}

void MobileNotificationManager::Awake() {
    if (!_manager) _manager = Engine::Services::Notifications();
}

void MobileNotificationManager::Start() {
    if (_manager && !_manager->IsInitialised()) InitChannels();
}

void MobileNotificationManager::OnApplicationFocus(bool focused) {
    if (!focused || !_manager) return;
    if (_manager->IsInitialised()) {
        ClearAll();
    } else {
        // InitChannels ends in ClearAll, so old reminders are cleared on this path too.
        InitChannels();
    }
}

void MobileNotificationManager::OnApplicationPause(bool paused) {
    if (!_manager) return;
    if (paused) {
        Engine::Log::Debug("RegisterNotification");
        RegisterNotification();
    } else if (_manager->IsInitialised()) {
        Engine::Log::Debug("CancelAllNotifications");
        ClearAll();
    }
}

void MobileNotificationManager::OnApplicationQuit() {
    if (!_manager) return;
    // Drops what an earlier pause left pending before scheduling afresh; notifications already
    // shown stay.
    _manager->CancelAllScheduled();
    RegisterNotification();
}

// Does not check _manager itself, so callers must have done so.
void MobileNotificationManager::ClearAll() {
    _manager->CancelAllScheduled();
    _manager->DismissAllShown();
}

void MobileNotificationManager::InitChannels() {
    if (!_manager) return;
    _manager->Initialise({
        {NotificationChannelName(NotificationChannel::SpinFree), kSpinFreeName, kSpinFreeDescription},
        {NotificationChannelName(NotificationChannel::DailyReward), kDailyRewardName, kDailyRewardDescription},
    });
    ClearAll();
}

void MobileNotificationManager::SendNotification(const std::string& title, const std::string& body,
                                                 Engine::Clock::TimePoint deliveryTime, NotificationChannel channelId,
                                                 std::optional<int> badgeNumber, bool reschedule,
                                                 const std::string& smallIcon, const std::string& largeIcon) {
    if (!_manager) return;
    Engine::Notification n;
    n.title = title;
    n.body = body;
    n.deliveryTime = deliveryTime;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.group = NotificationChannelName(channelId);
    // Counted before the new entry is added, so a channel's first reminder gets 0. Stepping by the
    // channel count keeps ids apart: even for SpinFree (0, 2), odd for DailyReward (1, 3).
    const auto earlier = std::count_if(_listNotifications.begin(), _listNotifications.end(),
                                       [&](const Engine::Notification& o) { return o.group == n.group; });
    n.id = static_cast<int>(channelId) + kNotificationChannelCount * static_cast<int>(earlier);
    if (badgeNumber) n.badgeNumber = badgeNumber;
    _listNotifications.push_back(n);
    const int key = _manager->Schedule(n);
    // The flag is set only for a positive key; the reminder stays in _listNotifications either
    // way.
    if (key > 0) _manager->SetReschedule(key, reschedule);
}

void MobileNotificationManager::RegisterNotification() {
    if (!_manager) return;
    // Quitting before the object started (or a service reset) must not lose the reminders.
    if (!_manager->IsInitialised()) InitChannels();
    // SendNotification counts over this list. Left uncleared, the next registration would start
    // its daily ids at 1 + 2 * 2 = 5 and no longer replace the pending 1 and 3.
    _listNotifications.clear();
    const Engine::Clock::TimePoint now = Engine::Clock::Now();
    for (int hour : kDailyHours)
        SendNotification(kDailyTitle, kDailyBody, NextLocalHour(now, hour), NotificationChannel::DailyReward,
                         std::nullopt, true, kSmallIcon, kLargeIcon);
    SendNotification(kSpinTitle, kSpinBody, FreeSpinTime(now, Config::lastSpinFree()), NotificationChannel::SpinFree,
                     std::nullopt, true, kSmallIcon, kLargeIcon);
}

Engine::Clock::TimePoint MobileNotificationManager::NextLocalHour(Engine::Clock::TimePoint now, int hour) {
    std::tm local = Engine::Clock::ToLocal(now);
    const int sinceMidnight = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Moving the calendar day, not adding 86400 seconds, keeps the hour right across a clock
    // change. For hour 9 the limit is 32400: 09:00:00 stays today, 09:00:01 moves on.
    if (sinceMidnight > hour * 3600) local.tm_mday += 1;  // mktime carries it into the month
    local.tm_hour = hour;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // the wall-clock hour, whether that day is in summer time or not
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

Engine::Clock::TimePoint MobileNotificationManager::FreeSpinTime(Engine::Clock::TimePoint now, int lastSpinFree) {
    // Seconds left, widened to 64 bits before the subtraction so it cannot overflow an int. A spin
    // 3 hours ago gives -10800 + 28800 = 18000, five hours from now.
    int64_t r = static_cast<int64_t>(lastSpinFree) - Config::Epoch2021Seconds(now) + Config::kFreeSpinInterval;
    // Exactly 0 counts as due too, so the result is always later than `now`.
    if (r <= 0) r = kSpinDueDelay;
    return now + std::chrono::seconds(r);
}

STICKDUO_COMPONENT(MobileNotificationManager) {}

}  // namespace Core::Scripts::Mobile_Notification
