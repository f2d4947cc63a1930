/*
 * Switches a fan's collider, animator, sound and effects together through Apply. The collider's
 * enabled flag is the only record of the state: running() reads it back, and ToggleFanSwitch asks
 * it before changing anything.
 */
#include "objects/ItemFan.h"

#include "level/StickmanAudioSource.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"

// Goes straight to Apply: through ToggleFanSwitch, a collider already enabled would count as
// running, and defaultOn = false would be ignored when canTurnOff is false.
void ItemFan::Awake() { Apply(defaultOn); }

void ItemFan::ToggleFanSwitch(bool status) {
    if (running() && !canTurnOff) return;
    Apply(status);
}

bool ItemFan::running() const {
    Engine::BoxCollider2D* c = collider2D.Get();
    return c && c->enabled();
}

void ItemFan::Apply(bool on) {
    if (Engine::BoxCollider2D* c = collider2D.Get()) c->enabled(on);
    if (Engine::Animator* a = animator.Get()) a->enabled(on);
    if (StickmanAudioSource* s = audioSource.Get()) s->enabled(on);
    if (Engine::GameObject* e = effect.Get()) e->SetActive(on);
}

STICKDUO_COMPONENT(ItemFan) {
    type.Required("collider2D", &ItemFan::collider2D)
        .Field(FIELD(animator))
        .Field(FIELD(effect))
        .Field(FIELD(audioSource))
        .Field(FIELD(defaultOn))
        .Field(FIELD(canTurnOff))
        .Method("ToggleFanSwitch", &ItemFan::ToggleFanSwitch);
}
