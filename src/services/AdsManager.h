#pragma once
// The game's only door to the ad service: starts it, keeps one rewarded video loading in
// the background with a back-off, and offers every screen one call that shows a
// rewarded video and reports the outcome through callbacks.
//
// One instance for the whole run, kept across scene loads (placed in "Splash"; asking
// for the instance when there is none creates one).
//
// The contract every caller relies on, for each ShowRewardAd_CallBack request:
// - The closed callback (when given) runs exactly once: when the video is hidden,
//   when it fails to display, or at once when no video is ready.
// - The reward callback receives SUCCESS at most once, exactly when the service reports
//   the reward earned (then the caller pays), and FAIL only from failures: the video
//   failing to display, or a background load failing while the callback is still the
//   latest registered (possibly long after its own video). Callers ignore FAIL.
// - No video ready: no reward callback at all, the toast "Video Ads are unavailable\nat
//   the moment", and the closed callback.
// - SUCCESS and the closed callback come in the order the service reports the reward
//   and the hide; callers work with either order.
// The events of a video go to the request that showed it, even if another request is
// made meanwhile (the game never does: a video covers the screen).
//
// Loads: a failed load is retried after 2, 4, 8, 16, 32, then 64 seconds for every
// further failure, counted in game time (so not while the time scale is 0); a success
// starts the count again. Nothing cancels a scheduled retry.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/WorldHook.h"
#include "services/FirebaseManager.h"

namespace Engine {
class AdService;
struct AdError;
struct AdInfo;
struct AdReward;
}  // namespace Engine

class AdsManager : public Engine::Component {
public:
    enum class ADS_CALLBACK_STATE { SUCCESS = 0, FAIL = 1 };
    using RewardFor = FirebaseManager::RewardFor;
    using RewardCallback = std::function<void(ADS_CALLBACK_STATE)>;
    using ClosedCallback = std::function<void()>;

    // The text of the toast shown when no video is ready.
    static constexpr const char* kAdsUnavailable = "Video Ads are unavailable\nat the moment";

    // Instance(): the single instance, created (with its own persistent object) when there
    // is none; it starts at the next commit point, like any new object. Lifetime: a
    // PersistentSingleton (Singleton.h).
    using Singleton = Engine::PersistentSingleton<AdsManager>;
    static AdsManager* Instance() { return Singleton::Instance(); }
    static constexpr const char* kInstanceObjectName = "AdsManager";

    // Shows a toast; the registrations in Toast.cpp point it at Toast::Instance() (the
    // default, process-wide wiring); a test captures it with showToast.Override. The text
    // is also logged, on one line (its line breaks become spaces).
    static Engine::WorldHook<void(const std::string&)> showToast;

    // Seconds before the next load after `failedAttempts` failed loads in a row (>= 1):
    // 2 ^ min(6, failedAttempts).
    static double RetryDelay(int failedAttempts);

    // Consecutive failed loads since the last successful one.
    int rewardedRetryAttempt = 0;
    // The callbacks of the latest request (a no-op reward callback and an empty closed
    // callback before any); replaced by each request, never cleared.
    RewardCallback RewardAd_CallBack = [](ADS_CALLBACK_STATE) {};
    ClosedCallback ClosedAd_CallBack;

    // A video is loaded and ready to show.
    bool IsRewardAd_Loaded() const;
    // The one call every reward uses: registers the callbacks (the reward callback must
    // be set; the closed callback may be empty) and shows a video for `rewardFor`.
    void ShowRewardAd_CallBack(RewardFor rewardFor, RewardCallback rewardAd_CallBack, ClosedCallback closedAd_CallBack);
    // Shows a video with the callbacks already registered.
    void ShowRewardedAd(RewardFor rewardFor);
    // Asks the service to load a video for the rewarded unit.
    void LoadRewardedAd();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool IsTheInstance() const { return Singleton::IsTheInstance(this); }
    // A request whose video was asked to show, until it is hidden or fails to display.
    struct Request {
        RewardCallback reward;
        ClosedCallback closed;
        bool displayed = false;
        bool rewarded = false;
    };

    void OnInitialised();
    void OnLoaded();
    void OnLoadFailed(const Engine::AdError& error);
    void OnDisplayed();
    void OnDisplayFailed(const Engine::AdError& error);
    void OnClicked();
    void OnReceivedReward();
    void OnHidden();
    void OnRevenuePaid();
    // Removes a request from the open list (nothing for end()).
    std::optional<Request> Take(std::deque<Request>::iterator request);
    Engine::Routine RetryLoad(double delaySeconds);
    Engine::AdService* Ads() const;
    void Unsubscribe();

    Engine::AdService* mAds = nullptr;           // what the handlers are subscribed to
    std::vector<std::function<void()>> mUnsubscribe;
    bool mUnitHandlers = false;
    std::string mAdUnitId;
    std::deque<Request> mOpen;  // oldest first; the one on screen is the oldest displayed
};
