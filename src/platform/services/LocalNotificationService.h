#pragma once
// Local notifications without a device: what the game asked for is kept and written to
// notifications.json in the data directory on every change:
//   { "initialised": true,
//     "channels":  [ { "id": "SpinFree", "name": "Free Spin", "description": "..." } ],
//     "scheduled": [ <notification>, ... ],     pending, in scheduling order
//     "shown":     [ <notification>, ... ],     delivered and not dismissed
//     "history":   [ { "action": "schedule", "id": 0, "time": "<UTC>" }, ... ] }
// A notification: { "key", "id", "title", "body", "group", "badgeNumber" (or null),
// "deliveryTime" (UTC), "deliveryLocal" ("YYYY-MM-DD HH:MM:SS" local), "smallIcon",
// "largeIcon", "reschedule" }. Actions: "initialise", "schedule", "replace", "refused",
// "cancelAll", "dismissAll". Pending notifications are shown once the wall clock
// (Engine::Clock) passes their delivery time; Advance checks that every frame.
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/NotificationService.h"

namespace Engine {

class LocalNotificationService : public NotificationService {
public:
    explicit LocalNotificationService(std::filesystem::path file);

    void Initialise(const std::vector<NotificationChannel>& channels) override;
    bool IsInitialised() const override { return mInitialised; }
    int Schedule(const Notification& notification) override;
    void SetReschedule(int key, bool reschedule) override;
    void CancelAllScheduled() override;
    void DismissAllShown() override;

    // Moves the notifications that are due from scheduled to shown.
    void Advance();

    struct Entry {
        int key = 0;
        Notification notification;
        bool reschedule = false;
    };
    const std::vector<Entry>& scheduled() const { return mScheduled; }
    const std::vector<Entry>& shown() const { return mShown; }
    const std::vector<NotificationChannel>& channels() const { return mChannels; }
    const std::filesystem::path& file() const { return mFile; }

private:
    void Record(const std::string& action, std::optional<int> id = std::nullopt);
    void Save() const;

    std::filesystem::path mFile;
    bool mInitialised = false;
    std::vector<NotificationChannel> mChannels;
    std::vector<Entry> mScheduled;
    std::vector<Entry> mShown;
    nlohmann::json mHistory = nlohmann::json::array();
    int mNextKey = 1;
};

}  // namespace Engine
