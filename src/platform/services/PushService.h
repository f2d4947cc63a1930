#pragma once
// Push messaging: a permission request, incoming messages and registration tokens.
// Events are raised from the ServiceQueue, on the main thread, with the service as the
// sender.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ServiceEvent.h"
#include "platform/services/ServiceTask.h"

namespace Engine {

struct AndroidNotificationParams {
    std::string channelId;
};

struct PushNotification {
    std::string title;
    std::string body;
    std::optional<AndroidNotificationParams> android;
};

struct PushMessage {
    std::string messageId;
    std::string from;                 // the sender (a topic or project); may be empty
    std::optional<std::string> link;  // a deep link, when the message carries one
    std::optional<PushNotification> notification;
    std::vector<std::pair<std::string, std::string>> data;  // in the order sent
};

class PushService {
public:
    virtual ~PushService() = default;

    // Asks the player for permission to show notifications. Denied ends Faulted with a
    // PushErrorCode::PermissionDenied error.
    virtual void RequestPermission(std::function<void(const ServiceTask&)> done) = 0;

    ServiceEvent<PushService&, const PushMessage&> messageReceived;
    // The token is the device's address for messages: treat it as private.
    ServiceEvent<PushService&, const std::string&> tokenReceived;
};

}  // namespace Engine
