#pragma once
// Moves its object (a camera, usually) after a target: each LateUpdate the position
// glides toward the target's position plus `offset` with a critically damped spring
// (SmoothDamp: it arrives in about `smoothTime` seconds without overshooting, never
// faster than maxSpeed); smoothTime 0 follows exactly. z is kept. With useBounds the
// camera's view stays inside [boundsMin, boundsMax] (centred where the bounds are
// narrower than the view). When orthographicSize is above 0 it is the zoom of the
// camera it drives (the Camera on this object, else the main camera).
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"

namespace Engine {

class FollowCamera : public Component {
public:
    Ref<GameObject> target;
    Vector3 offset;
    float smoothTime = 0.25f;
    float maxSpeed = 1e6f;
    bool followX = true;
    bool followY = true;
    bool following = true;
    float orthographicSize = 0.0f;  // 0 = leave the camera's size alone
    bool useBounds = false;
    Vector2 boundsMin{-1e6f, -1e6f};
    Vector2 boundsMax{1e6f, 1e6f};

    // Follows another object (null stops following).
    void Follow(GameObject* newTarget);
    void StopFollowing() { following = false; }
    void StartFollowing() { following = true; }
    // Jumps to where it would come to rest.
    void SnapToTarget();

    void LateUpdate() override;

    // Moves `current` toward `target` like a critically damped spring reaching it in
    // about `smoothTime`; `velocity` carries the motion between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

private:
    Camera* DrivenCamera() const;
    Vector2 Goal() const;
    Vector2 Clamp(Vector2 p) const;
    Vector2 mVelocity;
};

}  // namespace Engine
