#pragma once
// A sprite named in data, looked up in the default sprite library only when the name
// changes (components that draw a sprite by name hold one).
#include <string>

#include "platform/render/Sprite.h"

namespace Engine {

class SpriteByName {
public:
    // The sprite called `name` (nullptr for an empty or unknown name).
    SpritePtr Resolve(const std::string& name) const;
    // Uses `sprite` and writes its name to `name`, so both stay in step.
    void Set(SpritePtr sprite, std::string& name);

private:
    mutable SpritePtr mSprite;
    mutable std::string mResolvedName;
};

}  // namespace Engine
