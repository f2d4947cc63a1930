#pragma once
// The device's local notifications: channels, notifications scheduled for a delivery
// time, and clearing them. A notification whose delivery time has come is shown (it
// sits in the device's notification list) until it is dismissed.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"

namespace Engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct Notification {
    int id = 0;  // a notification scheduled with the id of a pending one replaces it
    std::string title;
    std::string body;
    std::string group;
    std::optional<int> badgeNumber;
    Clock::TimePoint deliveryTime{};
    std::string smallIcon;
    std::string largeIcon;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void Initialise(const std::vector<NotificationChannel>& channels) = 0;
    virtual bool IsInitialised() const = 0;
    // Returns the key of the pending entry (> 0), or 0 when refused (not initialised).
    virtual int Schedule(const Notification& notification) = 0;
    // Whether the pending entry is scheduled again after the device restarts.
    virtual void SetReschedule(int key, bool reschedule) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void DismissAllShown() = 0;
};

}  // namespace Engine
