/*
 * Turns each event into one JSON record and appends it to a file within the call, numbering it
 * from a counter it shares by reference.
 */
#include "platform/services/LocalAttributionService.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/services/ServiceFiles.h"

namespace Engine {

LocalAttributionService::LocalAttributionService(std::filesystem::path file, uint64_t& sequence)
    : mFile(std::move(file)), mSequence(sequence) {}

void LocalAttributionService::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
    nlohmann::json params = nlohmann::json::object();
    // Values stay strings, so a level of "7" is written as text and not as a number.
    for (const auto& [name, value] : values) params[name] = value;
    nlohmann::json record = {{"event", eventName}, {"params", params}, {"time", ServiceFiles::UtcText(Clock::Now())},
                             {"seq", ++mSequence}};
    ServiceFiles::AppendLine(mFile, record);
    ++mEvents;
}

}  // namespace Engine
