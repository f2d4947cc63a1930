/*
 * Connects the engine-free scheduler core to the component life cycle. Registrations go to mCore
 * and then copy its enabled flag onto the component, while LateUpdate feeds it the frame times and
 * copies the flag again. The current instance is shared through gInstance, which counts only while
 * its world is the current one.
 */
#include "core/CoroutineMediator.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Utilities::Common {
namespace {
Engine::Ref<CoroutineMediator> gInstance;
}

CoroutineMediator* CoroutineMediator::Existing() {
    CoroutineMediator* m = gInstance.Get();
    // A scheduler of a world that is gone (tests make several) does not count.
    if (m && m->gameObject()->world() != Engine::World::Current()) return nullptr;
    return m;
}

// Returns nullptr when there is no current world, so callers must check the result.
CoroutineMediator* CoroutineMediator::Instance() {
    if (CoroutineMediator* m = Existing()) return m;
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    Engine::GameObject* go = world->CreateGameObject("CoroutineMedator");
    world->DontDestroyOnLoad(go);
    auto* m = go->AddComponent<CoroutineMediator>();
    // Stored before returning, so later calls find this object through Existing() instead of
    // creating a second one.
    gInstance = m;
    return m;  // joins the frame at the next commit point, like any new object
}

bool CoroutineMediator::WaitForSecond(std::shared_ptr<WaitUtil::CountdownEvent> event) {
    bool ok = mCore.WaitForSecond(std::move(event));
    SyncEnabled();
    return ok;
}

bool CoroutineMediator::WaitForCondition(std::shared_ptr<WaitUtil::ConditionEvent> event) {
    bool ok = mCore.WaitForCondition(std::move(event));
    SyncEnabled();
    return ok;
}

// Removals skip SyncEnabled because they leave the core's flag alone; the next frame notices an
// idle core and switches it off.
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
    // The frame may have just gone idle, or a callback may have registered work, so the flag is
    // copied afterwards.
    SyncEnabled();
}

void CoroutineMediator::OnApplicationPause(bool paused) {
    if (!paused) mCore.OnReturnFromBackground(Engine::Time::realtimeSinceStartupAsDouble());
}

void CoroutineMediator::OnDestroy() {
    // A newer scheduler for another world may already have replaced this one; its reference must
    // survive the old object's destruction.
    if (gInstance.Get() == this) gInstance.Reset();
}

Engine::RoutineHandle CoroutineUtil::StartCoroutine(Engine::Routine routine) {
    CoroutineMediator* m = CoroutineMediator::Instance();
    if (!m) return {};
    return m->StartCoroutine(std::move(routine));
}

}  // namespace Utilities::Common
