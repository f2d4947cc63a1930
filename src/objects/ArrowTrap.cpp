/*
 * Cycles a fixed set of arrows between launcher and flight, without creating or destroying any.
 * IEShoot times the draw-back and the volleys, Volley picks arrows, and Shoot arms and pushes
 * those that InLauncher accepts. Reload, run from Update, switches off arrows past their range and
 * puts them back on its next pass. The coroutine and Reload share no flag: an arrow's active state
 * and local x tell where it is in the cycle.
 */
#include "objects/ArrowTrap.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/RandomSource.h"
#include "platform/kit/bases/KillZone.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

namespace {
// Single volleys draw among the first three arrows.
constexpr int kSingleDrawCount = 3;
}  // namespace

void ArrowTrap::Awake() {
    arrowYPos.clear();
    for (const Ref<GameObject>& arrow : arrows) {
        GameObject* a = arrow.Get();
        // An empty slot still gets an entry, because Reload reads arrowYPos with the index of
        // `arrows`.
        arrowYPos.push_back(a ? a->transform().localPosition().y : 0.0f);
        if (a) Arm(*a, false);
    }
}

void ArrowTrap::Arm(GameObject& arrow, bool flying) {
    // Only a loosed arrow harms and moves: one resting in the launcher has its collider
    // and kill zone off and its body out of the simulation, so it costs nothing a step.
    if (Collider2D* collider = arrow.GetComponent<Collider2D>()) collider->enabled(flying);
    if (KillZone* zone = arrow.GetComponent<KillZone>()) zone->enabled(flying);
    if (Rigidbody2D* body = arrow.GetComponent<Rigidbody2D>()) body->simulated = flying;
}

void ArrowTrap::Start() {
    for (const Ref<Animator>& flame : fire)
        if (Animator* a = flame.Get()) a->Play("FireArrow", Random::Value());
    StartCoroutine(IEShoot());
}

void ArrowTrap::Update() { Reload(); }

Routine ArrowTrap::IEShoot() {
    // The tell comes out of the interval, so volleys keep their beat.
    const float warn = std::clamp(warnTime, 0.0f, shootInterval);
    Volley();
    for (;;) {
        // With the defaults this waits 2.0 - 0.4 = 1.6 s, and the tell adds 0.4 s, so the beat
        // stays 2 s. When warnTime reaches shootInterval the difference is 0, and the 0.02 s floor
        // still leaves a pause.
        co_await WaitForSeconds(std::max(shootInterval - warn, 0.02f));
        if (warn > 0.0f) {
            // In Single mode too, every resting arrow draws back, so the tell does not show which
            // one will fly. Those not loosed stay at local x -0.25.
            for (const Ref<GameObject>& arrow : arrows)
                if (GameObject* a = arrow.Get(); a && InLauncher(*a))
                    TransformTweens::LocalMoveX(a->transform(), -kDrawBack, warn).SetEase(Ease::OutQuad);
            if (!warnSFX.empty())
                SoundManager::Instance()->PlayPositional(warnSFX, transform().position(), maxDistanceSFX, false, 1.0f);
            co_await WaitForSeconds(warn);
        }
        Volley();
    }
}

void ArrowTrap::Volley() {
    if (!arrowShoot.empty())
        SoundManager::Instance()->PlayPositional(arrowShoot, transform().position(), maxDistanceSFX, false, 1.0f);
    if (shootMode == ShootMode::All) {
        for (const Ref<GameObject>& arrow : arrows)
            if (GameObject* a = arrow.Get()) Shoot(*a);
    } else if (static_cast<int>(arrows.size()) >= kSingleDrawCount) {
        // Draws index 0, 1 or 2; the size test above keeps it inside the list.
        if (GameObject* a = arrows[static_cast<size_t>(Random::Range(0, kSingleDrawCount))].Get()) Shoot(*a);
    }
}

bool ArrowTrap::InLauncher(const GameObject& arrow) {
    // Local x is 0 at rest and -0.25 when fully drawn back; the extra 0.01 absorbs rounding. An
    // arrow at 0.5 counts as flying.
    return arrow.activeInHierarchy() && std::abs(arrow.transform().localPosition().x) <= kDrawBack + 0.01f;
}

void ArrowTrap::Shoot(GameObject& arrow) {
    // An arrow still in flight flies on; only those in the launcher are loosed.
    if (!InLauncher(arrow)) return;
    Tweens::Kill(&arrow);  // the draw-back
    if (TrailRenderer* trail = arrow.GetComponent<TrailRenderer>()) {
        trail->Clear();
        trail->emitting = true;
    }
    // Comes before the impulse, so that the body is already in the simulation when it is pushed.
    Arm(arrow, true);
    // The arrow's up direction turned by r is (-sin r, cos r). At -90 degrees that is (1, 0), so
    // with the default speed the impulse is 12 along +x.
    const float r = arrow.transform().rotation() * Mathf::Deg2Rad;
    if (Rigidbody2D* body = arrow.GetComponent<Rigidbody2D>())
        body->AddForce(Vector2{-std::sin(r), std::cos(r)} * projectileSpeed, ForceMode2D::Impulse);
}

void ArrowTrap::Reload() {
    const Vector2 origin = transform().position();
    for (size_t i = 0; i < arrows.size(); ++i) {
        GameObject* arrow = arrows[i].Get();
        if (!arrow) continue;
        // With the default range of 10, an arrow 10.3 units from the trap is switched off on this
        // pass and returns to the launcher on the next.
        if (arrow->activeSelf()) {
            // Spent once it has flown its range.
            if (Vector2::Distance(arrow->transform().position(), origin) > arrowRange) arrow->SetActive(false);
            continue;
        }
        // Stopped and cleared before the arrow moves, or the trail would streak from where it was
        // spent back to the launcher.
        if (TrailRenderer* trail = arrow->GetComponent<TrailRenderer>()) {
            trail->emitting = false;
            trail->Clear();
        }
        arrow->SetActive(true);
        // Disarmed before it is moved, so it cannot harm anyone on its way back or while it
        // regrows.
        Arm(*arrow, false);
        Tweens::Kill(arrow);  // a regrowth or draw-back still running would fight this one
        Transform& t = arrow->transform();
        // x returns to 0, which InLauncher needs to accept the arrow again; y is its own row and z
        // is kept.
        t.localPosition({0.0f, arrowYPos[i], t.localPosition().z});
        t.localRotation(kRestRotation);
        t.localScale({0.0f, 0.0f, 1.0f});
        if (Rigidbody2D* body = arrow->GetComponent<Rigidbody2D>()) {
            // Speed left from the last flight would otherwise add to the next shot's impulse.
            body->velocity({0.0f, 0.0f});
            body->angularVelocity(0.0f);
        }
        TransformTweens::Scale(t, Vector3{kArrowScale, kArrowScale, 1.0f}, kRegrowTime);
    }
}

STICKDUO_ENUM(ShootMode, {"Single", ShootMode::Single}, {"All", ShootMode::All});

STICKDUO_COMPONENT(ArrowTrap) {
    type.Custom("shootMode",
                [](ArrowTrap& trap, const nlohmann::json& j, LoadContext& ctx) {
                    FieldCodec<ShootMode>::Read(j, trap.shootMode, ctx);
                    ArrowTrap* t = &trap;
                    // `arrows` is registered after shootMode and may not be read yet, so its size
                    // is checked in a deferred step. Single with two arrows then fails the load,
                    // while All accepts any number.
                    ctx.Defer([t](LoadContext& c) {
                        if (t->shootMode == ShootMode::Single && static_cast<int>(t->arrows.size()) < kSingleDrawCount)
                            c.Fail("Single draws among the first three arrows, but there are " +
                                   std::to_string(t->arrows.size()) + "; use All or add arrows");
                    });
                })
        .Field(FIELD(arrows))
        .Field(FIELD(fire))
        .Field(FIELD(projectileSpeed))
        .Field(FIELD(shootInterval))
        .Field(FIELD(arrowRange))
        .Field(FIELD(warnTime))
        .Field(FIELD(arrowShoot))
        .Field(FIELD(warnSFX))
        .Field(FIELD(maxDistanceSFX));
}
