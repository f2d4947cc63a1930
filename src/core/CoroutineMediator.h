#pragma once
// The world's scheduler object: a hidden object "CoroutineMedator", made on first
// use and kept across scene loads, that runs time-outs, condition waits, per-frame
// updaters and queued actions late in every frame (LateUpdate), and hosts routines
// that must outlive the scene that started them (CoroutineUtil::StartCoroutine).
// It disables itself when nothing is pending; registering work enables it again
// (queuing an action alone does not: that action waits for other work).
#include <functional>
#include <memory>

#include "core/CoroutineMediatorCore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Singleton.h"

namespace Utilities::Common {

class CoroutineMediator : public Engine::Component {
public:
    // Instance(): the scheduler of the current world, created (with its object) when there
    // is none; it joins the frame at the next commit point, like any new object.
    // Existing(): never makes one. Lifetime: a PersistentSingleton (Singleton.h).
    using Singleton = Engine::PersistentSingleton<CoroutineMediator>;
    static CoroutineMediator* Instance() { return Singleton::Instance(); }
    static CoroutineMediator* Existing() { return Singleton::Existing(); }
    static constexpr const char* kInstanceObjectName = "CoroutineMedator";

    bool WaitForSecond(std::shared_ptr<WaitUtil::CountdownEvent> event);
    bool WaitForCondition(std::shared_ptr<WaitUtil::ConditionEvent> event);
    bool RemoveTimeAction(int id);
    bool RemoveTimeAction(const WaitUtil::CountdownEvent* event);
    bool RemoveTriggerAction(int id);
    bool RemoveTriggerAction(const WaitUtil::ConditionEvent* event);
    void AddUpdate(IUpdate* updater);
    void RemoveUpdate(IUpdate* updater);
    void Enqueue(std::function<void()> action);
    void Clear();

    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

    const CoroutineMediatorCore& core() const { return mCore; }

private:
    void SyncEnabled() { enabled(mCore.IsEnabled()); }

    CoroutineMediatorCore mCore;
};

// Runs a routine on the scheduler object, so it survives the scene that started it.
class CoroutineUtil {
public:
    static Engine::RoutineHandle StartCoroutine(Engine::Routine routine);
};

}  // namespace Utilities::Common
