/*
 * Makes a grey copy of a sprite's image on first request and returns the same copy afterwards. The
 * cache is keyed by sprite address and watches each source through a weak pointer, so it does not
 * keep sources alive. Entries of dead sources are swept when a new copy is about to be made.
 */
#include "platform/ui/GreyscaleSprites.h"

#include <algorithm>
#include <map>
#include <memory>

namespace Engine {
namespace {

struct Entry {
    std::weak_ptr<const Sprite> source;
    SpritePtr grey;
};

std::map<const Sprite*, Entry>& Cache() {
    static std::map<const Sprite*, Entry> cache;
    return cache;
}

ImagePtr GreyImage(const Image& src) {
    auto out = std::make_shared<Image>(src);
    uint8_t* p = out->data();
    const size_t n = static_cast<size_t>(out->width()) * static_cast<size_t>(out->height());
    // The weights sum to 256 and 128 rounds to nearest: pure red gives (77 * 255 + 128) >> 8 = 77.
    // The fourth byte of each pixel is left as copied.
    for (size_t i = 0; i < n; ++i, p += 4) {
        // Integer luminance weights (77, 150, 29 of 256).
        uint32_t y = (77u * p[0] + 150u * p[1] + 29u * p[2] + 128u) >> 8;
        p[0] = p[1] = p[2] = static_cast<uint8_t>(std::min(255u, y));
    }
    out->MarkChanged();
    return out;
}

}  // namespace

SpritePtr GreyscaleSprites::Get(const SpritePtr& sprite) {
    if (!sprite || !sprite->image()) return sprite;
    auto& cache = Cache();
    auto it = cache.find(sprite.get());
    if (it != cache.end()) {
        // An expired source locks to null, which cannot equal the live sprite, so a stale entry at
        // the same address is not returned.
        if (it->second.source.lock() == sprite) return it->second.grey;
        cache.erase(it);  // the address was reused by another sprite
    }
    // Drop copies of sprites that are gone before adding one.
    std::erase_if(cache, [](const auto& kv) { return kv.second.source.expired(); });
    auto grey = std::make_shared<Sprite>(sprite->name() + "#grey", GreyImage(*sprite->image()), sprite->pixelsPerUnit(),
                                         sprite->pivot(), sprite->rect(), sprite->border());
    cache[sprite.get()] = {sprite, grey};
    return grey;
}

size_t GreyscaleSprites::CachedCount() { return Cache().size(); }

}  // namespace Engine
