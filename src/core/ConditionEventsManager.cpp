/*
 * Polls pending condition waits from Step and either finishes or keeps each one, with a
 * WaitUtil::PendingList doing the storage and the walking.
 */
#include "core/ConditionEventsManager.h"

#include <string>

#include "core/MiscExtension.h"
#include "platform/engine/Log.h"

namespace Utilities::Common {

bool ConditionEventsManager::Register(std::shared_ptr<Event> event) {
    // A null event skips this check, since the message needs its id, and goes on to
    // mEvents.Register.
    if (event && !event->triggerCondition) {
        Engine::Log::Error("ConditionEventsManager::Register: the wait with id " + std::to_string(event->id) +
                           " has no triggerCondition; not registered");
        return false;
    }
    return mEvents.Register(std::move(event));
}

bool ConditionEventsManager::Remove(int id) { return mEvents.Remove(id); }

bool ConditionEventsManager::Remove(const Event* event) { return mEvents.Remove(event); }

void ConditionEventsManager::Step() {
    if (mEvents.IsWalking()) {
        Engine::Log::Warning("ConditionEventsManager::Step called from one of its own callbacks; ignored "
                             "(register a condition wait instead)");
        return;
    }
    using Outcome = WaitUtil::PendingList<Event>::Outcome;
    mEvents.WalkLastToFirst([](Event& event) {
        // A condition cleared after registration never fires.
        if (event.triggerCondition && event.triggerCondition()) {
            MiscExtension::Raise(event.onTrigger);
            return Outcome::Finish;
        }
        // Also reached by a wait whose condition was cleared, so it stays pending and keeps
        // getting onUpdate until removed. The step that fires onTrigger does not run onUpdate.
        MiscExtension::Raise(event.onUpdate);
        return Outcome::Stay;
    });
}

}  // namespace Utilities::Common
