/*
 * Builds the local services around one shared queue, random source and settings object, publishes
 * them through Services, and moves them forward once per frame. The services are created in the
 * constructor but are reachable through Services only after Install. The destructor withdraws them
 * and empties the queue before the members are destroyed.
 */
#include "platform/services/LocalServices.h"

#include "platform/engine/Time.h"
#include "platform/services/Services.h"

namespace Engine {

LocalServices::LocalServices(ServiceSettings settings, std::optional<uint64_t> seed)
    : mSettings(std::move(settings)), mRandom(seed ? *seed : Random::Global().Next()) {
    // Taken from the member because the parameter has already been moved from.
    const auto& dir = mSettings.dataDir;
    mAds = std::make_unique<LocalAdService>(mQueue, mRandom, LocalAdService::OptionsFrom(mSettings));
    // Attribution and analytics are handed the same mRecordSequence, whereas the other services do
    // not get it.
    mAttribution = std::make_unique<LocalAttributionService>(dir / kAttributionFile, mRecordSequence);
    mAnalytics = std::make_unique<LocalAnalyticsService>(mQueue, dir / kAnalyticsFile, mRecordSequence,
                                                         mSettings.dependencyStatus, mSettings.dependencyCheckLatency);
    mRemoteConfig = std::make_unique<LocalRemoteConfigService>(mQueue, mSettings.remoteConfigFile,
                                                               mSettings.remoteFetchLatency, mSettings.remoteThrottleSeconds);
    mPush = std::make_unique<LocalPushService>(mQueue, mRandom, mSettings.pushLatency);
    mReview = std::make_unique<LocalReviewService>(mQueue, dir / kReviewFile, mSettings.reviewLatency);
    mNotifications = std::make_unique<LocalNotificationService>(dir / kNotificationsFile);
}

LocalServices::~LocalServices() {
    Uninstall();
    // Pending results point into the services.
    mQueue.Clear();
}

void LocalServices::Install() {
    // The set holds plain pointers into this object, which keeps ownership and so must outlive its
    // installation.
    Services::Set set;
    set.ads = mAds.get();
    set.attribution = mAttribution.get();
    set.analytics = mAnalytics.get();
    set.remoteConfig = mRemoteConfig.get();
    set.push = mPush.get();
    set.review = mReview.get();
    set.notifications = mNotifications.get();
    set.queue = &mQueue;
    set.settings = &mSettings;
    set.local = this;
    Services::Install(set);
    mSettings.LogSummary();
}

void LocalServices::Uninstall() {
    // If another instance has been installed since, it stays in place when this one is destroyed.
    if (Services::Local() == this) Services::Uninstall();
}

void LocalServices::BeginFrame(World& /*world*/) { Advance(Time::unscaledDeltaTime()); }

void LocalServices::Advance(double realSeconds) {
    mAds->Advance(realSeconds);
    mNotifications->Advance();
    mQueue.Drain(realSeconds);
}

}  // namespace Engine
