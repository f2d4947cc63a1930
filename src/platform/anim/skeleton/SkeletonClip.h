#pragma once
// One named animation of a skeleton: keyframed offsets of bones from their setup pose
// (rotation added, translation added, scale multiplied), attachment switches and
// colours of slots, and named events. Times are seconds from the start of the clip.
#include <string>
#include <vector>

#include "platform/anim/skeleton/BonePose.h"
#include "platform/anim/skeleton/KeyframeTrack.h"
#include "platform/engine/Color.h"

namespace Engine {

class SkeletonClip {
public:
    struct BoneTimeline {
        int bone = -1;
        KeyframeTrack rotate{1};     // degrees added to the setup rotation
        KeyframeTrack translate{2};  // units added to the setup position (parent's space)
        KeyframeTrack scale{2};      // factors of the setup scale
    };
    struct AttachmentKey {
        float time = 0.0f;
        std::string name;  // "" hides the slot's picture
    };
    struct SlotTimeline {
        int slot = -1;
        std::vector<AttachmentKey> attachment;  // stepped: each key holds until the next
        KeyframeTrack color{4};                 // the slot's tint, r g b a
    };
    struct Event {
        float time = 0.0f;
        std::string name;
    };

    SkeletonClip(std::string name, size_t boneCount, size_t slotCount);

    const std::string& name() const { return mName; }
    // Length in seconds: the last key or event, unless the data gave a longer one.
    float duration() const { return mDuration; }
    const std::vector<BoneTimeline>& boneTimelines() const { return mBones; }
    const std::vector<SlotTimeline>& slotTimelines() const { return mSlots; }
    const std::vector<Event>& events() const { return mEvents; }
    bool KeysBone(int bone) const { return bone >= 0 && static_cast<size_t>(bone) < mKeyedBones.size() && mKeyedBones[static_cast<size_t>(bone)]; }
    bool KeysSlot(int slot) const { return slot >= 0 && static_cast<size_t>(slot) < mKeyedSlots.size() && mKeyedSlots[static_cast<size_t>(slot)]; }

    // For each bone this clip animates, `out[bone]` := its pose at `time` (setup pose
    // plus the offsets). Other bones are left alone.
    void ApplyBones(float time, const std::vector<BonePose>& setup, std::vector<BonePose>& out) const;
    // The attachment name a slot timeline asks for at `time`; nullptr when it has no
    // attachment keys.
    static const std::string* AttachmentAt(const SlotTimeline& timeline, float time);

    // Building (the data reader).
    void AddBoneTimeline(BoneTimeline timeline);
    void AddSlotTimeline(SlotTimeline timeline);
    void AddEvent(Event event);
    // At least the last key or event (a longer hold at the end is allowed).
    void SetMinimumDuration(float seconds);

private:
    void Extend(float time);

    std::string mName;
    float mDuration = 0.0f;
    std::vector<BoneTimeline> mBones;
    std::vector<SlotTimeline> mSlots;
    std::vector<Event> mEvents;
    std::vector<bool> mKeyedBones;
    std::vector<bool> mKeyedSlots;
};

}  // namespace Engine
