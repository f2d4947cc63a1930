/*
 * Walks the given sprites in order and hands over JSON only for names the default library lacks.
 */
#include "samples/SampleSprite.h"

#include "platform/render/SpriteLibrary.h"

namespace Engine {

void AddSampleSprites(std::span<const SampleSprite> sprites) {
    SpriteLibrary& lib = SpriteLibrary::Default();
    for (const SampleSprite& s : sprites)
        if (!lib.IsLoaded(s.name)) lib.AddFromJson(s.name, s.json);
}

}  // namespace Engine
