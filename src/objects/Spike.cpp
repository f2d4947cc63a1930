#include "objects/Spike.h"

#include "level/StickmanKillzone.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/tween/TransformTweens.h"

using namespace Engine;

Routine Spike::StartTrap(Ref<GameObject> respawnPoint, float duration, float height) {
    if (StickmanKillzone* zone = gameObject()->GetComponent<StickmanKillzone>()) zone->respawnPoint = respawnPoint;
    // A zero-length beat would spin without waiting; the trap holds still instead.
    if (duration <= 0.0f) co_return;
    for (;;) {
        TransformTweens::LocalMoveY(transform(), -height, duration).SetEase(Ease::Linear).OnComplete([this, duration] {
            TransformTweens::LocalMoveY(transform(), 0.0f, duration).SetEase(Ease::Linear);
            if (!riseSFX.empty())
                SoundManager::Instance()->PlayPositional(riseSFX, transform().position(), maxDistanceSFX, false, 1.0f);
        });
        co_await WaitForSeconds(2.0f * duration);
    }
}

STICKDUO_COMPONENT(Spike) { type.Field(FIELD(riseSFX)).Field(FIELD(maxDistanceSFX)); }
