/*
 * Runs a timed coroutine that destroys the owning object; the delay is copied at Start, so later
 * changes to timeToDestroy have no effect.
 */
#include "level/StickmanAutoDestroy.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

void StickmanAutoDestroy::Start() { StartCoroutine(DestroyAfter(timeToDestroy)); }

Engine::Routine StickmanAutoDestroy::DestroyAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    gameObject()->world()->Destroy(gameObject());
}

STICKDUO_COMPONENT(StickmanAutoDestroy) { type.Field(FIELD(timeToDestroy)); }
