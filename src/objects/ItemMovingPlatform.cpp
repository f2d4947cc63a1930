/*
 * Runs a platform's single trip as a chain of tweens. Awake records the origin and lays out the
 * rail; the first tagged entry starts the outward tween, whose completion either finishes the trip
 * or starts the return leg. Both ways end in Finish, which switches the triggers off and lets
 * Rotate open the door. The load check covers the destination, duration and door settings that
 * this chain depends on.
 */
#include "objects/ItemMovingPlatform.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/tween/TransformTweens.h"

using namespace Engine;

namespace {

// Positions closer than this along an axis count as the same (level data is typed by hand).
constexpr float kRailAxisTolerance = 1e-3f;

}  // namespace

void ItemMovingPlatform::Awake() {
    // Taken before any tween moves the platform, because it is both the rail's start and the
    // target of the return leg.
    mOrigin = transform().position();
    mMoved = false;
    LineRenderer* rail = gameObject()->GetComponent<LineRenderer>();
    GameObject* end = destination.Get();
    if (!rail || !end) return;
    const Vector3 to = end->transform().position();
    Vector3 offset;
    bool drawn = true;
    // From (0, 0) to (5, 0) the rail runs from (-0.12, -0.02) to (4.88, -0.02). From (0, 0) to (3,
    // 4) neither test passes and the rail is left without points.
    if (std::fabs(to.y - mOrigin.y) < kRailAxisTolerance) offset = Vector3(-0.12f, -0.02f, 0.0f);
    else if (std::fabs(to.x - mOrigin.x) < kRailAxisTolerance) offset = Vector3(-0.02f, -0.12f, 0.0f);
    else drawn = false;
    rail->useWorldSpace = true;
    if (drawn) rail->SetPositions({mOrigin + offset, Vector3(to.x + offset.x, to.y + offset.y, mOrigin.z)});
    else rail->SetPositions({});
}

void ItemMovingPlatform::OnTriggerEnter2D(Collider2D& other) {
    if (mMoved || !other.CompareTag("Player")) return;
    GameObject* end = destination.Get();
    if (!end) return;
    // Set before the tween starts, so a second entry during or after the trip cannot start another
    // one.
    mMoved = true;
    if (SoundManager* sound = SoundManager::Instance(); sound && !moveSound.empty())
        sound->PlayPositional(moveSound, transform().position(), 20.0f, false, 1.0f);
    const Vector3 to = end->transform().position();
    // Only the destination's x and y are used: the platform keeps its own z, so it stays at the
    // same depth.
    TransformTweens::Move(transform(), Vector3(to.x, to.y, mOrigin.z), duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            if (!roundTrip) return Finish();
            TransformTweens::Move(transform(), mOrigin, duration).SetEase(Ease::Linear).OnComplete([this] { Finish(); });
        });
}

void ItemMovingPlatform::Finish() {
    mFinished = true;
    // The trip is made once an attempt: its trigger area goes off. The solid stays, so a
    // rider still stands on it (and the controller stops carrying it once it steps off).
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>())
        if (c->isTrigger) c->enabled(false);
    Rotate();
}

void ItemMovingPlatform::Rotate() {
    HingeJoint2D* door = door1.Get();
    // The test for 0 also protects the division that sets the motor's speed.
    if (!rotateOnComplete || !door || angleRotate == 0.0f) return;
    door->useLimits = true;
    door->upperAngle = angleRotate;
    door->useMotor = true;
    // The quotient is only a sign, so the size of the angle does not change the speed: 45 and 90
    // both give 200 degrees/s.
    door->motorSpeed = kDoorSpeed * angleRotate / std::fabs(angleRotate);
}

STICKDUO_COMPONENT(ItemMovingPlatform) {
    type.Field(FIELD(destination))
        .Field(FIELD(duration))
        .Field(FIELD(roundTrip))
        .Field(FIELD(rotateOnComplete))
        .Field(FIELD(door1))
        .Field(FIELD(angleRotate))
        .Field(FIELD(moveSound))
        .Check([](ItemMovingPlatform& p, LoadContext& ctx) {
            ctx.field = "destination";
            if (!p.destination) ctx.Fail("is required: the object the platform travels to");
            if (p.destination->transform().IsChildOf(&p.transform()))
                ctx.Fail("must not be the platform or a child of it (it would travel along)");
            ctx.field = "duration";
            // Written as a negation so that NaN is refused along with 0 and negative values.
            if (!(p.duration > 0.0f)) ctx.Fail("must be more than 0 seconds");
            // A platform that does not rotate may leave door1 empty and angleRotate at 0.
            if (!p.rotateOnComplete) return;
            ctx.field = "door1";
            if (!p.door1) ctx.Fail("is required with rotateOnComplete: the door's hinge");
            ctx.field = "angleRotate";
            if (p.angleRotate == 0.0f) ctx.Fail("must not be 0 with rotateOnComplete (its sign is the way it opens)");
        });
}
