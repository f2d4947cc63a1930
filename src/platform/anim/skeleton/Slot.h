#pragma once
// A slot of a posed skeleton: which attachment it shows now (resolved in the
// skeleton's skin) and its tint.
#include <string>

#include "platform/anim/skeleton/SkeletonAttachment.h"
#include "platform/anim/skeleton/SkeletonData.h"
#include "platform/engine/Color.h"

namespace Engine {

class Bone;

class Slot {
public:
    Slot(const SkeletonData::SlotData& data, Bone* bone) : color(data.color), mData(&data), mBone(bone) {}

    const SkeletonData::SlotData& data() const { return *mData; }
    const std::string& name() const { return mData->name; }
    Bone& bone() const { return *mBone; }
    // The attachment's name ("" = none) and the attachment the skin has by that name
    // (null when the skin has none: the slot draws nothing).
    const std::string& attachmentName() const { return mAttachmentName; }
    const SkeletonAttachment* attachment() const { return mAttachment; }

    // Multiplies the attachment's colours (alpha included).
    Color color;

private:
    friend class Skeleton;
    const SkeletonData::SlotData* mData;
    Bone* mBone;
    std::string mAttachmentName;
    const SkeletonAttachment* mAttachment = nullptr;
};

}  // namespace Engine
