#pragma once
// The store's in-app review: request a review flow (it ends with the information needed
// to launch it, or an error), then launch it with that information (it ends when the
// player has closed the store's dialog, or with an error). Completions arrive through
// the ServiceQueue.
#include <functional>
#include <optional>

#include "platform/services/ServiceTask.h"

namespace Engine {

struct ReviewInfo {
    int flowId = 0;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    // On success the task is Completed and the info is set; otherwise the task is Faulted.
    virtual void RequestReviewFlow(std::function<void(const ServiceTask&, std::optional<ReviewInfo>)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(const ServiceTask&)> done) = 0;
};

}  // namespace Engine
