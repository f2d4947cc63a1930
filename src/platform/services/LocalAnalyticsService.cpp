/*
 * Turns accepted events into JSON records appended to a file, and answers dependency checks
 * through the service queue. LogEvent writes within the call itself; only the dependency answer
 * waits for the queue. The sequence counter is a reference to a number kept elsewhere, so that
 * number must outlive the service.
 */
#include "platform/services/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/services/ServiceFiles.h"

namespace Engine {
namespace {

constexpr size_t kMaxEventName = 40;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(ServiceQueue& queue, std::filesystem::path file, uint64_t& sequence,
                                             DependencyStatus status, double checkLatency)
    : mQueue(queue), mFile(std::move(file)), mSequence(sequence), mStatus(status), mCheckLatency(checkLatency) {}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    DependencyStatus status = mStatus;  // as the device was when asked
    mQueue.Post([done = std::move(done), status] { done(status); }, mCheckLatency);
}

// The empty test comes first because name[0] is read right after it. "level_7" passes, while
// "7level" and "_level" fail on their first character.
bool LocalAnalyticsService::IsValidEventName(const std::string& name) {
    if (name.empty() || name.size() > kMaxEventName || !IsLetter(name[0])) return false;
    for (char c : name)
        if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!mCollection) return;
    if (!IsValidEventName(name)) {
        Log::Warning("analytics: event name \"" + name + "\" is not valid (a letter, then letters, digits or '_', at most 40); dropped");
        return;
    }
    nlohmann::json params = nlohmann::json::object();
    // The visitor stores each alternative with its own type. A parameter name given twice keeps
    // the later value.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    // The number is taken only after both early returns, so a dropped event leaves no gap: with
    // the counter at 6, this record gets 7.
    nlohmann::json record = {{"event", name}, {"params", params}, {"time", ServiceFiles::UtcText(Clock::Now())},
                             {"seq", ++mSequence}};
    ServiceFiles::AppendLine(mFile, record);
    ++mEvents;
}

}  // namespace Engine
