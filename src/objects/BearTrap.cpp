/*
 * Drives the jaw with one endless coroutine, which Start launches only when a jaw is set. IECycle
 * starts short local y tweens and paces them with its own waits, each at least as long as the
 * tween it follows. After each wait it fetches the jaw again through Jaw, so the cycle ends
 * instead of moving a jaw that has gone meanwhile.
 */
#include "objects/BearTrap.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/tween/TransformTweens.h"

using namespace Engine;

void BearTrap::Start() {
    if (Jaw()) StartCoroutine(IECycle());
}

Transform* BearTrap::Jaw() const {
    GameObject* go = thorn.Get();
    return go ? &go->transform() : nullptr;
}

Routine BearTrap::IECycle() {
    // The quiver stays inside the open rest, however the data sets it.
    const float warn = std::clamp(warnTime, 0.0f, kOpenRest - kOpenTime);
    for (;;) {
        Transform* jaw = Jaw();
        if (!jaw) co_return;
        if (!snapSFX.empty())
            SoundManager::Instance()->PlayPositional(snapSFX, transform().position(), maxDistanceSFX, false, 1.0f);
        TransformTweens::LocalMoveY(*jaw, -1.0f, kSnapTime);
        co_await WaitForSeconds(kShutRest);
        if (!(jaw = Jaw())) co_return;
        TransformTweens::LocalMoveY(*jaw, 0.0f, kOpenTime).SetEase(Ease::OutQuart);
        // The two open waits add up to kOpenRest whatever the warning: with 0.35 s they are 0.883
        // and 0.35.
        co_await WaitForSeconds(kOpenRest - warn);
        if (warn > 0.0f) {
            if (!(jaw = Jaw())) co_return;
            TransformTweens::ShakeRotation(*jaw, warn, Vector3{0.0f, 0.0f, 4.0f}, 40.0f, 20.0f, false);
            if (!warnSFX.empty())
                SoundManager::Instance()->PlayPositional(warnSFX, transform().position(), maxDistanceSFX, false, 1.0f);
            co_await WaitForSeconds(warn);
            // Clears any tilt the shake left, so the next snap starts level.
            if ((jaw = Jaw())) jaw->localRotation(0.0f);
        }
    }
}

STICKDUO_COMPONENT(BearTrap) {
    type.Field(FIELD(thorn)).Field(FIELD(warnTime)).Field(FIELD(snapSFX)).Field(FIELD(warnSFX)).Field(FIELD(maxDistanceSFX));
}
