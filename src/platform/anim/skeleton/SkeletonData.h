#pragma once
// Everything shared by the skeletons of one rig, loaded once (SkeletonDataReader) and
// never changed: bones with their setup pose, slots in draw order, skins and
// animations by name. Instances pose themselves from it (Skeleton, AnimationState).
//
// Units: positions and lengths in world units of the rig (the stickman is about 1.6
// tall with its feet at the origin), angles in degrees counter-clockwise.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/skeleton/BonePose.h"
#include "platform/anim/skeleton/SkeletonClip.h"
#include "platform/anim/skeleton/SkeletonSkin.h"
#include "platform/engine/Color.h"
#include "platform/render/RectF.h"

namespace Engine {

class SkeletonData {
public:
    struct BoneData {
        std::string name;
        int index = 0;
        int parent = -1;      // -1 for the root, which is always bone 0
        float length = 0.0f;  // along the bone's x axis (for tools and drawing limbs)
        BonePose setup;
    };
    struct SlotData {
        std::string name;
        int index = 0;           // draw order: higher draws later, in front
        int bone = 0;
        std::string attachment;  // shown in the setup pose; "" = nothing
        Color color = Color::White();
        // Consecutive slots of one group draw all their outlines before their fills.
        std::string outlineGroup;
    };

    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    // The rig's name ("stickman").
    const std::string& name() const { return mName; }
    const std::vector<BoneData>& bones() const { return mBones; }
    const std::vector<SlotData>& slots() const { return mSlots; }
    // Index of a bone or slot; -1 when there is none of that name.
    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;

    // The skin that uses the rig's own colours, always there.
    const SkeletonSkin& defaultSkin() const { return *mSkins.front(); }
    // nullptr when unknown.
    const SkeletonSkin* FindSkin(const std::string& name) const;
    const SkeletonClip* FindAnimation(const std::string& name) const;
    // "default" first, then each style's skins in the order of the skins file.
    std::vector<std::string> SkinNames() const;
    // Sorted by name.
    std::vector<std::string> AnimationNames() const;
    const std::vector<std::unique_ptr<SkeletonClip>>& animations() const { return mClips; }

    // Pixels per unit the attachments are rasterised at.
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    // The part of the rig's space a view fits into its rectangle (the figure with room
    // for raised arms and hats).
    const RectF& viewBox() const { return mViewBox; }
    // Setup poses of every bone, by index.
    const std::vector<BonePose>& setupPoses() const { return mSetupPoses; }

private:
    friend class SkeletonDataReader;

    std::string mName;
    std::vector<BoneData> mBones;
    std::vector<SlotData> mSlots;
    std::vector<BonePose> mSetupPoses;
    std::vector<std::unique_ptr<SkeletonSkin>> mSkins;
    std::map<std::string, size_t, std::less<>> mSkinIndex;
    std::vector<std::unique_ptr<SkeletonClip>> mClips;
    std::map<std::string, size_t, std::less<>> mClipIndex;
    float mPixelsPerUnit = 256.0f;
    RectF mViewBox{-1.0f, -0.1f, 1.0f, 1.9f};
};

}  // namespace Engine
