/*
 * Passes the timed life run by the base effect on to a set of particle systems. The base counts
 * the time and at the end calls Clear and then Stop, which loop over the systems gathered by
 * Validate.
 */
#include "ui/CFX_ParticleEffect.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

using Engine::ParticleSystem;

namespace Utilities::Components {

void CFX_ParticleEffect::Validate() {
    mSystems.clear();
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) mSystems.emplace_back(p);
    if (renderers.empty()) renderers.assign(mSystems.begin(), mSystems.end());
    if (lifeTime > 0.0f) return;
    for (const auto& ref : mSystems) {
        const ParticleSystem* p = ref.Get();
        // A looping system has no end, so it cannot set a lifetime.
        if (!p || p->looping) continue;
        // A start delay of 0.5, a duration of 2 and start lifetimes from 1 to 3 give 5.5 seconds.
        lifeTime = std::max(lifeTime, p->startDelay + p->duration + std::max(p->startLifetime.min, p->startLifetime.max));
    }
}

void CFX_ParticleEffect::Play(bool pAutoDeactive, float pCustomLifeTime) {
    CFX_Component::Play(pAutoDeactive, pCustomLifeTime);
    for (const auto& ref : mSystems) {
        if (ParticleSystem* p = ref.Get()) {
            // Stopping first makes a system that is still running start over.
            p->Stop(true);
            p->Play();
        }
    }
}

void CFX_ParticleEffect::Stop() {
    for (const auto& ref : mSystems)
        if (ParticleSystem* p = ref.Get()) p->Stop(false);
}

void CFX_ParticleEffect::Clear() {
    for (const auto& ref : mSystems)
        if (ParticleSystem* p = ref.Get()) p->Clear();
}

STICKDUO_COMPONENT(CFX_ParticleEffect) { type.Field(FIELD(renderers)) .Field(FIELD(lifeTime)); }

}  // namespace Utilities::Components
