#include "core/DontDestroyObject.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

void DontDestroyObject::Start() { StartCoroutine(IEKeepIfHoldingChildren()); }

Engine::Routine DontDestroyObject::IEKeepIfHoldingChildren() {
    co_await Engine::NextFrame();
    // A child whose removal is queued (applied at the end of this frame) no longer counts.
    int kept = 0;
    for (Engine::Transform* child : transform().children())
        if (!child->gameObject()->IsDestroying()) ++kept;
    Engine::World* world = gameObject()->world();
    if (kept == 0) world->Destroy(gameObject());
    else world->DontDestroyOnLoad(gameObject());
}

STICKDUO_COMPONENT(DontDestroyObject) {}
