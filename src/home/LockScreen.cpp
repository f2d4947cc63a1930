#include "home/LockScreen.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace {

Engine::Ref<LockScreen> gInstance;

}  // namespace

LockScreen* LockScreen::Instance() {
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    LockScreen* lock = gInstance.Get();
    if (lock && lock->gameObject()->world() == world && !lock->IsDestroying() && !lock->gameObject()->IsDestroying())
        return lock;
    // One that has not woken yet (placed under a hidden parent, or just loaded).
    for (LockScreen* placed : world->FindObjectsOfType<LockScreen>(true))
        if (!placed->IsDestroying() && !placed->gameObject()->IsDestroying()) return placed;
    return nullptr;
}

void LockScreen::Show() { gameObject()->SetActive(true); }

void LockScreen::Hide() { gameObject()->SetActive(false); }

bool LockScreen::isShown() const { return gameObject()->activeInHierarchy(); }

void LockScreen::Awake() {
    gInstance = this;
    gameObject()->SetActive(false);
}

void LockScreen::OnDestroy() {
    if (gInstance.Get() == this) gInstance.Reset();
}

STICKDUO_COMPONENT(LockScreen) {}
