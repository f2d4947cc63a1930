#pragma once
// One posed instance of a rig: bones with their local poses and world transforms,
// slots with their attachments, the skin it wears and which way it faces.
//
//   Skeleton skeleton(SkeletonLibrary::Default().Get("stickman"));
//   skeleton.SetSkin("7_2");
//   skeleton.SetToSetupPose();
//   state.Apply(skeleton);              // an AnimationState writes the local poses
//   skeleton.UpdateWorldTransform();    // then the world transforms follow
//   Vector2 hand = skeleton.FindBone("handF")->worldPosition();
//
// World transforms are in skeleton space: units from the skeleton's origin (the feet),
// y up, with flipX / flipY mirroring the whole figure about its origin. They are only
// as fresh as the last UpdateWorldTransform.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/skeleton/Bone.h"
#include "platform/anim/skeleton/SkeletonData.h"
#include "platform/anim/skeleton/Slot.h"
#include "platform/engine/Color.h"

namespace Engine {

class Skeleton {
public:
    // `data` must not be null.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;
    Skeleton(Skeleton&&) noexcept = default;
    Skeleton& operator=(Skeleton&&) noexcept = default;

    const SkeletonData& data() const { return *mData; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return mData; }

    std::vector<Bone>& bones() { return mBones; }
    const std::vector<Bone>& bones() const { return mBones; }
    std::vector<Slot>& slots() { return mSlots; }
    const std::vector<Slot>& slots() const { return mSlots; }
    Bone& root() { return mBones.front(); }
    // nullptr when there is none of that name.
    Bone* FindBone(const std::string& name);
    const Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name);
    // Skeleton-space position of a bone (zero for an unknown name).
    Vector2 BoneWorldPosition(const std::string& name) const;

    // Wears the skin of that name: every slot shows the skin's attachment of the name it
    // shows now. An unknown name keeps the current skin, logs a warning (once per name
    // for this skeleton) and returns false.
    bool SetSkin(const std::string& name);
    const SkeletonSkin& skin() const { return *mSkin; }
    const std::string& skinName() const { return mSkin->name(); }

    // Bones and slots back to the rig's setup pose.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Setup attachments and colours.
    void SetSlotsToSetupPose();
    // Shows the attachment `attachment` ("" = nothing) in a slot. False for an unknown
    // slot; an attachment the skin does not have shows nothing.
    bool SetAttachment(const std::string& slot, const std::string& attachment);
    void SetAttachment(Slot& slot, const std::string& attachment);

    // Recomputes every bone's world transform from the local poses (parents first).
    void UpdateWorldTransform();

    // Mirrors the figure left-right (facing) or upside down.
    bool flipX() const { return mFlipX; }
    void flipX(bool value) { mFlipX = value; }
    bool flipY() const { return mFlipY; }
    void flipY(bool value) { mFlipY = value; }

    // Multiplies every slot's colour when drawn.
    Color color = Color::White();

private:
    std::shared_ptr<const SkeletonData> mData;
    std::vector<Bone> mBones;
    std::vector<Slot> mSlots;
    const SkeletonSkin* mSkin;
    bool mFlipX = false;
    bool mFlipY = false;
    std::set<std::string> mWarnedSkins;
};

}  // namespace Engine
