#pragma once
// The remote configuration service: in-app defaults, fetching the configuration,
// activating what was fetched, the record of the last fetch, and the values (the
// activated ones over the defaults). Completions arrive through the ServiceQueue.
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/services/RemoteConfigValue.h"
#include "platform/services/ServiceTask.h"

namespace Engine {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled, Invalid };
const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

// The record of the latest fetch.
struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  // Pending until a fetch ends
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    Clock::TimePoint fetchTime{};         // when the last successful fetch ended
    Clock::TimePoint throttledEndTime{};  // fetches before this are refused (Throttled)
};

class RemoteConfigService {
public:
    using Done = std::function<void(const ServiceTask&)>;
    // `activated`: fetched values that had not been active became active.
    using Activated = std::function<void(const ServiceTask&, bool activated)>;

    virtual ~RemoteConfigService() = default;

    virtual void SetDefaults(std::map<std::string, RemoteConfigValue> defaults, Done done) = 0;
    // Fetches the configuration; it becomes readable only after Activate. A failed fetch
    // ends Faulted; the record (Info) tells why.
    virtual void Fetch(Done done) = 0;
    virtual void Activate(Activated done) = 0;
    virtual void FetchAndActivate(Activated done) = 0;

    virtual RemoteConfigInfo Info() const = 0;
    // Every key with a value: the defaults, overridden by the activated configuration.
    virtual std::map<std::string, RemoteConfigValue> AllValues() const = 0;
    // A key without a value reads as an empty Static value.
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace Engine
