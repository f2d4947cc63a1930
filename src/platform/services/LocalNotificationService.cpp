/*
 * Keeps pending and shown notifications in two lists and mirrors the whole state to one JSON
 * document. Initialise must come before Schedule, which otherwise refuses. Advance moves due
 * entries from the first list to the second, and the calls that change state end in Save, mostly
 * by way of Record, which also adds a history line.
 */
#include "platform/services/LocalNotificationService.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/services/ServiceFiles.h"

namespace Engine {
namespace {

nlohmann::json ToJson(const LocalNotificationService::Entry& e) {
    const Notification& n = e.notification;
    // Both arms of the badge expression are wrapped in json because the conditional operator needs
    // one common type; a missing badge becomes null.
    return {{"key", e.key},
            {"id", n.id},
            {"title", n.title},
            {"body", n.body},
            {"group", n.group},
            {"badgeNumber", n.badgeNumber ? nlohmann::json(*n.badgeNumber) : nlohmann::json(nullptr)},
            {"deliveryTime", ServiceFiles::UtcText(n.deliveryTime)},
            {"deliveryLocal", ServiceFiles::LocalText(n.deliveryTime)},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"reschedule", e.reschedule}};
}

}  // namespace

LocalNotificationService::LocalNotificationService(std::filesystem::path file) : mFile(std::move(file)) {}

// Callers change the lists first and call this last, since the Save here writes the state as it
// stands at that moment.
void LocalNotificationService::Record(const std::string& action, std::optional<int> id) {
    nlohmann::json r = {{"action", action}, {"time", ServiceFiles::UtcText(Clock::Now())}};
    if (id) r["id"] = *id;
    mHistory.push_back(std::move(r));
    Save();
}

void LocalNotificationService::Save() const {
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : mChannels) channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    nlohmann::json scheduled = nlohmann::json::array();
    for (const auto& e : mScheduled) scheduled.push_back(ToJson(e));
    nlohmann::json shown = nlohmann::json::array();
    for (const auto& e : mShown) shown.push_back(ToJson(e));
    ServiceFiles::WriteDocument(mFile, {{"initialised", mInitialised},
                                        {"channels", channels},
                                        {"scheduled", scheduled},
                                        {"shown", shown},
                                        {"history", mHistory}});
}

void LocalNotificationService::Initialise(const std::vector<NotificationChannel>& channels) {
    // Channels are merged by id: a known id is overwritten in place, a new one is appended, and
    // channels absent from the list are kept.
    for (const auto& c : channels) {
        auto same = std::find_if(mChannels.begin(), mChannels.end(), [&](const auto& o) { return o.id == c.id; });
        if (same != mChannels.end()) {
            *same = c;
        } else {
            mChannels.push_back(c);
        }
    }
    mInitialised = true;
    Record("initialise");
}

int LocalNotificationService::Schedule(const Notification& notification) {
    if (!mInitialised) {
        Log::Warning("notifications: scheduled before the service was initialised; refused");
        Record("refused", notification.id);
        // Keys start at 1, so 0 can only mean a refusal.
        return 0;
    }
    // Every accepted call uses up a new key, even when it replaces an entry. If id 5 was scheduled
    // under key 1 and is scheduled again, it gets key 2, and key 1 no longer matches anything in
    // SetReschedule.
    Entry entry{mNextKey++, notification, false};
    auto same = std::find_if(mScheduled.begin(), mScheduled.end(),
                             [&](const Entry& e) { return e.notification.id == notification.id; });
    // Only pending entries are compared, so one already shown with the same id stays. The
    // replacement keeps the old place in the list but starts with reschedule off.
    if (same != mScheduled.end()) {
        *same = entry;
        Record("replace", notification.id);
    } else {
        mScheduled.push_back(entry);
        Record("schedule", notification.id);
    }
    return entry.key;
}

// An unknown key, or one whose entry has already been shown or cancelled, changes nothing and
// writes nothing.
void LocalNotificationService::SetReschedule(int key, bool reschedule) {
    for (Entry& e : mScheduled) {
        if (e.key == key) {
            e.reschedule = reschedule;
            Save();
            return;
        }
    }
}

void LocalNotificationService::CancelAllScheduled() {
    mScheduled.clear();
    Record("cancelAll");
}

void LocalNotificationService::DismissAllShown() {
    mShown.clear();
    Record("dismissAll");
}

void LocalNotificationService::Advance() {
    if (mScheduled.empty()) return;
    const Clock::TimePoint now = Clock::Now();
    bool moved = false;
    for (auto it = mScheduled.begin(); it != mScheduled.end();) {
        if (it->notification.deliveryTime <= now) {
            // The copy must be made before the erase, which invalidates this iterator and returns
            // the next one to look at.
            mShown.push_back(*it);
            it = mScheduled.erase(it);
            moved = true;
        } else {
            ++it;
        }
    }
    // Saving only after a move keeps the per-frame call from rewriting the file each time.
    // Deliveries add no history line.
    if (moved) Save();
}

}  // namespace Engine
