/*
 * Stands in for an ad provider by simulating rewarded videos on the device. Initialising, loading
 * and showing change the state held here, and their outcomes are posted to the ServiceQueue, so a
 * caller never gets an event from inside its own call. A unit has to be loaded before it can be
 * shown, and one video at a time runs on the clock that Advance moves forward. Scripted outcomes,
 * while there are some, take precedence over the random failure rates.
 */
#include "platform/services/LocalAdService.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/services/ServiceSettings.h"

namespace Engine {
namespace {

// Initialise's error message spells this length out, so change both together.
constexpr size_t kSdkKeyLength = 86;
constexpr size_t kAdUnitIdLength = 16;
constexpr double kRevenuePerVideo = 0.012;  // US dollars, a plausible rewarded eCPM / 1000

}  // namespace

// hiddenAfterDisplayFailure is not taken from the settings and keeps its default.
LocalAdService::Options LocalAdService::OptionsFrom(const ServiceSettings& s) {
    Options o;
    o.initLatency = s.adInitLatency;
    o.loadLatency = s.adLoadLatency;
    o.loadFailureRate = s.adLoadFailureRate;
    o.displayFailureRate = s.adDisplayFailureRate;
    o.videoSeconds = s.adVideoSeconds;
    o.closeDelay = s.adCloseDelay;
    o.endCardSeconds = s.adEndCardSeconds;
    return o;
}

bool LocalAdService::IsWellFormedSdkKey(const std::string& key) {
    if (key.size() != kSdkKeyLength) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

bool LocalAdService::IsWellFormedAdUnitId(const std::string& id) {
    if (id.size() != kAdUnitIdLength) return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The posted callbacks capture a bare `this`, so the service must still exist when the queue runs
// them.
LocalAdService::LocalAdService(ServiceQueue& queue, RandomSource& random, Options options)
    : mQueue(queue), mRandom(random), mOptions(options) {}

void LocalAdService::Initialise() {
    if (mInitialised) {
        // Already started: the event is raised again, so a listener added late still hears it.
        mQueue.Post([this] { initialised.Invoke(); });
        return;
    }
    // The start under way will raise the event for this call too.
    if (mInitialising) return;
    // The local videos need no key: a missing one is only worth a warning (a real provider
    // would not start). A key that is given must be well formed, as a real provider's.
    if (mSdkKey.empty()) {
        Log::Warning("ad service: no SDK key is set; the local videos play without one, a real ad provider would not");
    } else if (!IsWellFormedSdkKey(mSdkKey)) {
        Log::Error("ad service: the SDK key is malformed (86 letters, digits, '-' or '_' expected); it stays uninitialised");
        // mInitialising is still false here, so a later call with a corrected key can start the
        // service.
        return;
    }
    mInitialising = true;
    mQueue.Post(
        [this] {
            mInitialising = false;
            mInitialised = true;
            initialised.Invoke();
        },
        mOptions.initLatency);
}

// Revenue stays 0 here; ShowRewardedAd sets it on the copy sent with rewardedRevenuePaid.
AdInfo LocalAdService::InfoFor(const std::string& adUnitId, const std::string& placement) const {
    AdInfo info;
    info.adUnitId = adUnitId;
    info.network = "local";
    info.placement = placement;
    return info;
}

// Rates of 0 or less and 1 or more are decided without drawing a random number, so they are exact
// and leave the random sequence untouched.
bool LocalAdService::Draw(double rate) {
    if (rate <= 0.0) return false;
    if (rate >= 1.0) return true;
    return mRandom.Value() < static_cast<float>(rate);
}

void LocalAdService::LoadRewardedAd(const std::string& adUnitId) {
    // Counts every request, including those refused or merged below.
    ++mLoadRequests;
    auto fail = [this, adUnitId](AdErrorCode code, std::string why, double delay) {
        mQueue.Post([this, adUnitId, code, why] { rewardedLoadFailed.Invoke(adUnitId, AdError{code, why}); }, delay);
    };
    if (!mInitialised) return fail(AdErrorCode::NotInitialised, "the ad service is not initialised", 0.0);
    if (!IsWellFormedAdUnitId(adUnitId)) return fail(AdErrorCode::InvalidAdUnit, "not a rewarded ad unit id", 0.0);
    Unit& unit = mUnits[adUnitId];
    if (unit.loading) return;  // the load in flight reports for both
    if (unit.ready) {
        mQueue.Post([this, adUnitId] { rewardedLoaded.Invoke(adUnitId, InfoFor(adUnitId)); });
        return;
    }
    LoadOutcome outcome = LoadOutcome::Loaded;
    // The outcome is fixed at request time. A scripted one is used up only by a load that really
    // starts, since the returns above come first.
    if (!mLoadOutcomes.empty()) {
        outcome = mLoadOutcomes.front();
        mLoadOutcomes.pop_front();
    } else if (Draw(mOptions.loadFailureRate)) {
        outcome = LoadOutcome::NoFill;
    }
    unit.loading = true;
    mQueue.Post(
        [this, adUnitId, outcome] {
            // Looked up again by id, because the local reference above is gone by the time this
            // runs. The flags change before the event is raised, so a handler can show the video
            // or ask for a new load at once.
            Unit& u = mUnits[adUnitId];
            u.loading = false;
            if (outcome == LoadOutcome::Loaded) {
                u.ready = true;
                rewardedLoaded.Invoke(adUnitId, InfoFor(adUnitId));
            } else if (outcome == LoadOutcome::NoFill) {
                rewardedLoadFailed.Invoke(adUnitId, AdError{AdErrorCode::NoFill, "no video to offer"});
            } else {
                rewardedLoadFailed.Invoke(adUnitId, AdError{AdErrorCode::NetworkError, "the network failed"});
            }
        },
        mOptions.loadLatency);
}

bool LocalAdService::IsRewardedAdReady(const std::string& adUnitId) const {
    if (!mInitialised) return false;
    auto it = mUnits.find(adUnitId);
    return it != mUnits.end() && it->second.ready;
}

void LocalAdService::FailDisplay(const std::string& adUnitId, const std::string& placement, AdErrorCode code,
                                 const std::string& why) {
    AdInfo info = InfoFor(adUnitId, placement);
    mQueue.Post([this, adUnitId, code, why, info] { rewardedDisplayFailed.Invoke(adUnitId, AdError{code, why}, info); });
}

void LocalAdService::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    ++mShowRequests;
    if (!mInitialised) return FailDisplay(adUnitId, placement, AdErrorCode::NotInitialised, "the ad service is not initialised");
    if (mVideo.showing) return FailDisplay(adUnitId, placement, AdErrorCode::AlreadyShowing, "a video is on screen");
    if (!IsRewardedAdReady(adUnitId)) return FailDisplay(adUnitId, placement, AdErrorCode::AdNotReady, "no video is loaded");
    // Cleared before the outcome is decided, so a display failure uses up the video too, while the
    // refusals above leave it loaded.
    mUnits[adUnitId].ready = false;  // a video plays once

    ShowOutcome plan = ShowOutcome::Watched;
    if (!mShowOutcomes.empty()) {
        plan = mShowOutcomes.front();
        mShowOutcomes.pop_front();
    } else if (Draw(mOptions.displayFailureRate)) {
        plan = ShowOutcome::DisplayFailed;
    }
    if (plan == ShowOutcome::DisplayFailed) {
        FailDisplay(adUnitId, placement, AdErrorCode::DisplayFailed, "the video could not be played");
        if (mOptions.hiddenAfterDisplayFailure) {
            AdInfo info = InfoFor(adUnitId, placement);
            mQueue.Post([this, adUnitId, info] { rewardedHidden.Invoke(adUnitId, info); });
        }
        return;
    }
    mVideo = Video{};
    // Set at once, ahead of the queued rewardedDisplayed, so a second show in the same frame is
    // refused as AlreadyShowing.
    mVideo.showing = true;
    mVideo.adUnitId = adUnitId;
    mVideo.placement = placement;
    mVideo.duration = mOptions.videoSeconds;
    mVideo.plan = plan;
    mVideo.closeAvailable = CloseDelay() <= 0.0;
    AdInfo info = InfoFor(adUnitId, placement);
    mQueue.Post([this, adUnitId, info] { rewardedDisplayed.Invoke(adUnitId, info); });
    AdInfo paid = info;
    paid.revenue = kRevenuePerVideo;
    mQueue.Post([this, adUnitId, paid] { rewardedRevenuePaid.Invoke(adUnitId, paid); });
}

// Keeps the delay between 0 and half the video: with a 30 s video, a setting of 20 gives 15 and a
// setting of 5 stays 5.
double LocalAdService::CloseDelay() const {
    return std::clamp(mOptions.closeDelay, 0.0, mOptions.videoSeconds * 0.5);
}

void LocalAdService::Advance(double realSeconds) {
    if (!mVideo.showing) return;
    mVideo.elapsed += std::max(0.0, realSeconds);
    if (mVideo.elapsed >= CloseDelay()) mVideo.closeAvailable = true;
    // An early closer goes as soon as it can, before any reward.
    if (mVideo.plan == ShowOutcome::ClosedEarly && mVideo.closeAvailable && !mVideo.rewardEarned) return Close();
    // rewardEarned makes the reward go out once, however many steps follow the end.
    if (!mVideo.rewardEarned && mVideo.elapsed >= mVideo.duration) {
        mVideo.rewardEarned = true;
        mVideo.closeAvailable = true;
        AdInfo info = InfoFor(mVideo.adUnitId, mVideo.placement);
        std::string unit = mVideo.adUnitId;
        mQueue.Post([this, unit, info] { rewardedReceivedReward.Invoke(unit, AdReward{"reward", 1}, info); });
    }
    // A 10 s video with a 3 s end card closes itself at 13 s, unless CloseVideo came first.
    if (mVideo.plan == ShowOutcome::Watched && mVideo.rewardEarned &&
        mVideo.elapsed >= mVideo.duration + mOptions.endCardSeconds)
        Close();
}

// The id and info are copied into the callback because the next show may replace mVideo before the
// queue runs it. Elapsed time and rewardEarned keep their last values until then.
void LocalAdService::Close() {
    mVideo.showing = false;
    mVideo.closeAvailable = false;
    AdInfo info = InfoFor(mVideo.adUnitId, mVideo.placement);
    std::string unit = mVideo.adUnitId;
    mQueue.Post([this, unit, info] { rewardedHidden.Invoke(unit, info); });
}

// False means nothing was closed and no event follows.
bool LocalAdService::CloseVideo() {
    if (!mVideo.showing || !mVideo.closeAvailable) return false;
    Close();
    return true;
}

// A click neither pauses nor closes the video; the result tells the screen whether to play its tap
// feedback.
bool LocalAdService::ClickVideo() {
    if (!mVideo.showing) return false;
    AdInfo info = InfoFor(mVideo.adUnitId, mVideo.placement);
    std::string unit = mVideo.adUnitId;
    mQueue.Post([this, unit, info] { rewardedClicked.Invoke(unit, info); });
    return true;
}

// Later calls go back to the random rates; a load in flight keeps the outcome it captured.
void LocalAdService::ClearQueuedOutcomes() {
    mShowOutcomes.clear();
    mLoadOutcomes.clear();
}

}  // namespace Engine
