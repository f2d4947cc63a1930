#pragma once
// The ad service of this build: no network, but it behaves like the real one. It needs no
// SDK key (a missing one is one warning line) but refuses a malformed one, as a real
// provider would: then it stays uninitialised. It loads a rewarded video after a latency
// with a failure rate (seeded draws), and shows a full-screen "video": a countdown of a few
// seconds with a close button that appears after a delay; the reward is earned when the
// countdown ends, and closing earlier pays nothing. The video plays in real time
// (Advance), so it runs while the game's time scale is 0.
//
// What happens next can be set (tests, the automation script): outcomes queued for the
// next shows and loads win over the draws. The drawing module reads video() to put the
// video on screen and calls CloseVideo() when the player taps its close button.
#include <deque>
#include <map>
#include <string>

#include "platform/engine/RandomSource.h"
#include "platform/services/AdService.h"
#include "platform/services/ServiceQueue.h"

namespace Engine {

class ServiceSettings;

class LocalAdService : public AdService {
public:
    // What the (simulated) player does with the next video.
    enum class ShowOutcome {
        Watched,        // watches to the end, then closes after the end card
        ClosedEarly,    // closes as soon as the close button shows: no reward
        DisplayFailed,  // the video cannot be displayed
        Interactive,    // waits for CloseVideo() (the drawing module's close button)
    };
    // What the next load finds.
    enum class LoadOutcome { Loaded, NoFill, NetworkError };

    struct Options {
        double initLatency = 0.3;         // seconds
        double loadLatency = 1.0;         // seconds
        double loadFailureRate = 0.1;     // 0..1
        double displayFailureRate = 0.0;  // 0..1
        double videoSeconds = 5.0;        // the countdown
        double closeDelay = 1.0;          // the close button shows then (at most half the video)
        double endCardSeconds = 0.5;      // a watching player closes this long after the end
        // Some ad networks also report the video hidden after a failed display.
        bool hiddenAfterDisplayFailure = false;
    };
    static Options OptionsFrom(const ServiceSettings& settings);

    // The video on screen, for the drawing module.
    struct Video {
        bool showing = false;
        std::string adUnitId;
        std::string placement;
        double duration = 0.0;  // seconds
        double elapsed = 0.0;   // seconds played
        bool closeAvailable = false;
        bool rewardEarned = false;
        ShowOutcome plan = ShowOutcome::Watched;
        double secondsLeft() const { return elapsed >= duration ? 0.0 : duration - elapsed; }
    };

    // 86 characters, each a letter, a digit, '-' or '_'.
    static bool IsWellFormedSdkKey(const std::string& key);
    // 16 lowercase hexadecimal digits.
    static bool IsWellFormedAdUnitId(const std::string& id);

    LocalAdService(ServiceQueue& queue, RandomSource& random, Options options);

    void SetSdkKey(const std::string& sdkKey) override { mSdkKey = sdkKey; }
    void Initialise() override;
    bool IsInitialised() const override { return mInitialised; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}) override;

    // Plays the video on by `realSeconds`.
    void Advance(double realSeconds);
    const Video& video() const { return mVideo; }
    // The player's close button; false (nothing happens) while it is not showing.
    bool CloseVideo();
    // The player taps the video; false when none is showing.
    bool ClickVideo();

    void QueueShowOutcome(ShowOutcome outcome) { mShowOutcomes.push_back(outcome); }
    void QueueLoadOutcome(LoadOutcome outcome) { mLoadOutcomes.push_back(outcome); }
    void ClearQueuedOutcomes();
    Options& options() { return mOptions; }

    // Calls so far, for tests.
    int loadRequests() const { return mLoadRequests; }
    int showRequests() const { return mShowRequests; }

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
    };
    AdInfo InfoFor(const std::string& adUnitId, const std::string& placement = {}) const;
    void FailDisplay(const std::string& adUnitId, const std::string& placement, AdErrorCode code, const std::string& why);
    void Close();
    double CloseDelay() const;
    bool Draw(double rate);

    ServiceQueue& mQueue;
    RandomSource& mRandom;
    Options mOptions;
    std::string mSdkKey;
    bool mInitialising = false;
    bool mInitialised = false;
    std::map<std::string, Unit> mUnits;
    Video mVideo;
    std::deque<ShowOutcome> mShowOutcomes;
    std::deque<LoadOutcome> mLoadOutcomes;
    int mLoadRequests = 0;
    int mShowRequests = 0;
};

}  // namespace Engine
