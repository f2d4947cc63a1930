#pragma once
// A sprite drawn in a UI rectangle ("Image" in scene data). The sprite comes by name
// from SpriteLibrary::Default() (or SetSprite); without one the rect is filled with
// `color`. Types:
// - Simple: the sprite stretched over the rect (with preserveAspect, shrunk on one axis
//   to keep the sprite's proportions, staying put at the pivot);
// - Sliced: corners at their native size, edges stretched along, middle both ways
//   (fillCenter false leaves the middle out); the border comes from the sprite;
// - Filled: a part of the sprite by fillAmount (0..1): Horizontal from fillOrigin 0
//   left / 1 right, Vertical from 0 bottom / 1 top, Radial360 a pie sweeping from
//   fillOrigin 0 bottom / 1 right / 2 top / 3 left, clockwise unless fillClockwise is
//   false (angles taken across the rect as if it were square).
// greyscale draws the sprite's grey copy (the locked or disabled look).
//
// Native size (SetNativeSize): the sprite's pixels × the canvas's
// referencePixelsPerUnit / the sprite's pixels per unit × 1 / pixelsPerUnitMultiplier;
// the same scale sizes the border of a sliced image.
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteByName.h"
#include "platform/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UIImage : public Graphic {
public:
    std::string spriteName;  // "sprite" in data
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1.0f;
    bool greyscale = false;

    // The drawn sprite (resolving spriteName when it changed); may be null.
    SpritePtr sprite() const;
    void SetSprite(SpritePtr sprite);

    // The sprite's size in canvas units (0, 0 without a sprite).
    Vector2 NativeSize() const;
    // Sizes the rect to the native size (anchors collapse onto anchorMin).
    void SetNativeSize();

    void DrawGraphic(UIDrawContext& ctx, const RectF& rect, const Affine2D& localToPixel) override;

private:
    float CanvasUnitsPerPixel(const Sprite& s, float referencePixelsPerUnit) const;
    RectF AspectRect(const Sprite& s, const RectF& rect) const;
    void DrawSliced(UIDrawContext& ctx, const Sprite& s, const RectF& rect, const Affine2D& m, Color tint, float refPpu);
    void DrawFilled(UIDrawContext& ctx, const Sprite& s, const RectF& rect, const Affine2D& m, Color tint);
    void DrawRadial(UIDrawContext& ctx, const Sprite& s, const RectF& rect, const Affine2D& m, Color tint);

    SpriteByName mSprite;
};

}  // namespace Engine
