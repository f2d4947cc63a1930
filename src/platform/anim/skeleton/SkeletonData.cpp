/*
 * Answers lookups by name on a loaded rig: bones and slots by a scan, skins and animations through
 * maps from name to vector position.
 */
#include "platform/anim/skeleton/SkeletonData.h"

namespace Engine {

// Also used while the reader is still filling the list, where it finds only the bones added so
// far; that is how duplicates and parents listed too late are caught.
int SkeletonData::FindBone(const std::string& name) const {
    for (const auto& b : mBones)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (const auto& s : mSlots)
        if (s.name == name) return s.index;
    return -1;
}

const SkeletonSkin* SkeletonData::FindSkin(const std::string& name) const {
    auto it = mSkinIndex.find(name);
    return it == mSkinIndex.end() ? nullptr : mSkins[it->second].get();
}

const SkeletonClip* SkeletonData::FindAnimation(const std::string& name) const {
    auto it = mClipIndex.find(name);
    return it == mClipIndex.end() ? nullptr : mClips[it->second].get();
}

std::vector<std::string> SkeletonData::SkinNames() const {
    std::vector<std::string> out;
    for (const auto& s : mSkins) out.push_back(s->name());
    return out;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> out;
    for (const auto& c : mClips) out.push_back(c->name());
    return out;
}

}  // namespace Engine
