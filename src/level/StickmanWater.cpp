/*
 * Keeps a pool's ice, particles and sounds in step with the one flag `frozen`. Awake sets the
 * starting state directly and records what later changes need: the ice sprite and each emitter's
 * rate. SetFrozen handles every change after that, so it relies on Awake having run.
 */
#include "level/StickmanWater.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

void StickmanWater::Awake() {
    if (GameObject* ice = frozenSurface.Get()) {
        mIce = ice->GetComponentInChildren<SpriteRenderer>(true);
        ice->SetActive(frozen);
    }
    mEmitters.clear();
    // The rates are read before the frozen branch below sets them to 0; in the other order a thaw
    // would restore nothing.
    for (Transform* child : transform().children())
        if (auto* particles = child->gameObject()->GetComponent<ParticleSystem>())
            mEmitters.push_back({Ref<ParticleSystem>(particles), particles->rateOverTime});
    if (frozen) {
        if (SpriteRenderer* sprite = mIce.Get()) sprite->color.a = 1.0f;
        SetParticleRates(true);
    }
    ShowLook();
}

void StickmanWater::ShowLook() const {
    // Values -1, 0 and 1 pick looks 0, 1 and 2. An index outside the list, as with an empty one,
    // leaves the looks untouched.
    const int shown = OderPlayerType + 1;
    if (shown < 0 || shown >= static_cast<int>(looks.size())) return;
    for (int i = 0; i < static_cast<int>(looks.size()); ++i)
        if (GameObject* look = looks[static_cast<size_t>(i)].Get()) look->SetActive(i == shown);
}

void StickmanWater::SetParticleRates(bool still) const {
    for (const Emitter& e : mEmitters)
        if (ParticleSystem* p = e.particles.Get()) p->rateOverTime = still ? 0.0f : e.rate;
}

bool StickmanWater::Kills(const Character& /*character*/, const CharacterSwap& swap) const {
    return OderPlayerType == -1 || swap.Order == OderPlayerType;
}

void StickmanWater::SetFrozen(bool isFrozen) {
    if (isFrozen == frozen) return;
    frozen = isFrozen;
    if (GameObject* ice = frozenSurface.Get()) ice->SetActive(isFrozen);
    if (!isFrozen) {
        if (SoundManager* sound = SoundManager::Instance(); sound && !thawSFX.empty())
            sound->PlaySound(thawSFX, transform().position());
        // A thaw during the 2 s fade-in would otherwise leave the tween writing alpha to the
        // hidden ice.
        mIceFade.Kill();
        SetParticleRates(false);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance(); sound && !freezeSFX.empty())
        sound->PlaySound(freezeSFX, transform().position());
    mIceFade.Kill();
    if (SpriteRenderer* sprite = mIce.Get()) {
        // A pool frozen for a second time still has the alpha its last fade reached, so it goes
        // back to 0 before the tween towards 1 is made.
        sprite->color.a = 0.0f;
        mIceFade = Tweens::To<float>(
            sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 1.0f,
            kIceFadeSeconds);
    }
    SetParticleRates(true);
}

STICKDUO_COMPONENT(StickmanWater, "StickmanKillzone") {
    type.Field(FIELD(OderPlayerType))
        .Field(FIELD(frozenSurface))
        .Field(FIELD(frozen))
        .Field(FIELD(freezeSFX))
        .Field(FIELD(thawSFX))
        .Field(FIELD(looks))
        .Method("SetFrozen", &StickmanWater::SetFrozen);
}
