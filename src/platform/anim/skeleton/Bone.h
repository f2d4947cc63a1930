#pragma once
// A bone of a posed skeleton: its local pose (relative to its parent, what animations
// write) and, after Skeleton::UpdateWorldTransform, its transform in skeleton space
// (units from the skeleton's origin, between the feet; flips of the skeleton included).
#include "platform/anim/skeleton/BonePose.h"
#include "platform/anim/skeleton/SkeletonData.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Affine2D.h"

namespace Engine {

class Bone {
public:
    Bone(const SkeletonData::BoneData& data, Bone* parent) : pose(data.setup), mData(&data), mParent(parent) {}

    const SkeletonData::BoneData& data() const { return *mData; }
    const std::string& name() const { return mData->name; }
    Bone* parent() const { return mParent; }

    // Bone space to skeleton space.
    const Affine2D& world() const { return mWorld; }
    Vector2 worldPosition() const { return mWorld.origin; }
    // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
    float worldRotation() const;
    // A point of the bone's space (units along and across the bone) in skeleton space.
    Vector2 LocalToWorld(Vector2 local) const { return mWorld.Apply(local); }
    // The far end of the bone (its length along its x axis).
    Vector2 tipPosition() const { return mWorld.Apply({mData->length, 0.0f}); }

    void SetToSetupPose() { pose = mData->setup; }

    // The local pose, written by animations and by code between updates.
    BonePose pose;

private:
    friend class Skeleton;
    const SkeletonData::BoneData* mData;
    Bone* mParent;
    Affine2D mWorld;
};

}  // namespace Engine
