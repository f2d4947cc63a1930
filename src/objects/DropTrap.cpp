/*
 * Carries a hanging object from an idle sway through a warning shake to a physics fall, then
 * disarms it. The trigger starts the shake, the end of the shake calls Drop, and Drop sets
 * mDropped, which opens the rest check in Update. The killzone's enabled flag is both the harm and
 * the sign that the rest check still has work to do.
 */
#include "objects/DropTrap.h"

#include "level/StickmanKillzone.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

namespace {
// A fallen object must be still this long before its harm goes off (a bounce is not rest).
constexpr float kDropTrapRestTime = 0.25f;
}  // namespace

void DropTrap::Start() {
    GameObject* go = trap.Get();
    if (!go) return;
    // Forced off whatever the data says, so the object starts out harmless.
    if (StickmanKillzone* zone = killzone.Get()) zone->enabled(false);
    TransformTweens::ShakeRotation(go->transform(), 1.0f, Vector3{0.0f, 0.0f, 5.0f}, 30.0f, 20.0f, true).SetLoops(-1);
}

void DropTrap::OnTriggerEnter2D(Collider2D& other) {
    GameObject* go = trap.Get();
    if (!go || mDropped || !other.gameObject()->CompareTag("Player")) return;
    Tweens::Kill(go);
    if (!warnSFX.empty())
        SoundManager::Instance()->PlayPositional(warnSFX, transform().position(), maxDistanceSFX, false, 1.0f);
    TransformTweens::ShakeRotation(go->transform(), dropDelay, Vector3{0.0f, 0.0f, 40.0f}, 30.0f, 20.0f, false)
        .OnComplete([this] { Drop(); });
}

void DropTrap::Drop() {
    GameObject* go = trap.Get();
    // A trap that already has a Rigidbody2D does not drop through here, and mDropped then stays
    // false.
    if (!go || mDropped || go->GetComponent<Rigidbody2D>()) return;
    mDropped = true;
    Tweens::Kill(go);  // the other shakes end here: they would fight the fall
    if (!dropSFX.empty())
        SoundManager::Instance()->PlayPositional(dropSFX, transform().position(), maxDistanceSFX, false, 1.0f);
    mBody = go->AddComponent<Rigidbody2D>();
    if (StickmanKillzone* zone = killzone.Get()) zone->enabled(true);
}

void DropTrap::Update() {
    if (!mDropped) return;
    StickmanKillzone* zone = killzone.Get();
    Rigidbody2D* body = mBody.Get();
    if (!zone || !zone->enabled() || !body) return;
    // One frame at or above restSpeed resets the count, so the stillness must be unbroken: at 0.05
    // s a frame it takes about five slow frames in a row. The wait also covers the first moments
    // of the fall, when the speed is still near 0.
    mRestFor = body->velocity().Magnitude() < restSpeed ? mRestFor + Time::deltaTime() : 0.0f;
    if (mRestFor >= kDropTrapRestTime) zone->enabled(false);
}

bool DropTrap::harmful() const {
    const StickmanKillzone* zone = killzone.Get();
    return zone && zone->enabled();
}

STICKDUO_COMPONENT(DropTrap) {
    type.Field(FIELD(trap))
        .Field(FIELD(killzone))
        .Field(FIELD(dropDelay))
        .Field(FIELD(dropSFX))
        .Field(FIELD(warnSFX))
        .Field(FIELD(maxDistanceSFX))
        .Field(FIELD(restSpeed));
}
