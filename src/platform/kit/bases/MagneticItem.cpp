/*
 * Flies an item toward its target by moving the transform each frame, faster the longer
 * mFollowTime has run. SetTarget must come before StartFollowing, which does nothing without a
 * target. Stopping resets the time but keeps the target, so a later start resumes toward it at the
 * base speed.
 */
#include "platform/kit/bases/MagneticItem.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Engine {

Transform* MagneticItem::target() const {
    GameObject* go = mTarget.Get();
    return go ? &go->transform() : nullptr;
}

void MagneticItem::SetTarget(Transform* t) {
    mTarget = t ? t->gameObject() : nullptr;
    if (!t) StopFollowing();
}

void MagneticItem::StartFollowing() {
    if (!mTarget) return;
    // A second magnet taking over keeps the speed reached so far.
    if (!mFollowing) mFollowTime = 0.0f;
    mFollowing = true;
}

void MagneticItem::StopFollowing() {
    mFollowing = false;
    mFollowTime = 0.0f;
}

void MagneticItem::OnDisable() { StopFollowing(); }

void MagneticItem::Update() {
    if (!mFollowing) return;
    Transform* t = target();
    if (!t) {
        StopFollowing();
        return;
    }
    float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    mFollowTime += dt;
    // With speed 5 and acceleration 0.75, two seconds of following give 5 * (1 + 1.5) = 12.5
    // units/s.
    float speed = followPositionSpeed * (1.0f + followAcceleration * mFollowTime);
    Vector3 from = transform().position();
    Vector3 to = t->position();
    Vector2 d{to.x - from.x, to.y - from.y};
    float distance = d.Magnitude();
    // A target within one step is landed on exactly, so the item never overshoots; the
    // tiny-distance test below also keeps the division from dividing by zero.
    float step = speed * dt;
    // z stays: the item keeps its draw depth.
    if (distance <= step || distance < 1e-6f) transform().position({to.x, to.y, from.z});
    else transform().position({from.x + d.x / distance * step, from.y + d.y / distance * step, from.z});
}

STICKDUO_COMPONENT(MagneticItem) {
    type.Field(FIELD(magneticTypeID))
        .Field(FIELD(followPositionSpeed))
        .Field(FIELD(followAcceleration))
        .Method("StartFollowing", &MagneticItem::StartFollowing)
        .Method("StopFollowing", &MagneticItem::StopFollowing);
}

}  // namespace Engine
