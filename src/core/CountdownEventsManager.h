#pragma once
// The pending time-outs of the scheduler, stepped once a frame with the frame's times.
#include <cstddef>
#include <memory>

#include "core/WaitUtil.h"

namespace Utilities::Common {

class CountdownEventsManager {
public:
    using Event = WaitUtil::CountdownEvent;

    // Id 0 appends; a non-zero id replaces the pending time-out with that id in place.
    // Returns false (and registers nothing) for null. A time-out registered from a callback
    // of Step is first counted by the next Step.
    bool Register(std::shared_ptr<Event> event);
    // Removes the first pending time-out with this id; false when none.
    bool Remove(int id);
    // Removes this very time-out (compared by identity); false when it is not pending.
    bool Remove(const Event* event);
    // Drops every pending time-out and the background stamp, as a fresh manager would have.
    void Clear();

    // One frame, in seconds: gameDelta is the scaled frame time (0 while paused), realDelta the
    // unscaled one, realNow the real time since start. Walks the time-outs from the last to
    // the first; each adds realDelta (plus the time since OnReturnFromBackground, once) when
    // it counts real time, else gameDelta. A true breakCondition finishes it without a call;
    // else a time-out calls doSomething(mElapsed - waitTime) and finishes. A finished one
    // restarts with autoRestart, else it is removed. Callbacks may register and remove time-
    // outs: a removed one is not called afterwards. A Step from inside a callback is ignored.
    void Step(float gameDelta, float realDelta, double realNow);

    // Stamps the real time (seconds, > 0) at which the application came back from the
    // background; the next Step adds realNow - stamp to every real-time time-out.
    void OnReturnFromBackground(double realNow) { mTimeBeforePause = realNow; }

    bool IsEmpty() const { return mEvents.IsEmpty(); }
    size_t Count() const { return mEvents.Count(); }

private:
    WaitUtil::PendingList<Event> mEvents;
    double mTimeBeforePause = 0;  // real-time stamp in seconds; 0 = unset
};

}  // namespace Utilities::Common
