#pragma once
// How a mesh, line or trail is textured: a sprite's picture by name, repeated `tiling`
// times and shifted by `offset` (in whole-texture units, so an offset of 1 is one full
// repeat), multiplied by `color`. A value: copying a material gives the copy the same
// look ("the mirror takes the ice material").
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Sprite.h"

namespace Engine {

class SpriteLibrary;

struct Material {
    std::string texture;  // sprite name; "" = the drawable's default texture
    Vector2 offset;
    Vector2 tiling{1.0f, 1.0f};
    Color color = Color::White();

    // The main texture property; "_MainTex" is the only one there is (others are
    // ignored with a warning).
    void SetTextureOffset(const std::string& property, Vector2 value);
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 value);

    // The sprite named by `texture`, or `fallback` when it is empty or missing.
    SpritePtr Resolve(SpriteLibrary& library, const std::string& fallback) const;

private:
    mutable SpritePtr mResolved;
    mutable std::string mResolvedName;
};

}  // namespace Engine
