#include "objects/Spike.h"

#include <algorithm>

#include "level/StickmanKillzone.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TransformTweens.h"

using namespace Engine;

Routine Spike::StartTrap(Ref<GameObject> respawnPoint, float duration, float height) {
    StickmanKillzone* zone = gameObject()->GetComponent<StickmanKillzone>();
    if (zone) zone->respawnPoint = respawnPoint;
    // A zero-length beat would spin without waiting; the trap holds still instead.
    if (duration <= 0.0f) co_return;
    // Sunk deeper than its collider's top, a spike is wholly in the ground: its collider
    // and its kill zone go off for that part of the beat (it could not touch anyone, and a
    // moving collider costs the physics a rebuild every step).
    Collider2D* collider = gameObject()->GetComponent<Collider2D>();
    const float top = collider ? collider->bounds().max().y - transform().position().y : height;
    const float hidden = height > 0.0f ? std::clamp(1.0f - top / height, 0.0f, 1.0f) : 0.0f;  // share of the beat
    const float shown = 1.0f - hidden;
    for (;;) {
        TransformTweens::LocalMoveY(transform(), -height, duration).SetEase(Ease::Linear).OnComplete([this, duration] {
            TransformTweens::LocalMoveY(transform(), 0.0f, duration).SetEase(Ease::Linear);
            if (!riseSFX.empty())
                SoundManager::Instance()->PlayPositional(riseSFX, transform().position(), maxDistanceSFX, false, 1.0f);
        });
        if (hidden <= 0.0f || !collider) {
            co_await WaitForSeconds(2.0f * duration);
            continue;
        }
        co_await WaitForSeconds(duration * shown);
        collider->enabled(false);
        if (zone) zone->enabled(false);
        co_await WaitForSeconds(2.0f * duration * hidden);
        collider->enabled(true);
        if (zone) zone->enabled(true);
        co_await WaitForSeconds(duration * shown);
    }
}

STICKDUO_COMPONENT(Spike) { type.Field(FIELD(riseSFX)).Field(FIELD(maxDistanceSFX)); }
