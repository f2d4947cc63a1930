/*
 * Runs one scheduler frame over time-outs, condition waits, updaters and a queue of actions.
 * Registering work sets mEnabled, and a frame that ends with nothing pending clears it. Two flags
 * handle calls made from callbacks: mInFrame rejects a nested frame, and mUpdating makes removals
 * blank updater slots instead of shifting them.
 */
#include "core/CoroutineMediatorCore.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"

namespace Utilities::Common {
namespace {

// Sets a flag for the lifetime of a scope, also when a callback throws.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : mFlag(flag) { mFlag = true; }
    // Writes false rather than restoring the earlier value, so scopes on the same flag must not
    // nest; the mInFrame check in Frame ensures that.
    ~FlagScope() { mFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& mFlag;
};

}  // namespace

void CoroutineMediatorCore::Frame(float gameDelta, float realDelta, double realNow) {
    if (!mEnabled) return;
    if (mInFrame) {
        Engine::Log::Warning("CoroutineMediatorCore::Frame called from one of its own callbacks; ignored "
                             "(Enqueue the work instead)");
        return;
    }
    {
        FlagScope inFrame(mInFrame);
        mCountdowns.Step(gameDelta, realDelta, realNow);
        mConditions.Step();
        UpdateAll(realDelta);
        // One action per frame: with three queued and nothing else pending, the scheduler stays
        // enabled for three frames and disables itself at the end of the third.
        if (!mActions.empty()) {
            // Taken off the queue first: the action may enqueue more or clear the queue.
            Action action = std::move(mActions.front());
            mActions.pop_front();
            action();
        }
    }
    // Tested after all callbacks, so work they registered keeps the scheduler enabled.
    if (IsIdle()) mEnabled = false;
}

void CoroutineMediatorCore::UpdateAll(float realDelta) {
    {
        FlagScope updating(mUpdating);
        // Updaters added by an Update are appended above `i` and first run next frame.
        for (size_t i = mUpdaters.size(); i-- > 0;) {
            // Indexing survives a reallocation when an Update adds an updater. With A, B, C the
            // walk starts at C; if C removes A, slot 0 becomes null and is skipped, while B stays
            // at index 1.
            if (IUpdate* updater = mUpdaters[i]) updater->Update(realDelta);
        }
    }
    // If an Update throws, this is not reached; the blanks stay, are skipped, and go after a later
    // walk.
    std::erase(mUpdaters, nullptr);
}

bool CoroutineMediatorCore::WaitForSecond(std::shared_ptr<WaitUtil::CountdownEvent> event) {
    if (!mCountdowns.Register(std::move(event))) return false;
    mEnabled = true;
    return true;
}

bool CoroutineMediatorCore::WaitForCondition(std::shared_ptr<WaitUtil::ConditionEvent> event) {
    if (!mConditions.Register(std::move(event))) return false;
    mEnabled = true;
    return true;
}

bool CoroutineMediatorCore::RemoveTimeAction(int id) { return mCountdowns.Remove(id); }

bool CoroutineMediatorCore::RemoveTimeAction(const WaitUtil::CountdownEvent* event) {
    return mCountdowns.Remove(event);
}

bool CoroutineMediatorCore::RemoveTriggerAction(int id) { return mConditions.Remove(id); }

bool CoroutineMediatorCore::RemoveTriggerAction(const WaitUtil::ConditionEvent* event) {
    return mConditions.Remove(event);
}

void CoroutineMediatorCore::AddUpdate(IUpdate* updater) {
    if (!updater) return;
    // An updater removed and added again during the walk no longer matches its blanked slot, so it
    // gets a new one at the end.
    if (std::find(mUpdaters.begin(), mUpdaters.end(), updater) == mUpdaters.end()) mUpdaters.push_back(updater);
    mEnabled = true;
}

void CoroutineMediatorCore::RemoveUpdate(IUpdate* updater) {
    if (!updater) return;
    const auto it = std::find(mUpdaters.begin(), mUpdaters.end(), updater);
    if (it == mUpdaters.end()) return;
    // During the walk the slot is blanked so the walk's indices stay valid.
    if (mUpdating) {
        *it = nullptr;
    } else {
        mUpdaters.erase(it);
    }
}

void CoroutineMediatorCore::Enqueue(Action action) {
    if (action) mActions.push_back(std::move(action));
}

void CoroutineMediatorCore::Clear() {
    mCountdowns.Clear();
    mConditions.Clear();
    if (mUpdating) {
        // Keeps the size, since the walk still indexes the list: clearing three entries at i = 2
        // would make its next read, mUpdaters[1], out of bounds.
        std::fill(mUpdaters.begin(), mUpdaters.end(), nullptr);
    } else {
        mUpdaters.clear();
    }
    mActions.clear();
}

bool CoroutineMediatorCore::IsIdle() const {
    // A callback may ask during the walk, when blanked slots are still present, so nulls do not
    // count.
    const bool noUpdaters = std::all_of(mUpdaters.begin(), mUpdaters.end(), [](IUpdate* u) { return u == nullptr; });
    return mCountdowns.IsEmpty() && mConditions.IsEmpty() && noUpdaters && mActions.empty();
}

}  // namespace Utilities::Common
