/*
 * Keeps a rewarded video loading and matches each video's events with the callbacks of the request
 * that showed it. Start listens for the service's initialised event and then starts the service;
 * that event adds the handlers for the rewarded unit and asks for the first load. A show request
 * is queued in mOpen, where OnDisplayed marks it, OnReceivedReward pays it and OnHidden or
 * OnDisplayFailed takes it out and asks for the next load. A failed load schedules its own retry
 * as a coroutine. After Start, calls reach the service through Ads(), which gives null once that
 * service is no longer the installed one.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/AdService.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/Services.h"

using Engine::Log;

Engine::WorldHook<void(const std::string&)> AdsManager::showToast;

namespace {

void ShowToast(const std::string& text) {
    // One log line: the banner breaks its text where the screen needs it, the log does not.
    std::string line = text;
    // Works on the copy, so the hook below still receives the text with its line breaks.
    std::replace(line.begin(), line.end(), '\n', ' ');
    Log::Debug("Toast: " + line);
    if (AdsManager::showToast) AdsManager::showToast(text);
}

}  // namespace

// The cap is on the exponent: 3 failures give 2^3 = 8 seconds, 6 give 64, and 9 still give 2^6 =
// 64.
double AdsManager::RetryDelay(int failedAttempts) { return std::pow(2.0, std::min(6, failedAttempts)); }

void AdsManager::Awake() { Singleton::Claim(this); }

// For a duplicate that left Start early, mAds is null and the list is empty, so nothing is
// removed.
void AdsManager::OnDestroy() {
    Unsubscribe();
}

void AdsManager::Unsubscribe() {
    // Only while the service is still the installed one (it may be gone at shut-down).
    if (Ads())
        for (auto& remove : mUnsubscribe) remove();
    // Emptied even when the removals were skipped, because the entries hold a raw pointer to a
    // service that may be gone. With mAds null as well, a later load or show call finds no service
    // and does nothing harmful to it.
    mUnsubscribe.clear();
    mAds = nullptr;
}

void AdsManager::Start() {
    if (!IsTheInstance()) return;  // a duplicate on its way out
    mAds = Engine::Services::Ads();
    if (!mAds) {
        Log::Warning("AdsManager: no ad service is installed; no videos in this run");
        return;
    }
    const Engine::ServiceSettings* settings = Engine::Services::Settings();
    mAdUnitId = settings ? settings->adUnitId : std::string();
    // Handlers hold a Ref and test it first, so an event that comes after this component is
    // destroyed is ignored.
    Engine::Ref<AdsManager> self(this);
    Engine::AdService* ads = mAds;
    // Added before Initialise(), so a service that reports from inside that call is still heard.
    int id = ads->initialised.Add([self] {
        if (self) self->OnInitialised();
    });
    mUnsubscribe.push_back([ads, id] { ads->initialised.Remove(id); });
    ads->SetSdkKey(settings ? settings->adSdkKey : std::string());
    ads->Initialise();
}

void AdsManager::OnInitialised() {
    Log::Debug("Ad service initialised");
    if (!Ads()) return;
    // A repeated initialised event asks for another load but must not add the handlers again: each
    // failed load would then count twice and schedule two retries.
    if (!mUnitHandlers) {
        mUnitHandlers = true;
        Engine::Ref<AdsManager> self(this);
        Engine::AdService* ads = mAds;
        // Each handler sees only this game's rewarded unit.
        auto mine = [self](const std::string& unit) { return self && unit == self->mAdUnitId; };
        int loaded = ads->rewardedLoaded.Add([self, mine](const std::string& u, const Engine::AdInfo&) {
            if (mine(u)) self->OnLoaded();
        });
        int loadFailed = ads->rewardedLoadFailed.Add([self, mine](const std::string& u, const Engine::AdError& e) {
            if (mine(u)) self->OnLoadFailed(e);
        });
        int displayFailed = ads->rewardedDisplayFailed.Add(
            [self, mine](const std::string& u, const Engine::AdError& e, const Engine::AdInfo&) {
                if (mine(u)) self->OnDisplayFailed(e);
            });
        int displayed = ads->rewardedDisplayed.Add([self, mine](const std::string& u, const Engine::AdInfo&) {
            if (mine(u)) self->OnDisplayed();
        });
        int clicked = ads->rewardedClicked.Add([self, mine](const std::string& u, const Engine::AdInfo&) {
            if (mine(u)) self->OnClicked();
        });
        int hidden = ads->rewardedHidden.Add([self, mine](const std::string& u, const Engine::AdInfo&) {
            if (mine(u)) self->OnHidden();
        });
        int reward = ads->rewardedReceivedReward.Add(
            [self, mine](const std::string& u, const Engine::AdReward&, const Engine::AdInfo&) {
                if (mine(u)) self->OnReceivedReward();
            });
        int revenue = ads->rewardedRevenuePaid.Add([self, mine](const std::string& u, const Engine::AdInfo&) {
            if (mine(u)) self->OnRevenuePaid();
        });
        // Captures the service pointer and the ids by value, since these locals are gone by the
        // time Unsubscribe runs the entry. A handler added above needs its removal here too.
        mUnsubscribe.push_back([=] {
            ads->rewardedLoaded.Remove(loaded);
            ads->rewardedLoadFailed.Remove(loadFailed);
            ads->rewardedDisplayFailed.Remove(displayFailed);
            ads->rewardedDisplayed.Remove(displayed);
            ads->rewardedClicked.Remove(clicked);
            ads->rewardedHidden.Remove(hidden);
            ads->rewardedReceivedReward.Remove(reward);
            ads->rewardedRevenuePaid.Remove(revenue);
        });
    }
    LoadRewardedAd();
}

// Only compares the two pointers, so a replaced or removed service is never dereferenced.
Engine::AdService* AdsManager::Ads() const {
    // The service subscribed to, while it is still the installed one.
    return mAds && Engine::Services::Ads() == mAds ? mAds : nullptr;
}

bool AdsManager::IsRewardAd_Loaded() const {
    Engine::AdService* ads = Ads();
    return ads && ads->IsInitialised() && ads->IsRewardedAdReady(mAdUnitId);
}

void AdsManager::LoadRewardedAd() {
    if (Engine::AdService* ads = Ads()) ads->LoadRewardedAd(mAdUnitId);
}

// The service is looked up again after the wait, inside LoadRewardedAd, so a retry that outlives
// the service ends quietly.
Engine::Routine AdsManager::RetryLoad(double delaySeconds) {
    co_await Engine::WaitForSeconds(static_cast<float>(delaySeconds));
    LoadRewardedAd();
}

// Both callbacks are stored first because ShowRewardedAd reads them from the members. An empty
// closed callback also replaces the previous one, so an earlier caller's callback cannot run for
// this request.
void AdsManager::ShowRewardAd_CallBack(RewardFor rewardFor, RewardCallback rewardAd_CallBack,
                                       ClosedCallback closedAd_CallBack) {
    ClosedAd_CallBack = std::move(closedAd_CallBack);
    if (!rewardAd_CallBack) {
        Log::Error("AdsManager: a rewarded video was asked for without a reward callback; it gets a no-op one");
        rewardAd_CallBack = [](ADS_CALLBACK_STATE) {};
    }
    RewardAd_CallBack = std::move(rewardAd_CallBack);
    ShowRewardedAd(rewardFor);
}

void AdsManager::ShowRewardedAd(RewardFor rewardFor) {
    const char* placement = FirebaseManager::RewardForName(rewardFor);
    Config::LogByAppsflyer("af_rewarded_ad_eligible", "RewardFor", placement);
    if (IsRewardAd_Loaded()) {
        Config::LogByAppsflyer("af_rewarded_api_called");
        Log::Debug("Showing");
        // Queued before the service is called, so an event raised from inside that call finds its
        // request. The entry has its own copies of the callbacks, which a later request cannot
        // replace.
        mOpen.push_back(Request{RewardAd_CallBack, ClosedAd_CallBack});
        Ads()->ShowRewardedAd(mAdUnitId, placement);
        if (FirebaseManager* firebase = FirebaseManager::Instance())
            firebase->LogShowReward(Config::currentSceneIndex(), rewardFor);
        return;
    }
    // Copies: a callback may register the next request.
    ClosedCallback closed = ClosedAd_CallBack;
    if (closed) closed();
    Log::Debug("Ad not ready");
    ShowToast(kAdsUnavailable);
    // No load here: a scheduled retry, if any, carries on.
}

// Gives the caller ownership of the request, so its callbacks can run while mOpen changes. The
// iterator must come from mOpen and is invalid afterwards.
std::optional<AdsManager::Request> AdsManager::Take(std::deque<Request>::iterator request) {
    if (request == mOpen.end()) return std::nullopt;
    Request taken = std::move(*request);
    mOpen.erase(request);
    return taken;
}

void AdsManager::OnLoaded() {
    Log::Debug("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdsManager::OnLoadFailed(const Engine::AdError& error) {
    // A copy, because the callback may make a new request, which replaces the member while it is
    // still running.
    RewardCallback reward = RewardAd_CallBack;
    if (reward) reward(ADS_CALLBACK_STATE::FAIL);
    // Counted before the delay is worked out, so the first failure after a success waits
    // RetryDelay(1) = 2 seconds.
    ++rewardedRetryAttempt;
    const double delay = RetryDelay(rewardedRetryAttempt);
    Log::Debug(std::string("Rewarded ad failed to load with error code: ") + Engine::AdErrorCodeName(error.code));
    StartCoroutine(RetryLoad(delay));
}

void AdsManager::OnDisplayed() {
    Config::LogByAppsflyer("af_rewarded_ad_displayed");
    Log::Debug("Rewarded ad displayed");
    // The event carries no request id, so order decides: with A already displayed and B waiting, B
    // is marked.
    auto it = std::find_if(mOpen.begin(), mOpen.end(), [](const Request& r) { return !r.displayed; });
    if (it != mOpen.end()) it->displayed = true;
}

void AdsManager::OnDisplayFailed(const Engine::AdError& error) {
    // The request that failed: the newest not on screen when another video covers the
    // screen, else the oldest not yet displayed.
    auto failed = mOpen.end();
    // With A displayed and B, then C, waiting, AlreadyShowing picks C, while another error picks
    // B.
    if (error.code == Engine::AdErrorCode::AlreadyShowing) {
        for (auto it = mOpen.begin(); it != mOpen.end(); ++it)
            if (!it->displayed) failed = it;
    } else {
        failed = std::find_if(mOpen.begin(), mOpen.end(), [](const Request& r) { return !r.displayed; });
    }
    // Out of the list before any callback runs: a callback may make the next request.
    std::optional<Request> request = Take(failed);
    // With no matching request, the latest registered reward callback hears of the failure, but no
    // closed callback runs.
    RewardCallback reward = request ? request->reward : RewardAd_CallBack;
    if (reward) reward(ADS_CALLBACK_STATE::FAIL);
    Log::Debug(std::string("Rewarded ad failed to display with error code: ") + Engine::AdErrorCodeName(error.code));
    // A paused level waits for the closed callback, and the service need not report a
    // failed video hidden: the request ends here.
    if (request && request->closed) request->closed();
    LoadRewardedAd();
}

void AdsManager::OnClicked() { Log::Debug("Rewarded ad clicked"); }

void AdsManager::OnReceivedReward() {
    auto it = std::find_if(mOpen.begin(), mOpen.end(), [](const Request& r) { return r.displayed; });
    if (it != mOpen.end() && !it->rewarded) {
        // Set before the callback runs, so a second report for the same video pays nothing, even
        // if it arrives during the callback.
        it->rewarded = true;
        RewardCallback reward = it->reward;
        if (reward) reward(ADS_CALLBACK_STATE::SUCCESS);
    } else {
        Log::Warning("AdsManager: a reward arrived for no video on screen, or twice for one; nothing is paid");
    }
    Log::Debug("Rewarded ad received reward");
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogRewarded();
}

// The closed callback runs whether or not a reward came: a video left early ends its request
// without SUCCESS or FAIL. The request leaves mOpen first, so the callback may already ask for the
// next video.
void AdsManager::OnHidden() {
    std::optional<Request> request =
        Take(std::find_if(mOpen.begin(), mOpen.end(), [](const Request& r) { return r.displayed; }));
    if (request && request->closed) request->closed();
    Log::Debug("Rewarded ad dismissed");
    LoadRewardedAd();
}

void AdsManager::OnRevenuePaid() { Log::Debug("Rewarded ad revenue paid"); }

STICKDUO_COMPONENT(AdsManager) {}
