/*
 * Connects the engine's frame and pause callbacks to the scheduler core, which holds all pending
 * work. The core decides when it is enabled, and the component copies that flag after each call
 * that can change it, so an idle scheduler gets no LateUpdate.
 */
#include "core/CoroutineMediator.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Utilities::Common {

bool CoroutineMediator::WaitForSecond(std::shared_ptr<WaitUtil::CountdownEvent> event) {
    // A refused event leaves the core's flag as it was, so the sync that follows is harmless.
    bool ok = mCore.WaitForSecond(std::move(event));
    SyncEnabled();
    return ok;
}

bool CoroutineMediator::WaitForCondition(std::shared_ptr<WaitUtil::ConditionEvent> event) {
    bool ok = mCore.WaitForCondition(std::move(event));
    SyncEnabled();
    return ok;
}

// Removals need no sync: the core switches off only at the end of a frame, so the next LateUpdate
// notices that nothing is left.
bool CoroutineMediator::RemoveTimeAction(int id) { return mCore.RemoveTimeAction(id); }
bool CoroutineMediator::RemoveTimeAction(const WaitUtil::CountdownEvent* event) { return mCore.RemoveTimeAction(event); }
bool CoroutineMediator::RemoveTriggerAction(int id) { return mCore.RemoveTriggerAction(id); }
bool CoroutineMediator::RemoveTriggerAction(const WaitUtil::ConditionEvent* event) { return mCore.RemoveTriggerAction(event); }

void CoroutineMediator::AddUpdate(IUpdate* updater) {
    mCore.AddUpdate(updater);
    SyncEnabled();
}

void CoroutineMediator::RemoveUpdate(IUpdate* updater) { mCore.RemoveUpdate(updater); }
void CoroutineMediator::Enqueue(std::function<void()> action) { mCore.Enqueue(std::move(action)); }
void CoroutineMediator::Clear() { mCore.Clear(); }

void CoroutineMediator::LateUpdate() {
    mCore.Frame(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime(),
                Engine::Time::realtimeSinceStartupAsDouble());
    // Turns the component off if that frame left the core idle.
    SyncEnabled();
}

void CoroutineMediator::OnApplicationPause(bool paused) {
    // Only the return matters. With a stamp of 100.0 and a next frame at 100.5, each real-time
    // time-out gains an extra 0.5 seconds.
    if (!paused) mCore.OnReturnFromBackground(Engine::Time::realtimeSinceStartupAsDouble());
}

Engine::RoutineHandle CoroutineUtil::StartCoroutine(Engine::Routine routine) {
    CoroutineMediator* m = CoroutineMediator::Instance();
    // With no scheduler the routine is dropped unstarted and the caller gets an empty handle.
    if (!m) return {};
    return m->StartCoroutine(std::move(routine));
}

}  // namespace Utilities::Common
