#pragma once
// Settings of the services: the ad SDK key and rewarded ad unit id (secrets of the
// build: from the environment, STICKDUO_AD_SDK_KEY and STICKDUO_AD_UNIT_ID, else from
// settings.json in the data directory; never written in code and never logged), where
// the remote configuration comes from, and how the local services behave (latencies in
// real seconds, failure rates from 0 to 1).
//
// Neither secret is needed to play the local videos: without a key the local ad service
// starts anyway, and without a unit id the rewarded unit is kLocalAdUnitId, the local
// service's own (a real provider would refuse both). A key that is given is checked.
//
// settings.json is one object with any of the keys below (camel case, as the fields);
// an unknown key, a value of the wrong type or out of range is a warning naming the key,
// and the default stays.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/AnalyticsService.h"

namespace Engine {

class ServiceSettings {
public:
    // Looks a variable up in the environment; nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    static Environment SystemEnvironment();

    static constexpr const char* kSdkKeyVariable = "STICKDUO_AD_SDK_KEY";
    static constexpr const char* kAdUnitVariable = "STICKDUO_AD_UNIT_ID";
    // The rewarded unit when none is given: a well-formed id that only the local ad
    // service serves. Not a secret.
    static constexpr const char* kLocalAdUnitId = "10ca1ad000000000";

    // Reads dataDir/settings.json (a missing file is fine) and the environment, which
    // wins for the key and the unit id. `remoteConfigFile` (the game's --remote-config)
    // replaces dataDir/remote-config.json when not empty.
    static ServiceSettings Load(const std::filesystem::path& dataDir, const std::string& remoteConfigFile = {},
                                const Environment& environment = SystemEnvironment());

    // "ad SDK key: set" or "missing", "ad unit id: set" or "local" (kLocalAdUnitId, none
    // was given): never the values.
    void LogSummary() const;

    std::filesystem::path dataDir;            // where the services' record files go
    std::filesystem::path remoteConfigFile;   // what a fetch of the remote configuration reads

    std::string adSdkKey;                     // adSdkKey
    std::string adUnitId = kLocalAdUnitId;    // adUnitId: the rewarded unit
    double adInitLatency = 0.3;               // adInitLatency: seconds until the ad service reports itself ready
    double adLoadLatency = 1.0;               // adLoadLatency: seconds a video takes to load (or fail)
    double adLoadFailureRate = 0.1;           // adLoadFailureRate: share of loads that find no video
    double adDisplayFailureRate = 0.0;        // adDisplayFailureRate: share of shows that fail to display
    double adVideoSeconds = 5.0;              // adVideoSeconds: the video's countdown
    double adCloseDelay = 1.0;                // adCloseDelay: seconds before the close button shows
    double adEndCardSeconds = 0.5;            // adEndCardSeconds: an automatic viewer closes this long after the end
    double remoteFetchLatency = 0.5;          // remoteFetchLatency
    double remoteThrottleSeconds = 3600.0;    // remoteThrottleSeconds: how long a throttled service refuses fetches
    double dependencyCheckLatency = 0.1;      // dependencyCheckLatency
    DependencyStatus dependencyStatus = DependencyStatus::Available;  // dependencyStatus: its name
    double pushLatency = 0.2;                 // pushLatency: permission requests and tokens
    double reviewLatency = 0.5;               // reviewLatency: each step of the review flow
};

}  // namespace Engine
