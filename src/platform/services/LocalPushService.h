#pragma once
// Push messaging without a server: the permission request ends after a latency with the
// answer set for it (granted by default; a granted request also registers the device,
// which sends a token), and messages and tokens arrive when a test or the automation
// script injects them.
#include <deque>
#include <string>

#include "platform/engine/RandomSource.h"
#include "platform/services/PushService.h"
#include "platform/services/ServiceQueue.h"

namespace Engine {

class LocalPushService : public PushService {
public:
    enum class PermissionAnswer { Granted, Denied, Canceled };

    LocalPushService(ServiceQueue& queue, RandomSource& random, double latency = 0.2);

    void RequestPermission(std::function<void(const ServiceTask&)> done) override;

    // Delivered through the queue at the next drain.
    void InjectMessage(PushMessage message);
    void InjectToken(std::string token);
    void QueuePermissionAnswer(PermissionAnswer answer) { mAnswers.push_back(answer); }
    int permissionRequests() const { return mPermissionRequests; }

private:
    ServiceQueue& mQueue;
    RandomSource& mRandom;
    double mLatency;
    std::deque<PermissionAnswer> mAnswers;
    bool mRegistered = false;
    int mPermissionRequests = 0;
};

}  // namespace Engine
