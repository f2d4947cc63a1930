#pragma once
// The review flow without a store: each step ends after a latency and is recorded in
// review.json in the data directory (rewritten on every change):
//   { "flows": [ { "id": 1, "requested": "<UTC time>", "request": "completed",
//                  "launched": "<UTC time>", "launch": "completed" } ] }
// ("completed" or "error"; a flow not launched yet has no "launched"/"launch"). By
// default every step succeeds; the outcomes of the next flows can be set.
#include <deque>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/ReviewService.h"
#include "platform/services/ServiceQueue.h"

namespace Engine {

class LocalReviewService : public ReviewService {
public:
    enum class Outcome { Success, RequestError, LaunchError };

    LocalReviewService(ServiceQueue& queue, std::filesystem::path file, double latency = 0.5);

    void RequestReviewFlow(std::function<void(const ServiceTask&, std::optional<ReviewInfo>)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(const ServiceTask&)> done) override;

    // Applies to the next requested flow (its request and its launch).
    void QueueOutcome(Outcome outcome) { mOutcomes.push_back(outcome); }
    const std::filesystem::path& file() const { return mFile; }

private:
    struct Flow {
        int id;
        Outcome outcome;
        nlohmann::json record;
    };
    Flow* FindFlow(int id);
    void Save() const;

    ServiceQueue& mQueue;
    std::filesystem::path mFile;
    double mLatency;
    std::deque<Outcome> mOutcomes;
    std::vector<Flow> mFlows;
    int mNextId = 1;
};

}  // namespace Engine
