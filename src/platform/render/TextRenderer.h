#pragma once
// Text in the world: `fontSize` is the em height in world units, so a label keeps its
// size against the stage when the camera zooms. It is rendered for the camera's
// density (in steps of about 9 %, so a zoom re-renders rarely), with colour markup,
// "\n" breaks, alignment of the lines, and word wrap at maxWidth world units. `pivot`
// places the text block on the object (0..1 from its bottom-left; (0.5, 0.5) centres it).
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/TextRasterizer.h"

namespace Engine {

class TextRenderer : public Drawable {
public:
    std::string text;
    float fontSize = 0.5f;  // world units
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    float lineSpacing = 1.0f;
    float maxWidth = 0.0f;  // world units; 0 = no wrapping
    bool richText = true;
    Vector2 pivot{0.5f, 0.5f};

    // Size of the text block in world units (at scale 1).
    Vector2 BlockSize() const;

    bool WorldBounds(RectF& out) const override;
    void Draw(DrawContext& ctx) override;

private:
    TextStyle StyleFor(float pixelsPerUnit, float& worldPerPixel) const;
    float mLastDensity = 100.0f;  // pixels per world unit of the last draw
};

}  // namespace Engine
