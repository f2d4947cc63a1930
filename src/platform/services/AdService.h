#pragma once
// The ad mediation service, for rewarded videos. Every event is raised from the
// ServiceQueue, on the main thread; the first argument of each rewarded-unit event is
// the ad unit id it concerns.
//
// A rewarded unit cycles: LoadRewardedAd -> rewardedLoaded (or rewardedLoadFailed) ->
// ShowRewardedAd -> rewardedDisplayed -> (rewardedReceivedReward when watched far
// enough) -> rewardedHidden; a show that cannot happen raises rewardedDisplayFailed.
// A shown video is used up: the unit needs a new load.
#include <string>

#include "platform/services/ServiceEvent.h"

namespace Engine {

enum class AdErrorCode {
    Unspecified,
    NoFill,          // no video to offer right now
    NetworkError,
    NetworkTimeout,
    NotInitialised,  // the service was not ready (a refused SDK key, or too early)
    InvalidAdUnit,   // not a rewarded unit id
    AdNotReady,      // shown without a loaded video
    AlreadyShowing,  // shown while another video covers the screen
    DisplayFailed,   // the player could not play the video
};
const char* AdErrorCodeName(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

struct AdInfo {
    std::string adUnitId;
    std::string network;    // the ad network that served the video
    std::string placement;  // as given to ShowRewardedAd
    double revenue = 0.0;   // US dollars, set on rewardedRevenuePaid
};

struct AdReward {
    std::string label;
    int amount = 0;
};

class AdService {
public:
    virtual ~AdService() = default;

    // The SDK key is given before Initialise (empty: none). It is a secret: implementations never log it.
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the service; `initialised` follows when it is ready. A service that cannot
    // start (a malformed key, or no key where one is needed) logs it and never raises it;
    // a missing key is one warning line, a malformed one an error.
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    // A loaded video is waiting for this unit.
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}) = 0;

    ServiceEvent<> initialised;
    ServiceEvent<const std::string&, const AdInfo&> rewardedLoaded;
    ServiceEvent<const std::string&, const AdError&> rewardedLoadFailed;
    ServiceEvent<const std::string&, const AdError&, const AdInfo&> rewardedDisplayFailed;
    ServiceEvent<const std::string&, const AdInfo&> rewardedDisplayed;
    ServiceEvent<const std::string&, const AdInfo&> rewardedClicked;
    ServiceEvent<const std::string&, const AdInfo&> rewardedHidden;
    ServiceEvent<const std::string&, const AdReward&, const AdInfo&> rewardedReceivedReward;
    ServiceEvent<const std::string&, const AdInfo&> rewardedRevenuePaid;
};

}  // namespace Engine
