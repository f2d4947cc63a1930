/*
 * Builds one posed instance of a shared rig and turns its local bone poses into skeleton-space
 * transforms. Slots keep both an attachment name and the attachment the current skin gives for it,
 * so changing skin only repeats the lookup. Pose and flip changes reach the world transforms at
 * the next UpdateWorldTransform; the constructor runs it once so a new skeleton can be read at
 * once.
 */
#include "platform/anim/skeleton/Skeleton.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"

namespace Engine {
namespace {

Affine2D LocalAffine(const BonePose& p) {
    float r = p.rotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    // Origin, then the images of the x and y axes: a 90 degree turn with scaleX 2 sends x to (0,
    // 2).
    return {{p.x, p.y}, {c * p.scaleX, s * p.scaleX}, {-s * p.scaleY, c * p.scaleY}};
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : mData(std::move(data)), mSkin(&mData->defaultSkin()) {
    // Children and slots hold pointers into this vector, so it must not reallocate while it is
    // filled.
    mBones.reserve(mData->bones().size());
    for (const auto& b : mData->bones())
        mBones.emplace_back(b, b.parent >= 0 ? &mBones[static_cast<size_t>(b.parent)] : nullptr);
    mSlots.reserve(mData->slots().size());
    for (const auto& s : mData->slots()) mSlots.emplace_back(s, &mBones[static_cast<size_t>(s.bone)]);
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = mData->FindBone(name);
    return i < 0 ? nullptr : &mBones[static_cast<size_t>(i)];
}

const Bone* Skeleton::FindBone(const std::string& name) const {
    int i = mData->FindBone(name);
    return i < 0 ? nullptr : &mBones[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int i = mData->FindSlot(name);
    return i < 0 ? nullptr : &mSlots[static_cast<size_t>(i)];
}

Vector2 Skeleton::BoneWorldPosition(const std::string& name) const {
    const Bone* b = FindBone(name);
    return b ? b->worldPosition() : Vector2{};
}

bool Skeleton::SetSkin(const std::string& name) {
    const SkeletonSkin* skin = mData->FindSkin(name);
    if (!skin) {
        if (mWarnedSkins.insert(name).second)
            Log::Warning("Skeleton \"" + mData->name() + "\" has no skin \"" + name + "\"; keeping \"" + mSkin->name() + "\"");
        return false;
    }
    mSkin = skin;
    // Names stay even when this skin lacks them, so a later skin can show them again.
    for (Slot& s : mSlots) s.mAttachment = mSkin->GetAttachment(s.data().index, s.mAttachmentName);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : mBones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : mSlots) {
        s.color = s.data().color;
        SetAttachment(s, s.data().attachment);
    }
}

bool Skeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
    Slot* s = FindSlot(slot);
    if (!s) return false;
    SetAttachment(*s, attachment);
    return true;
}

void Skeleton::SetAttachment(Slot& slot, const std::string& attachment) {
    if (slot.mAttachmentName != attachment) slot.mAttachmentName = attachment;
    slot.mAttachment = mSkin->GetAttachment(slot.data().index, attachment);
}

void Skeleton::UpdateWorldTransform() {
    // The flip acts as the parent of the root: with flipX, a root at x = 1 lands at x = -1 and its
    // children follow.
    Affine2D flip{{0, 0}, {mFlipX ? -1.0f : 1.0f, 0.0f}, {0.0f, mFlipY ? -1.0f : 1.0f}};
    // Relies on parents standing before their children, so the parent's transform read here is
    // already this pass's.
    for (Bone& b : mBones) b.mWorld = Affine2D::Compose(b.mParent ? b.mParent->mWorld : flip, LocalAffine(b.pose));
}

}  // namespace Engine
