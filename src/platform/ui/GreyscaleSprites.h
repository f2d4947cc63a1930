#pragma once
// Grey copies of sprites, for images drawn with the greyscale look (a locked card, a
// disabled button): each pixel becomes its luminance (0.299 R + 0.587 G + 0.114 B),
// alpha kept. A copy is made once per sprite and shared while the sprite lives.
#include "platform/render/Sprite.h"

namespace Engine {

class GreyscaleSprites {
public:
    // The grey twin of `sprite` (null for null).
    static SpritePtr Get(const SpritePtr& sprite);
    // Copies alive in the cache.
    static size_t CachedCount();
};

}  // namespace Engine
