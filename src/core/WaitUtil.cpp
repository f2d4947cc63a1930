/*
 * Builds each event on the heap, hands it to CoroutineMediator and returns the same shared event,
 * so the caller can still change it or identify it.
 */
#include "core/WaitUtil.h"

#include "core/CoroutineMediator.h"

namespace Utilities::Common {

// Equality counts, so a waitTime of 0 is out before any time is counted.
bool WaitUtil::CountdownEvent::IsTimeOut() const { return mElapsed >= waitTime; }

void WaitUtil::CountdownEvent::Restart() {
    // Overshoot is dropped: with waitTime 1 and mElapsed 1.25, the next round counts from 0, not
    // 0.25.
    mElapsed = 0;
    mElapsedOffset = 0;
}

std::shared_ptr<WaitUtil::CountdownEvent> WaitUtil::Start(float pTime, std::function<void(float)> pDoSomething) {
    auto e = std::make_shared<CountdownEvent>();
    e->waitTime = pTime;
    e->doSomething = std::move(pDoSomething);
    CoroutineMediator::Instance()->WaitForSecond(e);
    return e;
}

std::shared_ptr<WaitUtil::ConditionEvent> WaitUtil::Start(std::function<bool()> pTriggerCondition,
                                                          std::function<void()> pDoSomething) {
    auto e = std::make_shared<ConditionEvent>();
    e->triggerCondition = std::move(pTriggerCondition);
    e->onTrigger = std::move(pDoSomething);
    CoroutineMediator::Instance()->WaitForCondition(e);
    return e;
}

}  // namespace Utilities::Common
