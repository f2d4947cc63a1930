#pragma once
// The scheduler's frame, without the engine: time-outs, condition waits, per-frame updaters
// and queued actions. The engine component CoroutineMediator owns one and calls Frame late
// in every frame with the frame's times; tests call Frame directly.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/ConditionEventsManager.h"
#include "core/CountdownEventsManager.h"
#include "core/IUpdate.h"
#include "core/WaitUtil.h"

namespace Utilities::Common {

class CoroutineMediatorCore {
public:
    using Action = std::function<void()>;

    // One frame, in seconds (gameDelta scaled, 0 while paused; realDelta unscaled; realNow real
    // time since start). Does nothing while disabled. Otherwise, in order:
    //  1. steps the time-outs, then the condition waits;
    //  2. calls every updater, from the last to the first, with realDelta;
    //  3. takes one action from the front of the queue, if any, and runs it;
    // then disables itself when no time-out, wait, updater or action is left.
    // Callbacks may use every operation below; what they register runs from the next frame
    // on, what they remove is not called. A Frame from inside a callback is ignored.
    void Frame(float gameDelta, float realDelta, double realNow);

    // Schedules a time-out (see CountdownEventsManager::Register) and enables the scheduler.
    // Returns false, changing nothing, for null.
    bool WaitForSecond(std::shared_ptr<WaitUtil::CountdownEvent> event);
    // Schedules a condition wait (see ConditionEventsManager::Register) and enables the
    // scheduler. Returns false, changing nothing, for null or a wait without a condition.
    bool WaitForCondition(std::shared_ptr<WaitUtil::ConditionEvent> event);
    // Remove the first pending time-out or wait with this id, or this very one; false when none.
    bool RemoveTimeAction(int id);
    bool RemoveTimeAction(const WaitUtil::CountdownEvent* event);
    bool RemoveTriggerAction(int id);
    bool RemoveTriggerAction(const WaitUtil::ConditionEvent* event);

    // Adds a per-frame updater (ignored when already present, or null) and enables the
    // scheduler. Not owned: remove it before it is destroyed.
    void AddUpdate(IUpdate* updater);
    void RemoveUpdate(IUpdate* updater);

    // Queues an action for a later frame (one runs per frame, first in, first out); empty
    // actions are ignored. Does not enable the scheduler: an action queued while it is
    // disabled waits until a time-out, a wait or an updater enables it again.
    void Enqueue(Action action);

    // Empties the time-outs (and their background stamp), the waits, the updaters and the queue.
    void Clear();

    // Forwards the return from the background to the time-outs (see CountdownEventsManager).
    void OnReturnFromBackground(double realNow) { mCountdowns.OnReturnFromBackground(realNow); }

    // Starts enabled, like a freshly added component.
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    // True when nothing is pending: the state in which a frame disables the scheduler.
    bool IsIdle() const;

private:
    void UpdateAll(float realDelta);

    CountdownEventsManager mCountdowns;
    ConditionEventsManager mConditions;
    // Null entries are updaters removed during the walk, erased after it.
    std::vector<IUpdate*> mUpdaters;
    std::deque<Action> mActions;
    bool mEnabled = true;
    bool mInFrame = false;
    bool mUpdating = false;
};

}  // namespace Utilities::Common
