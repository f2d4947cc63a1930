/*
 * Switches a receiver between lit and dark, with its glow, picture, platform and sound following.
 * Beam paths come in through LightBy and DarkenUnless, which store and compare trace ids, and both
 * end in Active or Inactive. Those two act only on a change of isActive, so a beam traced again
 * every step does not restart anything.
 */
#include "objects/LightReciever.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/bases/MovingPlatform.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

void LightReciever::Awake() {
    // Dark from the start, at once and quietly; the platform already waits at its start.
    isActive = false;
    mLitBy = 0;
    if (Engine::ParticleSystem* glow = active.Get()) glow->rateOverTime = 0.0f;
    if (Engine::SpriteRenderer* picture = inactive.Get()) picture->color.a = 1.0f;
}

void LightReciever::Active() {
    if (isActive) return;
    isActive = true;
    if (Engine::ParticleSystem* glow = active.Get()) glow->rateOverTime = kGlowRate;
    Fade(0.0f);
    if (Engine::MovingPlatform* platform = movingPlatform.Get()) platform->MoveTowardsEnd();
    Play(activeSFX);
}

void LightReciever::Inactive() {
    if (!isActive) return;
    isActive = false;
    mLitBy = 0;
    if (Engine::ParticleSystem* glow = active.Get()) glow->rateOverTime = 0.0f;
    Fade(1.0f);
    if (Engine::MovingPlatform* platform = movingPlatform.Get()) platform->MoveTowardsStart();
    Play(inactiveSFX);
}

// The id is stored even when the receiver is already lit, since DarkenUnless must compare against
// the latest trace.
void LightReciever::LightBy(uint64_t trace) {
    mLitBy = trace;
    Active();
}

// Lit by trace 7, it stays lit for keep 7 and goes dark for keep 8. A keep of 0 spares nothing.
void LightReciever::DarkenUnless(uint64_t keep) {
    if (keep != 0 && mLitBy == keep) return;
    Inactive();
}

void LightReciever::Fade(float alpha) {
    // A fade still running is stopped first, or two tweens would write the same alpha. The new one
    // starts from the alpha reached so far.
    mFade.Kill();
    Engine::SpriteRenderer* picture = inactive.Get();
    if (!picture) return;
    mFade = Engine::Tweens::To<float>(
        picture, [picture] { return picture->color.a; }, [picture](float a) { picture->color.a = a; }, alpha,
        kFadeSeconds);
}

void LightReciever::Play(const std::string& clip) const {
    if (clip.empty()) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) sound->PlaySound(clip, transform().position());
}

STICKDUO_COMPONENT(LightReciever) {
    type.Field(FIELD(inactive))
        .Field(FIELD(active))
        .Required("movingPlatform", &LightReciever::movingPlatform)
        .Field(FIELD(activeSFX))
        .Field(FIELD(inactiveSFX))
        .Method("Active", &LightReciever::Active)
        .Method("Inactive", &LightReciever::Inactive);
}
