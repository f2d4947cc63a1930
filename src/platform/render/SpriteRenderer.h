#pragma once
// Draws a sprite at its object's transform, tinted by `color` (alpha included).
//
// The sprite comes from `spriteName` through the sprite library, or is set directly
// with SetSprite (which also updates spriteName). Changing spriteName later swaps it.
// drawMode Simple draws the sprite at its own size times the object's scale; Sliced
// stretches it to `size` world units keeping its border (corners unscaled, edges
// stretched one way, middle both ways; a sprite without a border just stretches);
// Tiled repeats it over `size` from the bottom-left, cutting the last row and column.
#include <string>

#include "platform/engine/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteByName.h"

namespace Engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Drawable {
public:
    std::string spriteName;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1.0f, 1.0f};  // world units, for Sliced and Tiled

    // The drawn sprite (resolving spriteName when it changed); may be null.
    SpritePtr sprite() const;
    void SetSprite(SpritePtr sprite);

    bool WorldBounds(RectF& out) const override;
    void Draw(DrawContext& ctx) override;
    bool CoversOpaquely(const RectF& view) const override;

private:
    RectF LocalRect(const Sprite& s) const;
    void DrawSliced(DrawContext& ctx, const Sprite& s, const Affine2D& m);
    void DrawTiled(DrawContext& ctx, const Sprite& s, const Affine2D& m);

    SpriteByName mSprite;
};

}  // namespace Engine
