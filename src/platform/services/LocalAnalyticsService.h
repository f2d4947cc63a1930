#pragma once
// Analytics without a network: every event is appended to a JSON-lines file
// (analytics.jsonl in the data directory), one record a line, parameters with their
// types (integers and numbers as JSON numbers, texts as strings):
//   {"event":"Ads_Reward","params":{"CurentLevel":3,"RewardFor":"Revive"},"time":"...","seq":7}
// The dependency check answers with a status that tests and the automation script set.
#include <cstdint>
#include <filesystem>

#include "platform/services/AnalyticsService.h"
#include "platform/services/ServiceQueue.h"

namespace Engine {

class LocalAnalyticsService : public AnalyticsService {
public:
    LocalAnalyticsService(ServiceQueue& queue, std::filesystem::path file, uint64_t& sequence,
                          DependencyStatus status = DependencyStatus::Available, double checkLatency = 0.1);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetCollectionEnabled(bool enabled) override { mCollection = enabled; }
    bool collectionEnabled() const override { return mCollection; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    // What later dependency checks report.
    void SetDependencyStatus(DependencyStatus status) { mStatus = status; }
    DependencyStatus dependencyStatus() const { return mStatus; }

    static bool IsValidEventName(const std::string& name);
    const std::filesystem::path& file() const { return mFile; }
    int eventCount() const { return mEvents; }

private:
    ServiceQueue& mQueue;
    std::filesystem::path mFile;
    uint64_t& mSequence;
    DependencyStatus mStatus;
    double mCheckLatency;
    bool mCollection = true;
    int mEvents = 0;
};

}  // namespace Engine
