/*
 * Advances pending time-outs by scaled or real time and settles each one in a single backward
 * walk. The list handles registration and removal; the background stamp adds extra real time to
 * one step only.
 */
#include "core/CountdownEventsManager.h"

#include "core/MiscExtension.h"
#include "platform/engine/Log.h"

namespace Utilities::Common {

bool CountdownEventsManager::Register(std::shared_ptr<Event> event) { return mEvents.Register(std::move(event)); }

bool CountdownEventsManager::Remove(int id) { return mEvents.Remove(id); }

bool CountdownEventsManager::Remove(const Event* event) { return mEvents.Remove(event); }

void CountdownEventsManager::Clear() {
    mEvents.Clear();
    // A stamp left here would add its gap to time-outs registered after the clear.
    mTimeBeforePause = 0;
}

void CountdownEventsManager::Step(float gameDelta, float realDelta, double realNow) {
    if (mEvents.IsWalking()) {
        Engine::Log::Warning("CountdownEventsManager::Step called from one of its own callbacks; ignored "
                             "(register a time-out instead)");
        return;
    }
    float extra = 0;
    if (mTimeBeforePause > 0) {
        // Subtracts in double and narrows only the small difference, which keeps precision when
        // the clock value is large.
        extra = static_cast<float>(realNow - mTimeBeforePause);
        mTimeBeforePause = 0;
    }
    const float realStep = extra + realDelta;
    using Outcome = WaitUtil::PendingList<Event>::Outcome;
    mEvents.WalkLastToFirst([&](Event& event) {
        event.mElapsed += event.unscaledTime ? realStep : gameDelta;
        if (event.breakCondition && event.breakCondition()) {
            // Cancelled: finishes without calling back.
        } else if (event.IsTimeOut()) {
            // Passes the overshoot: waitTime 2 with mElapsed 2.25 gives doSomething 0.25.
            MiscExtension::Raise(event.doSomething, event.mElapsed - event.waitTime);
        } else {
            return Outcome::Stay;
        }
        if (event.autoRestart) {
            event.Restart();
            return Outcome::Stay;
        }
        return Outcome::Finish;
    });
}

}  // namespace Utilities::Common
