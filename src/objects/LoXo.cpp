/*
 * Plays a spring's bounce as a squash and a delayed return on both the coil's scale and the
 * plate's height. Awake must have stored the plate's resting height before the first bounce,
 * because the return ends there.
 */
#include "objects/LoXo.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

void LoXo::Awake() {
    if (GameObject* plate = loxoP2.Get()) mStartPosYLoxo2 = plate->transform().localPosition().y;
}

void LoXo::PlayFXLoXo() {
    GameObject* coil = loxoP1.Get();
    GameObject* plate = loxoP2.Get();
    if (!coil || !plate) return;
    // A bounce that starts while one plays takes over from where the parts are.
    Tweens::Kill(coil);
    // Killing also drops a delayed return of the earlier bounce, which would otherwise pull
    // against the new squash.
    Tweens::Kill(plate);
    TransformTweens::ScaleY(coil->transform(), 0.2f, kSquashSeconds).SetEase(Ease::OutQuad);
    TransformTweens::ScaleY(coil->transform(), 1.0f, kBounceSeconds).SetDelay(kSquashSeconds).SetEase(Ease::OutBounce);
    TransformTweens::LocalMoveY(plate->transform(), 0.4f, kSquashSeconds).SetEase(Ease::OutQuad);
    // Returns to the stored height, not the current one, which may be partway through a bounce.
    TransformTweens::LocalMoveY(plate->transform(), mStartPosYLoxo2, kBounceSeconds)
        .SetDelay(kSquashSeconds)
        .SetEase(Ease::OutBounce);
}

STICKDUO_COMPONENT(LoXo, "JumpPad") {
    type.Field(FIELD(loxoP1))
        .Field(FIELD(loxoP2))
        .Method("PlayFXLoXo", &LoXo::PlayFXLoXo)
        .Check([](LoXo& s, LoadContext& ctx) {
            ctx.field = "loxoP1";
            if (!s.loxoP1) ctx.Fail("is required: the spring's coil");
            ctx.field = "loxoP2";
            if (!s.loxoP2) ctx.Fail("is required: the spring's top plate");
        });
}
