#pragma once
// The pending condition waits of the scheduler, checked once a frame.
#include <cstddef>
#include <memory>

#include "core/WaitUtil.h"

namespace Utilities::Common {

class ConditionEventsManager {
public:
    using Event = WaitUtil::ConditionEvent;

    // Id 0 appends; a non-zero id replaces the pending wait with that id in place. Returns
    // false, registering nothing, for null or a wait without triggerCondition (logged as an
    // error). A wait registered from a callback of Step is first checked by the next Step.
    bool Register(std::shared_ptr<Event> event);
    // Removes the first pending wait with this id; false when none.
    bool Remove(int id);
    // Removes this very wait (compared by identity); false when it is not pending.
    bool Remove(const Event* event);
    void Clear() { mEvents.Clear(); }

    // Walks the waits from the last to the first: a true triggerCondition calls onTrigger and
    // removes the wait; otherwise onUpdate runs when set. Callbacks may register and remove
    // waits: a removed one is not called afterwards. A Step from inside a callback is ignored.
    void Step();

    bool IsEmpty() const { return mEvents.IsEmpty(); }
    size_t Count() const { return mEvents.Count(); }

private:
    WaitUtil::PendingList<Event> mEvents;
};

}  // namespace Utilities::Common
