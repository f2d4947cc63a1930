/*
 * Stores a clip's timelines and events and samples them at a given time. The Add methods lengthen
 * the duration as they go and mark the keyed bones and slots. ApplyBones and AttachmentAt then
 * only read, so sampling keeps no state between calls.
 */
#include "platform/anim/skeleton/SkeletonClip.h"

#include <algorithm>

namespace Engine {

SkeletonClip::SkeletonClip(std::string name, size_t boneCount, size_t slotCount)
    : mName(std::move(name)), mKeyedBones(boneCount, false), mKeyedSlots(slotCount, false) {}

// Every timeline's bone must be a valid index into both `setup` and `out`. Tracks without keys
// keep the setup value: setup rotation 30 with a key value of 15 gives 45, and setup scaleX 2 with
// a factor of 0.5 gives 1.
void SkeletonClip::ApplyBones(float time, const std::vector<BonePose>& setup, std::vector<BonePose>& out) const {
    for (const BoneTimeline& t : mBones) {
        const size_t b = static_cast<size_t>(t.bone);
        const BonePose& s = setup[b];
        BonePose p = s;
        float v[2];
        if (!t.rotate.empty()) {
            t.rotate.Evaluate(time, v);
            p.rotation = s.rotation + v[0];
        }
        if (!t.translate.empty()) {
            t.translate.Evaluate(time, v);
            p.x = s.x + v[0];
            p.y = s.y + v[1];
        }
        if (!t.scale.empty()) {
            t.scale.Evaluate(time, v);
            p.scaleX = s.scaleX * v[0];
            p.scaleY = s.scaleY * v[1];
        }
        out[b] = p;
    }
}

const std::string* SkeletonClip::AttachmentAt(const SlotTimeline& timeline, float time) {
    const auto& keys = timeline.attachment;
    if (keys.empty()) return nullptr;
    // The last key at or before `time` wins: with keys at 0 and 0.5, time 0.5 already gives the
    // second. Before the first key, the first one's name holds.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AttachmentKey& k) { return t < k.time; });
    return it == keys.begin() ? &keys.front().name : &(it - 1)->name;
}

void SkeletonClip::Extend(float time) { mDuration = std::max(mDuration, time); }

void SkeletonClip::AddBoneTimeline(BoneTimeline timeline) {
    Extend(timeline.rotate.lastTime());
    Extend(timeline.translate.lastTime());
    Extend(timeline.scale.lastTime());
    if (timeline.bone >= 0 && static_cast<size_t>(timeline.bone) < mKeyedBones.size())
        mKeyedBones[static_cast<size_t>(timeline.bone)] = true;
    mBones.push_back(std::move(timeline));
}

void SkeletonClip::AddSlotTimeline(SlotTimeline timeline) {
    if (!timeline.attachment.empty()) Extend(timeline.attachment.back().time);
    Extend(timeline.color.lastTime());
    if (timeline.slot >= 0 && static_cast<size_t>(timeline.slot) < mKeyedSlots.size())
        mKeyedSlots[static_cast<size_t>(timeline.slot)] = true;
    mSlots.push_back(std::move(timeline));
}

void SkeletonClip::AddEvent(Event event) {
    Extend(event.time);
    // Inserting after events of equal time keeps them in the order they were added.
    auto at = std::upper_bound(mEvents.begin(), mEvents.end(), event.time, [](float t, const Event& e) { return t < e.time; });
    mEvents.insert(at, std::move(event));
}

void SkeletonClip::SetMinimumDuration(float seconds) { Extend(seconds); }

}  // namespace Engine
