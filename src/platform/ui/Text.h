#pragma once
// A label in a UI rectangle: text with colour markup ("<color=#RRGGBBAA>3</color>/5",
// see TextMarkup.h) and "\n" breaks, laid out by TextRasterizer.
//
// fontSize is in canvas units (the em size); the text is rasterised at the canvas's
// pixel density, so it is sharp at any screen size, and scaled with its object
// otherwise (a pressed button's shrink does not re-render it). With `wrap`, lines
// break at spaces to fit the rect's width; the block is placed in the rect by
// `alignment` and may overflow it. With bestFit the font size is the largest in
// [minSize, maxSize] (whole units) at which the block fits the rect, else minSize.
// `color` colours text outside tags; its alpha (and the canvas groups') fades every
// colour, tags included.
#include <string>

#include "platform/render/TextRasterizer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

class Text : public Graphic {
public:
    Text();

    std::string text;
    float fontSize = 40.0f;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;

    // The size the block takes at fontSize without wrapping, canvas units.
    Vector2 preferredSize() const;
    // The font size drawn in a rect of `size` canvas units (fontSize unless bestFit).
    float FittedFontSize(Vector2 size) const;

    void DrawGraphic(UIDrawContext& ctx, const RectF& rect, const Affine2D& localToPixel) override;

private:
    TextStyle StyleAt(float fontSizeUnits, float pixelsPerUnit, float wrapUnits) const;

    // Best fit is searched once per text, style and rect size.
    mutable std::string mFitKey;
    mutable float mFitSize = 0.0f;
};

}  // namespace Engine
