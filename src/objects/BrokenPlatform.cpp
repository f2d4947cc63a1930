/*
 * Runs a platform through a loop of shaking, vanishing and growing back, each stage started by the
 * end of a tween. The trigger callbacks filter touches through FromAbove and call Break; its last
 * shake calls Gone, whose timer calls Back. mShaking is set in Break and stays set until Back, so
 * touches in between are ignored. Awake must have found the first child, since Break does nothing
 * without it.
 */
#include "objects/BrokenPlatform.h"

#include <algorithm>

#include "objects/PlatformRider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

namespace {

// Feet resting on the top sit a skin's width above it, or this far into it.
constexpr float kBrokenFeetSlop = 0.05f;

// The platform's top: the highest solid collider on it or its children.
float BrokenPlatformTop(const GameObject& go) {
    float top = go.transform().position().y;
    bool found = false;
    for (Collider2D* c : go.GetComponentsInChildren<Collider2D>()) {
        if (c->isTrigger) continue;
        float y = c->bounds().max().y;
        // The first solid collider replaces the starting y instead of competing with it: with the
        // pivot at 3 and tops at 2.4 and 2.5 the result is 2.5, not 3.
        top = found ? std::max(top, y) : y;
        found = true;
    }
    return top;
}

}  // namespace

void BrokenPlatform::Awake() {
    Emit(breakDelayEffect.Get(), 0.0f);
    Emit(respawnEffect.Get(), 0.0f);
    sprite = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

bool BrokenPlatform::FromAbove(const Collider2D& other) const {
    if (!IsPlatformRider(other)) return false;
    // With the top at 2, feet at 1.96 pass and feet at 1.9 do not.
    return other.bounds().min().y >= BrokenPlatformTop(*gameObject()) - kBrokenFeetSlop;
}

void BrokenPlatform::OnTriggerEnter2D(Collider2D& other) {
    if (!mShaking && FromAbove(other)) Break();
}

// Catches what entry refused: a stickman whose feet were too low on entering may get onto the top
// later. Being grounded is asked for here, while entering from above needs no such test.
void BrokenPlatform::OnTriggerStay2D(Collider2D& other) {
    if (mShaking || !FromAbove(other)) return;
    auto* controller = other.gameObject()->GetComponentInParent<CharacterController>();
    if (controller && controller->State().IsGrounded) Break();
}

void BrokenPlatform::Break() {
    if (mShaking || !sprite) return;
    mShaking = true;
    Emit(breakDelayEffect.Get(), 20.0f);
    Play(platformBreakingSound);
    // Every piece shakes for breakDelay; the platform goes when the last shake ends.
    mPiecesLeft = sprite->childCount();
    for (Transform* piece : sprite->children()) {
        TransformTweens::ShakeRotation(*piece, breakDelay, Vector3(0.0f, 0.0f, 20.0f), 30.0f, 20.0f, false)
            .OnComplete([this] {
                // The shakes report one by one; the one that brings the count to 0 goes on to
                // Gone.
                if (--mPiecesLeft == 0) Gone();
            });
    }
    // With no pieces there is no shake to report back, so the platform goes at once.
    if (mPiecesLeft == 0) Gone();
}

void BrokenPlatform::Gone() {
    Play(platformExplodeSound);
    Emit(breakDelayEffect.Get(), 0.0f);
    Emit(respawnEffect.Get(), 0.0f);
    // Has to come before the respawn timer below, which is a tween on this same object and would
    // be killed too.
    Tweens::Kill(gameObject());  // a growth still running, when it broke again while growing
    if (ParticleSystem* burst = breakEffect.Get()) burst->Play();
    gameObject()->SetActive(false);
    // The shakes may leave pieces tilted, so the turns are cleared while the platform is hidden.
    sprite->localRotation(0.0f);
    for (Transform* piece : sprite->children()) piece->localRotation(0.0f);
    // The scale is already 1: a timer that lives and dies with this object.
    TransformTweens::Scale(transform(), 1.0f, respawnDelay).SetEase(Ease::Linear).OnComplete([this] { Back(); });
}

void BrokenPlatform::Back() {
    Play(platformAppearSound);
    Emit(respawnEffect.Get(), 20.0f);
    gameObject()->SetActive(true);
    transform().localScale(Vector3(0.0f, 0.0f, 1.0f));
    mShaking = false;
    TransformTweens::Scale(transform(), Vector3::One(), kGrowSeconds).OnComplete([this] {
        Emit(respawnEffect.Get(), 0.0f);
    });
}

void BrokenPlatform::Play(const std::string& clip) const {
    if (clip.empty()) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayPositional(clip, transform().position(), kSoundDistance, false, 1.0f);
}

// Rate 0 stops new particles without stopping the effect, so those already out can live out their
// time.
void BrokenPlatform::Emit(ParticleSystem* effect, float rate) {
    if (!effect) return;
    effect->rateOverTime = rate;
    if (rate > 0.0f && !effect->isPlaying()) effect->Play();
}

STICKDUO_COMPONENT(BrokenPlatform) {
    type.Field(FIELD(breakDelay))
        .Field(FIELD(respawnDelay))
        .Field(FIELD(breakEffect))
        .Field(FIELD(breakDelayEffect))
        .Field(FIELD(respawnEffect))
        .Field(FIELD(platformBreakingSound))
        .Field(FIELD(platformExplodeSound))
        .Field(FIELD(platformAppearSound))
        .Check([](BrokenPlatform& p, LoadContext& ctx) {
            const Transform& t = p.transform();
            ctx.field = "sprite";
            if (t.childCount() == 0 || t.GetChild(0)->childCount() == 0)
                ctx.Fail("a broken platform needs a first child holding its pieces");
            // Both kinds are needed: the solid one gives FromAbove its top, the trigger brings the
            // touches.
            bool solid = false, trigger = false;
            for (Collider2D* c : p.gameObject()->GetComponentsInChildren<Collider2D>(true))
                (c->isTrigger ? trigger : solid) = true;
            ctx.field = "colliders";
            if (!solid || !trigger) ctx.Fail("a broken platform needs a solid collider and a trigger above it");
            ctx.field = "breakDelay";
            if (p.breakDelay < 0.0f) ctx.Fail("must not be negative");
            ctx.field = "respawnDelay";
            if (p.respawnDelay < 0.0f) ctx.Fail("must not be negative");
        });
}
