#pragma once
// Where game code finds the services: the host installs one set at start-up (the local
// services of this build, LocalServices::Install) and every accessor returns nullptr
// until then, so callers check. Main thread only.
namespace Engine {

class AdService;
class AttributionService;
class AnalyticsService;
class RemoteConfigService;
class PushService;
class ReviewService;
class NotificationService;
class ServiceQueue;
class ServiceSettings;
class LocalServices;

class Services {
public:
    struct Set {
        AdService* ads = nullptr;
        AttributionService* attribution = nullptr;
        AnalyticsService* analytics = nullptr;
        RemoteConfigService* remoteConfig = nullptr;
        PushService* push = nullptr;
        ReviewService* review = nullptr;
        NotificationService* notifications = nullptr;
        ServiceQueue* queue = nullptr;
        const ServiceSettings* settings = nullptr;
        LocalServices* local = nullptr;  // set when the services are the local ones
    };

    static void Install(const Set& set);
    static void Uninstall();

    static AdService* Ads() { return State().ads; }
    static AttributionService* Attribution() { return State().attribution; }
    static AnalyticsService* Analytics() { return State().analytics; }
    static RemoteConfigService* RemoteConfig() { return State().remoteConfig; }
    static PushService* Push() { return State().push; }
    static ReviewService* Review() { return State().review; }
    static NotificationService* Notifications() { return State().notifications; }
    static ServiceQueue* Queue() { return State().queue; }
    static const ServiceSettings* Settings() { return State().settings; }
    // The local services (the ad video to draw, what happens next), or nullptr.
    static LocalServices* Local() { return State().local; }

private:
    static Set& State();
};

}  // namespace Engine
