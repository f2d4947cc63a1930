#pragma once
// A sprite a sample draws, written as vector shapes in the sprite JSON format.
#include <span>

namespace Engine {

struct SampleSprite {
    const char* name;
    const char* json;
};

// Adds each sprite to the default sprite library, unless one of its name is there
// already (a sample built twice, or after another that shares it).
void AddSampleSprites(std::span<const SampleSprite> sprites);

}  // namespace Engine
