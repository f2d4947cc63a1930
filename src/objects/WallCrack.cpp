/*
 * On a touch by the player, plays whichever effects are present and then deactivates its own
 * object.
 */
#include "objects/WallCrack.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"

using namespace Engine;

void WallCrack::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    if (ParticleSystem* burst = crackBreak.Get()) burst->Play();
    if (SoundManager* sound = SoundManager::Instance(); sound && !breakSound.empty())
        sound->PlaySound(breakSound, transform().position());
    // Reached even when the burst or the sound is missing, so the wall goes without them.
    gameObject()->SetActive(false);
}

STICKDUO_COMPONENT(WallCrack) { type.Field(FIELD(crackBreak)).Field(FIELD(breakSound)); }
