/*
 * Each LateUpdate sets the driven camera's zoom, works out a goal from the target, offset and
 * bounds, and glides this object's position toward it. Goal and Clamp are shared with
 * SnapToTarget, so a snap lands where the glide would end. mVelocity carries the glide from one
 * update to the next.
 */
#include "platform/render/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

namespace Engine {

float FollowCamera::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    // Leaves the velocity alone while time stands still, and keeps the division by dt below valid.
    if (dt <= 0.0f) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);  // ~exp(-x)
    float change = current - target;
    // Limits the distance the spring feels, and so its speed: maxSpeed 10 with smoothTime 0.25
    // pulls as if the target were at most 2.5 units away.
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    float goal = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never pass the target.
    if ((target - current > 0.0f) == (out > target)) {
        // The velocity becomes 0 as well, since out now equals target.
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

void FollowCamera::Follow(GameObject* newTarget) {
    target = newTarget;
    following = newTarget != nullptr;
}

Camera* FollowCamera::DrivenCamera() const {
    if (Camera* own = GetComponent<Camera>()) return own;
    return Camera::main();
}

Vector2 FollowCamera::Goal() const {
    Vector3 here = transform().position();
    Vector2 goal{here.x, here.y};
    if (GameObject* t = target.Get()) {
        Vector3 p = t->transform().position() + offset;
        // An axis not followed keeps the object's own coordinate, though Clamp may still move it.
        if (followX) goal.x = p.x;
        if (followY) goal.y = p.y;
    }
    return Clamp(goal);
}

Vector2 FollowCamera::Clamp(Vector2 p) const {
    if (!useBounds) return p;
    Camera* cam = DrivenCamera();
    float halfH = cam ? cam->orthographicSize : 0.0f, halfW = cam ? cam->orthographicSize * cam->aspect() : 0.0f;
    auto axis = [](float v, float lo, float hi, float half) {
        // With bounds 0 to 10, a half view of 6 gives the centre, 5, and a half view of 3 allows 3
        // to 7. This test also keeps std::clamp from getting a low limit above its high one.
        if (hi - lo <= 2.0f * half) return (lo + hi) * 0.5f;
        return std::clamp(v, lo + half, hi - half);
    };
    return {axis(p.x, boundsMin.x, boundsMax.x, halfW), axis(p.y, boundsMin.y, boundsMax.y, halfH)};
}

void FollowCamera::SnapToTarget() {
    if (orthographicSize > 0.0f)
        if (Camera* cam = DrivenCamera()) cam->orthographicSize = orthographicSize;
    // Comes after the zoom is set, because Clamp reads the camera's size.
    Vector2 g = Goal();
    Vector3 here = transform().position();
    transform().position({g.x, g.y, here.z});
    // Motion left over from before the jump would carry the next update off the goal.
    mVelocity = {};
}

void FollowCamera::LateUpdate() {
    if (orthographicSize > 0.0f)
        if (Camera* cam = DrivenCamera()) cam->orthographicSize = orthographicSize;
    if (!following || !target) return;
    Vector2 g = Goal();
    Vector3 here = transform().position();
    float dt = Time::deltaTime();
    Vector2 next = g;
    if (smoothTime > 0.0f) {
        next.x = SmoothDamp(here.x, g.x, mVelocity.x, smoothTime, maxSpeed, dt);
        next.y = SmoothDamp(here.y, g.y, mVelocity.y, smoothTime, maxSpeed, dt);
    }
    transform().position({next.x, next.y, here.z});
}

STICKDUO_COMPONENT(FollowCamera) {
    type.Field(FIELD(target))
        .Field(FIELD(offset))
        .Field(FIELD(smoothTime))
        .Field(FIELD(maxSpeed))
        .Field(FIELD(followX))
        .Field(FIELD(followY))
        .Field(FIELD(following))
        .Field(FIELD(orthographicSize))
        .Field(FIELD(useBounds))
        .Field(FIELD(boundsMin))
        .Field(FIELD(boundsMax));
}

}  // namespace Engine
