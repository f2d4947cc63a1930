/*
 * Keeps three sets of values: defaults, active ones and a fetched set that waits for activation. A
 * fetch chooses its outcome when it is asked for, ends as a queued task after the latency and, on
 * success, replaces the waiting set; activation, another queued task, moves that set over the
 * active one. Reads try the active values first, then the defaults. The values change only inside
 * queued tasks, which hold `this`, so the service must still exist when they run.
 */
#include "platform/services/LocalRemoteConfigService.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

ServiceTask RemoteConfigFault(const std::string& message) {
    ServiceError e;
    e.type = "RemoteConfigError";
    e.message = message;
    return ServiceTask::Faulted(e);
}

}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService(ServiceQueue& queue, std::filesystem::path file,
                                                   double fetchLatency, double throttleSeconds)
    : mQueue(queue), mFile(std::move(file)), mFetchLatency(fetchLatency), mThrottleSeconds(throttleSeconds) {}

void LocalRemoteConfigService::SetDefaults(std::map<std::string, RemoteConfigValue> defaults, Done done) {
    mQueue.Post([this, defaults = std::move(defaults), done = std::move(done)]() mutable {
        // Each call replaces the whole set: keys given only in an earlier call are gone.
        mDefaults.clear();
        // Values are rebuilt from their text so that their source reads Default, whatever the
        // caller marked them with.
        for (auto& [key, value] : defaults)
            mDefaults[key] = RemoteConfigValue(value.StringValue(), RemoteConfigValue::Source::Default);
        if (done) done(ServiceTask::Completed());
    });
}

void LocalRemoteConfigService::Fetch(Done done) { StartFetch(std::move(done)); }

void LocalRemoteConfigService::FetchAndActivate(Activated done) {
    StartFetch([this, done = std::move(done)](const ServiceTask& fetched) {
        // A Pending fetch completes without bringing values, so a completed task alone does not
        // mean there is something to activate.
        if (!fetched.IsCompleted() || !mFetched) {
            if (done) done(fetched, false);
            return;
        }
        Activate(done);
    });
}

void LocalRemoteConfigService::StartFetch(Done done) {
    ++mFetchRequests;
    // The outcome is fixed now, not when the latency ends, so queued outcomes go to fetches in the
    // order of the calls. A queued one also wins over a running throttle: a queued Success reads
    // the file even then.
    FetchOutcome outcome = FetchOutcome::Success;
    if (!mOutcomes.empty()) {
        outcome = mOutcomes.front();
        mOutcomes.pop_front();
    } else if (Clock::Now() < mInfo.throttledEndTime) {
        outcome = FetchOutcome::Throttled;
    }
    mQueue.Post(
        [this, outcome, done = std::move(done)] {
            ServiceTask task = EndFetch(outcome);
            if (done) done(task);
        },
        mFetchLatency);
}

ServiceTask LocalRemoteConfigService::EndFetch(FetchOutcome outcome) {
    const Clock::TimePoint now = Clock::Now();
    switch (outcome) {
        case FetchOutcome::Success: {
            std::map<std::string, RemoteConfigValue> values;
            std::string why;
            // Reads into a local map, so a failed read leaves an earlier set that still waits for
            // activation untouched.
            if (!ReadFile(values, why)) {
                Log::Warning("remote configuration: " + why + "; the fetch fails");
                mInfo.lastFetchStatus = LastFetchStatus::Failure;
                mInfo.lastFetchFailureReason = FetchFailureReason::Error;
                return RemoteConfigFault(why);
            }
            mFetched = std::move(values);
            mInfo.lastFetchStatus = LastFetchStatus::Success;
            mInfo.lastFetchFailureReason = FetchFailureReason::None;
            mInfo.fetchTime = now;
            return ServiceTask::Completed();
        }
        case FetchOutcome::Throttled:
            // A running throttle is kept, not extended: with 3600 seconds, one started at 0 still
            // ends at 3600 after another refused fetch at 100.
            if (mInfo.throttledEndTime <= now)
                mInfo.throttledEndTime =
                    now + std::chrono::duration_cast<Clock::TimePoint::duration>(std::chrono::duration<double>(mThrottleSeconds));
            mInfo.lastFetchStatus = LastFetchStatus::Failure;
            mInfo.lastFetchFailureReason = FetchFailureReason::Throttled;
            return RemoteConfigFault("fetches are throttled");
        case FetchOutcome::Failure:
            mInfo.lastFetchStatus = LastFetchStatus::Failure;
            mInfo.lastFetchFailureReason = FetchFailureReason::Error;
            return RemoteConfigFault("the configuration server could not be reached");
        case FetchOutcome::Pending:
            mInfo.lastFetchStatus = LastFetchStatus::Pending;
            mInfo.lastFetchFailureReason = FetchFailureReason::None;
            return ServiceTask::Completed();
    }
    // Reached only by a value outside the enum, since each case above returns.
    return RemoteConfigFault("unknown outcome");
}

bool LocalRemoteConfigService::ReadFile(std::map<std::string, RemoteConfigValue>& out, std::string& why) const {
    std::error_code ec;
    // With `ec`, a file system error counts as a missing file instead of throwing.
    if (mFile.empty() || !std::filesystem::is_regular_file(mFile, ec)) {
        why = "no configuration file at " + mFile.string();
        return false;
    }
    nlohmann::json j;
    try {
        j = DataFile::Read(mFile, mFile.string());
    } catch (const DataError& e) {
        why = e.what();
        return false;
    }
    // An array or a bare number is valid JSON too, but has no keys to read.
    if (!j.is_object()) {
        why = mFile.string() + " is not a JSON object of keys and values";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        out[it.key()] = RemoteConfigValue::FromJson(it.value(), RemoteConfigValue::Source::Remote);
    return true;
}

void LocalRemoteConfigService::Activate(Activated done) {
    mQueue.Post([this, done = std::move(done)] {
        bool activated = false;
        if (mFetched) {
            // Replaces the active set whole, so a key absent from the new set falls back to its
            // default. The reset is needed because a moved-from optional still holds a map, which
            // the next activation would take for fetched values.
            mActive = std::move(*mFetched);
            mFetched.reset();
            activated = true;
        }
        // Having nothing to activate is no error: the task completes, with false.
        if (done) done(ServiceTask::Completed(), activated);
    });
}

std::map<std::string, RemoteConfigValue> LocalRemoteConfigService::AllValues() const {
    std::map<std::string, RemoteConfigValue> all = mDefaults;
    // Active values overwrite defaults of the same key: default 50 and active 80 give 80.
    for (const auto& [key, value] : mActive) all[key] = value;
    return all;
}

RemoteConfigValue LocalRemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = mActive.find(key); it != mActive.end()) return it->second;
    if (auto it = mDefaults.find(key); it != mDefaults.end()) return it->second;
    return RemoteConfigValue();
}

}  // namespace Engine
