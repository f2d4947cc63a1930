#pragma once
// An item that a magnet pulls to its holder (coins drawn to a stickman). Whatever finds
// the items (the game's magnet area) gives each its target and starts it following;
// the item then flies to the target every frame (Update), starting at
// followPositionSpeed and going faster the longer it flies, and keeps to the target
// once there (until it is picked or told to stop).
//
//   speed (units/s) = followPositionSpeed × (1 + followAcceleration × seconds following)
//
// The item moves through its transform, so a coin's static trigger goes with it.
// Following ends by itself when the target is destroyed.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class Transform;

class MagneticItem : public Component {
public:
    // Data.
    int magneticTypeID = 0;             // 0: any magnet may pull it; else only magnets of this type
    float followPositionSpeed = 5.0f;   // units/s when it starts
    float followAcceleration = 0.75f;   // share of followPositionSpeed gained per second

    void OnDisable() override;
    void Update() override;

    // The transform to fly to (a character's); null clears it and stops following.
    void SetTarget(Transform* target);
    void StartFollowing();
    void StopFollowing();

    bool isFollowing() const { return mFollowing; }
    Transform* target() const;

private:
    Ref<GameObject> mTarget;
    bool mFollowing = false;
    float mFollowTime = 0.0f;  // seconds since StartFollowing
};

}  // namespace Engine
