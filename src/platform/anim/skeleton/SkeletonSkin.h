#pragma once
// One costume of a skeleton: for each slot, the attachments it can show by name. A
// skin is complete (the body parts of the rig plus the costume's accessories, all in
// its colours), so looking an attachment up needs no fallback.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/skeleton/SkeletonAttachment.h"

namespace Engine {

class SkeletonSkin {
public:
    SkeletonSkin(std::string name, size_t slotCount);

    const std::string& name() const { return mName; }

    // Adds or replaces the attachment `name` of slot `slot`.
    void SetAttachment(int slot, const std::string& name, std::shared_ptr<const SkeletonAttachment> attachment);
    // The attachment `name` of slot `slot`; nullptr when the skin has none of that name.
    const SkeletonAttachment* GetAttachment(int slot, const std::string& name) const;
    // Names of the attachments of slot `slot`, sorted.
    std::vector<std::string> AttachmentNames(int slot) const;
    size_t attachmentCount() const;

    // Rasterises every attachment now (a level can warm up its two skins while loading
    // instead of on the first frame they are drawn).
    void Prerasterize() const;

private:
    std::string mName;
    std::vector<std::map<std::string, std::shared_ptr<const SkeletonAttachment>, std::less<>>> mSlots;
};

}  // namespace Engine
