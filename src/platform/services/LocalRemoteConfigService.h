#pragma once
// Remote configuration without a server: a fetch reads a JSON file (remote-config.json
// in the data directory, or the file given with --remote-config), one object of keys
// and values:
//   { "COIN_ITEM": 80, "SHOW_SPIN_LEVEL": 20, "WELCOME": "hello" }
// after a latency, like a download. A missing or malformed file makes the fetch fail
// (Failure/Error), as an unreachable server would. A throttled fetch makes every fetch
// in the next `throttleSeconds` throttled too.
//
// What the next fetches do can be set (tests, the automation script):
//   Success    reads the file (the default);
//   Throttled  refused: Failure/Throttled, throttled until now + throttleSeconds;
//   Failure    Failure/Error;
//   Pending    the fetch ends while the service still reports the latest fetch as
//              pending: no values arrive.
#include <deque>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServiceQueue.h"

namespace Engine {

class LocalRemoteConfigService : public RemoteConfigService {
public:
    enum class FetchOutcome { Success, Throttled, Failure, Pending };

    LocalRemoteConfigService(ServiceQueue& queue, std::filesystem::path file, double fetchLatency = 0.5,
                             double throttleSeconds = 3600.0);

    void SetDefaults(std::map<std::string, RemoteConfigValue> defaults, Done done) override;
    void Fetch(Done done) override;
    void Activate(Activated done) override;
    void FetchAndActivate(Activated done) override;
    RemoteConfigInfo Info() const override { return mInfo; }
    std::map<std::string, RemoteConfigValue> AllValues() const override;
    RemoteConfigValue GetValue(const std::string& key) const override;

    void QueueFetchOutcome(FetchOutcome outcome) { mOutcomes.push_back(outcome); }
    void ClearQueuedOutcomes() { mOutcomes.clear(); }
    const std::filesystem::path& file() const { return mFile; }
    void file(std::filesystem::path f) { mFile = std::move(f); }
    int fetchRequests() const { return mFetchRequests; }

private:
    // Starts one fetch; `done` gets the task when it ends.
    void StartFetch(Done done);
    ServiceTask EndFetch(FetchOutcome outcome);
    bool ReadFile(std::map<std::string, RemoteConfigValue>& out, std::string& why) const;

    ServiceQueue& mQueue;
    std::filesystem::path mFile;
    double mFetchLatency;
    double mThrottleSeconds;
    std::deque<FetchOutcome> mOutcomes;
    std::map<std::string, RemoteConfigValue> mDefaults;
    std::map<std::string, RemoteConfigValue> mActive;
    std::optional<std::map<std::string, RemoteConfigValue>> mFetched;  // not yet activated
    RemoteConfigInfo mInfo;
    int mFetchRequests = 0;
};

}  // namespace Engine
