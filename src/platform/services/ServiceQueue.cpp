/*
 * Holds actions until the queue's own clock reaches their due time. Post stamps each with a due
 * time and a rising order number; Drain advances the clock, takes out what is due, sorts it and
 * runs it.
 */
#include "platform/services/ServiceQueue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace Engine {

void ServiceQueue::Post(std::function<void()> action, double delaySeconds) {
    if (!action) return;
    mPending.push_back({mNow + std::max(0.0, delaySeconds), mNextOrder++, std::move(action)});
}

void ServiceQueue::Drain(double realSeconds) {
    if (mDraining) {
        Log::Error("ServiceQueue: Drain called from an action it runs; the results wait for the next frame");
        return;
    }
    mNow += std::max(0.0, realSeconds);
    // Only what was posted before this drain and is due now.
    const uint64_t firstNew = mNextOrder;
    // Due entries leave mPending before the first one runs, so an action may Post or Clear without
    // upsetting this loop.
    std::vector<Entry> due;
    for (auto it = mPending.begin(); it != mPending.end();) {
        // The tolerance absorbs rounding: ten drains of 0.1 add up to slightly less than 1.0, yet
        // must release a 1.0 second delay.
        if (it->order < firstNew && it->due <= mNow + 1e-9) {
            due.push_back(std::move(*it));
            it = mPending.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    mDraining = true;
    for (Entry& e : due) {
        try {
            e.action();
        } catch (const std::exception& ex) {
            Log::Error(std::string("ServiceQueue: a service result handler failed: ") + ex.what());
        } catch (...) {
            Log::Error("ServiceQueue: a service result handler failed");
        }
    }
    mDraining = false;
}

}  // namespace Engine
