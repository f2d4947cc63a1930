/*
 * Remembers the last name asked for together with its result, null included, so the library is
 * searched again only when the name differs.
 */
#include "platform/render/SpriteByName.h"

#include "platform/render/SpriteLibrary.h"

namespace Engine {

SpritePtr SpriteByName::Resolve(const std::string& name) const {
    if (name != mResolvedName) {
        mResolvedName = name;
        mSprite = name.empty() ? nullptr : SpriteLibrary::Default().Get(name);
    }
    return mSprite;
}

void SpriteByName::Set(SpritePtr sprite, std::string& name) {
    mSprite = std::move(sprite);
    name = mSprite ? mSprite->name() : std::string{};
    // Without this the next Resolve would replace the given sprite with a library lookup.
    mResolvedName = name;
}

}  // namespace Engine
