/*
 * Ties a component's enabled flag and its routines to the world its object lives in. Flag changes
 * are passed to the world, which activates or deactivates the component. Routines are run by the
 * world's routine runner, while the component keeps a list of its own so that it can stop or abort
 * them together.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Engine {

Component::~Component() { AbortRoutines(); }

Transform& Component::transform() const { return mGameObject->transform(); }

void Component::enabled(bool value) {
    if (mEnabled == value) return;
    mEnabled = value;
    // The flag is already stored at this point, but the world is told only for an awoken,
    // undestroyed component whose object is active in the hierarchy.
    if (!mGameObject || !mGameObject->mWorld || mDestroyed || !mAwoken) return;
    if (!mGameObject->activeInHierarchy()) return;
    if (value) mGameObject->mWorld->ActivateComponent(this);
    else mGameObject->mWorld->DeactivateComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    World* world = mGameObject ? mGameObject->mWorld : nullptr;
    if (!world || mDestroyed || !mGameObject->activeInHierarchy()) {
        Log::Warning("StartCoroutine refused: " + (mGameObject ? mGameObject->Path() : std::string("(detached)")) +
                     " is not active; activate the object before starting a routine on it");
        auto s = std::make_shared<RoutineState>();
        s->status = RoutineStatus::Aborted;
        return RoutineHandle(s);
    }
    // Forget routines that have ended so the list stays short.
    std::erase_if(mRoutines, [](const std::shared_ptr<RoutineState>& s) { return s->status != RoutineStatus::Running; });
    auto s = world->routines().Start(this, std::move(routine));
    // Start runs the routine up to its first wait, so a short one may have ended already and needs
    // no entry.
    if (s->status == RoutineStatus::Running) mRoutines.push_back(s);
    return RoutineHandle(s);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    auto& s = handle.state();
    if (!s || s->owner != this || !mGameObject || !mGameObject->mWorld) return;
    mGameObject->mWorld->routines().End(*s, RoutineStatus::Stopped);
}

void Component::StopAllCoroutines() {
    if (!mGameObject || !mGameObject->mWorld) return;
    // The list is moved out first, so the loop stays valid even if ending a routine changes
    // mRoutines.
    auto routines = std::move(mRoutines);
    mRoutines.clear();
    for (auto& s : routines) mGameObject->mWorld->routines().End(*s, RoutineStatus::Stopped);
}

void Component::AbortRoutines() {
    if (mRoutines.empty()) return;
    auto routines = std::move(mRoutines);
    mRoutines.clear();
    for (auto& s : routines) {
        if (s->status != RoutineStatus::Running) continue;
        if (mGameObject && mGameObject->mWorld) mGameObject->mWorld->routines().End(*s, RoutineStatus::Aborted);
        else {
            s->status = RoutineStatus::Aborted;
            // With no world to end it, the routine is released here. One that is in the middle of
            // resuming is only marked, since replacing top would drop it while it is still
            // executing.
            if (!s->resuming) { s->owner = nullptr; s->top = Routine{}; }
        }
    }
}

}  // namespace Engine
