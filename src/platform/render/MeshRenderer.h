#pragma once
// A textured quad of `size` world units around its pivot, with a material whose
// texture repeats `tiling` times across it and slides by `offset` (water, conveyor
// belts, scrolling skies). `scrollSpeed` (texture units per second of game time) moves
// the offset by itself; game code may also set material.offset every frame.
// Texture v runs up the quad, so a growing offset.y moves the picture down.
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace Engine {

class MeshRenderer : public Drawable {
public:
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    Material material;
    Vector2 scrollSpeed;

    void LateUpdate() override;
    bool WorldBounds(RectF& out) const override;
    void Draw(DrawContext& ctx) override;

private:
    RectF LocalRect() const;
};

}  // namespace Engine
