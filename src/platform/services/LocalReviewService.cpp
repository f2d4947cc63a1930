/*
 * Runs a review flow in two steps, request and launch, each ended by a queued task that notes the
 * result in the flow's record and saves before calling back. The outcome drawn at the request
 * decides both steps. Flows are never removed, so an id stays valid as long as the service, which
 * must outlive its queued tasks.
 */
#include "platform/services/LocalReviewService.h"

#include "platform/engine/Clock.h"
#include "platform/services/ServiceFiles.h"

namespace Engine {
namespace {

ServiceTask ReviewFault(const std::string& message) {
    ServiceError e;
    e.type = "ReviewError";
    e.message = message;
    return ServiceTask::Faulted(e);
}

}  // namespace

LocalReviewService::LocalReviewService(ServiceQueue& queue, std::filesystem::path file, double latency)
    : mQueue(queue), mFile(std::move(file)), mLatency(latency) {}

LocalReviewService::Flow* LocalReviewService::FindFlow(int id) {
    for (Flow& f : mFlows)
        if (f.id == id) return &f;
    return nullptr;
}

void LocalReviewService::Save() const {
    // Writes all flows, not just the changed one.
    nlohmann::json flows = nlohmann::json::array();
    for (const Flow& f : mFlows) flows.push_back(f.record);
    ServiceFiles::WriteDocument(mFile, {{"flows", flows}});
}

void LocalReviewService::RequestReviewFlow(std::function<void(const ServiceTask&, std::optional<ReviewInfo>)> done) {
    Outcome outcome = Outcome::Success;
    if (!mOutcomes.empty()) {
        outcome = mOutcomes.front();
        mOutcomes.pop_front();
    }
    const int id = mNextId++;
    mFlows.push_back({id, outcome, {{"id", id}, {"requested", ServiceFiles::UtcText(Clock::Now())}}});
    Save();
    mQueue.Post(
        [this, id, done = std::move(done)] {
            // Looked up again by id because a request made during the latency can grow the vector
            // and move its elements; a kept pointer would dangle.
            Flow* flow = FindFlow(id);
            // A LaunchError flow passes here and fails only at its launch.
            const bool ok = flow->outcome != Outcome::RequestError;
            flow->record["request"] = ok ? "completed" : "error";
            Save();
            if (!done) return;
            if (ok) {
                done(ServiceTask::Completed(), ReviewInfo{id});
            } else {
                done(ReviewFault("the review flow could not be requested"), std::nullopt);
            }
        },
        mLatency);
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void(const ServiceTask&)> done) {
    Flow* flow = FindFlow(info.flowId);
    // The record has no "request" entry until the first step ends, so launching too early is
    // refused just like an unknown id or a failed request. A refusal leaves the file unchanged.
    if (!flow || flow->record.value("request", "") != "completed") {
        mQueue.Post([done = std::move(done)] {
            if (done) done(ReviewFault("launched without a requested review flow"));
        });
        return;
    }
    flow->record["launched"] = ServiceFiles::UtcText(Clock::Now());
    Save();
    const int id = info.flowId;
    mQueue.Post(
        [this, id, done = std::move(done)] {
            Flow* f = FindFlow(id);
            // Only Success and LaunchError get this far, as a RequestError flow is refused above.
            const bool ok = f->outcome != Outcome::LaunchError;
            f->record["launch"] = ok ? "completed" : "error";
            Save();
            if (done) done(ok ? ServiceTask::Completed() : ReviewFault("the review flow failed"));
        },
        mLatency);
}

}  // namespace Engine
