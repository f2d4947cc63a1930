/*
 * Holds attachments in one name map per slot, indexed by slot number. The number of slots is fixed
 * at construction; a slot outside it is ignored when setting and gives null or an empty list when
 * reading.
 */
#include "platform/anim/skeleton/SkeletonSkin.h"

namespace Engine {

SkeletonSkin::SkeletonSkin(std::string name, size_t slotCount) : mName(std::move(name)), mSlots(slotCount) {}

void SkeletonSkin::SetAttachment(int slot, const std::string& name, std::shared_ptr<const SkeletonAttachment> attachment) {
    if (slot < 0 || static_cast<size_t>(slot) >= mSlots.size()) return;
    mSlots[static_cast<size_t>(slot)][name] = std::move(attachment);
}

// The pointer is borrowed: the skin keeps its share of the ownership, and replacing the attachment
// under that name can destroy it.
const SkeletonAttachment* SkeletonSkin::GetAttachment(int slot, const std::string& name) const {
    if (slot < 0 || static_cast<size_t>(slot) >= mSlots.size() || name.empty()) return nullptr;
    const auto& m = mSlots[static_cast<size_t>(slot)];
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

std::vector<std::string> SkeletonSkin::AttachmentNames(int slot) const {
    std::vector<std::string> out;
    if (slot < 0 || static_cast<size_t>(slot) >= mSlots.size()) return out;
    for (const auto& [name, a] : mSlots[static_cast<size_t>(slot)]) out.push_back(name);
    return out;
}

size_t SkeletonSkin::attachmentCount() const {
    size_t n = 0;
    for (const auto& m : mSlots) n += m.size();
    return n;
}

void SkeletonSkin::Prerasterize() const {
    // sprite() is called for its side effect alone, and the result is dropped.
    for (const auto& m : mSlots)
        for (const auto& [name, a] : m) a->sprite();
}

}  // namespace Engine
