/*
 * Answers the first contact with a burst, a sound and the switch-off, and ignores later ones until
 * the component is enabled again.
 */
#include "objects/DestroyOnCollision.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/ParticleSystem.h"

using namespace Engine;

// Arms the break anew, so an object switched on again can shatter a second time.
void DestroyOnCollision::OnEnable() { mBroken = false; }

void DestroyOnCollision::OnCollisionEnter2D(const Collision2D& /*collision*/) {
    if (mBroken) return;  // the contacts of the same step come together
    mBroken = true;
    if (ParticleSystem* burst = breakEffect.Get()) {
        // Without a collider the burst plays from where it already is.
        if (auto* collider = GetComponent<Collider2D>()) {
            const Bounds b = collider->bounds();
            const Vector3 corner = b.min();
            burst->transform().position(corner);
        }
        burst->Play();
    }
    if (SoundManager* sound = SoundManager::Instance(); sound && !breakSound.empty())
        sound->PlaySound(breakSound, transform().position());
    // Comes last, as it also switches off this object; without a parent the object itself goes.
    Transform* parent = transform().parent();
    (parent ? parent->gameObject() : gameObject())->SetActive(false);
}

STICKDUO_COMPONENT(DestroyOnCollision) { type.Field(FIELD(breakEffect)).Field(FIELD(breakSound)); }
