#pragma once
// Every service of this build, local and offline, with the one queue their results come
// through. It takes part in the frame as a system: at the start of each frame the ad
// video plays on by the frame's real (unscaled) seconds, due notifications are shown,
// and the queue is drained, so results reach the game on the main thread before Update
// and keep coming while the time scale is 0.
//
// Set-up by the host:
//   auto services = std::make_unique<LocalServices>(ServiceSettings::Load(dataDir, remoteConfigFile));
//   world.AddSystem(services.get());
//   services->Install();          // Services:: now returns these
// Tear-down: destroy the world (its components unsubscribe), then the services (which
// uninstall themselves).
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/RandomSource.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalAttributionService.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/LocalPushService.h"
#include "platform/services/LocalRemoteConfigService.h"
#include "platform/services/LocalReviewService.h"
#include "platform/services/ServiceQueue.h"
#include "platform/services/ServiceSettings.h"

namespace Engine {

class LocalServices : public FrameSystem {
public:
    // File names in the settings' data directory.
    static constexpr const char* kAttributionFile = "attribution.jsonl";
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kReviewFile = "review.json";
    static constexpr const char* kNotificationsFile = "notifications.json";

    // `seed` seeds the draws of failures (and tokens); without one it is taken from the
    // engine's global random source (itself seeded by --seed in a headless run).
    explicit LocalServices(ServiceSettings settings, std::optional<uint64_t> seed = std::nullopt);
    ~LocalServices() override;
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Makes these the services that Services:: returns; logs whether the ad settings are set.
    void Install();
    // Services:: returns nothing again (only when these are the ones installed).
    void Uninstall();

    void BeginFrame(World& world) override;
    // What a frame does, for `realSeconds` of real time.
    void Advance(double realSeconds);

    ServiceQueue& queue() { return mQueue; }
    const ServiceSettings& settings() const { return mSettings; }
    RandomSource& random() { return mRandom; }
    LocalAdService& ads() { return *mAds; }
    LocalAttributionService& attribution() { return *mAttribution; }
    LocalAnalyticsService& analytics() { return *mAnalytics; }
    LocalRemoteConfigService& remoteConfig() { return *mRemoteConfig; }
    LocalPushService& push() { return *mPush; }
    LocalReviewService& review() { return *mReview; }
    LocalNotificationService& notifications() { return *mNotifications; }

private:
    ServiceSettings mSettings;
    RandomSource mRandom;
    ServiceQueue mQueue;
    uint64_t mRecordSequence = 0;
    std::unique_ptr<LocalAdService> mAds;
    std::unique_ptr<LocalAttributionService> mAttribution;
    std::unique_ptr<LocalAnalyticsService> mAnalytics;
    std::unique_ptr<LocalRemoteConfigService> mRemoteConfig;
    std::unique_ptr<LocalPushService> mPush;
    std::unique_ptr<LocalReviewService> mReview;
    std::unique_ptr<LocalNotificationService> mNotifications;
};

}  // namespace Engine
