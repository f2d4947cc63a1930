/*
 * Simulates the permission request and the arrival of messages and tokens by posting work to the
 * service queue. The posted functions hold a pointer to this object, so it must still exist when
 * the queue runs them.
 */
#include "platform/services/LocalPushService.h"

#include <cstdio>

namespace Engine {

LocalPushService::LocalPushService(ServiceQueue& queue, RandomSource& random, double latency)
    : mQueue(queue), mRandom(random), mLatency(latency) {}

void LocalPushService::RequestPermission(std::function<void(const ServiceTask&)> done) {
    ++mPermissionRequests;
    PermissionAnswer answer = PermissionAnswer::Granted;
    // The answer is fixed when the request is made, so one queued during the latency goes to the
    // next request.
    if (!mAnswers.empty()) {
        answer = mAnswers.front();
        mAnswers.pop_front();
    }
    mQueue.Post(
        [this, answer, done = std::move(done)] {
            if (answer == PermissionAnswer::Granted) {
                if (done) done(ServiceTask::Completed());
                // Registration happens on the first grant only; later grants just report
                // completion. The token is posted as separate work after the callback has been
                // called.
                if (!mRegistered) {
                    mRegistered = true;
                    char token[40];
                    // Two 64-bit draws give 2 x 16 = 32 hexadecimal digits, 33 characters with the
                    // terminator, which fits the buffer of 40.
                    std::snprintf(token, sizeof token, "%016llx%016llx", static_cast<unsigned long long>(mRandom.Next()),
                                  static_cast<unsigned long long>(mRandom.Next()));
                    InjectToken(token);
                }
            } else if (answer == PermissionAnswer::Denied) {
                ServiceError e;
                e.type = "PushError";
                e.message = "the player did not allow notifications";
                e.pushErrorCode = PushErrorCode::PermissionDenied;
                if (done) done(ServiceTask::Faulted(e));
            } else {
                if (done) done(ServiceTask::Canceled());
            }
        },
        mLatency);
}

void LocalPushService::InjectMessage(PushMessage message) {
    mQueue.Post([this, message = std::move(message)] { messageReceived.Invoke(*this, message); });
}

void LocalPushService::InjectToken(std::string token) {
    mQueue.Post([this, token = std::move(token)] { tokenReceived.Invoke(*this, token); });
}

}  // namespace Engine
