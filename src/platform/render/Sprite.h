#pragma once
// A picture to draw in the world: a rectangle of an image, how many of its pixels make
// one world unit, and the pivot that sits on the owner's position. Immutable once made;
// share it (SpriteLibrary hands out shared pointers).
#include <memory>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/render/Image.h"
#include "platform/render/RectF.h"

namespace Engine {

// Widths of the parts of a sprite that do not stretch when it is drawn sliced, in
// image pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
public:
    // `rect` in image pixels (y down; empty = the whole image), `pivot` as a fraction
    // of the rectangle from its bottom-left corner ((0.5, 0.5) is the centre).
    Sprite(std::string name, ImagePtr image, float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f},
           RectF rect = {}, SpriteBorder border = {});

    const std::string& name() const { return mName; }
    const ImagePtr& image() const { return mImage; }
    const RectF& rect() const { return mRect; }
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    Vector2 pivot() const { return mPivot; }
    const SpriteBorder& border() const { return mBorder; }

    // Every pixel of its rectangle is opaque.
    bool opaque() const { return mOpaque; }
    // Size in world units at scale 1.
    Vector2 size() const { return {mRect.width() / mPixelsPerUnit, mRect.height() / mPixelsPerUnit}; }
    // The sprite's rectangle in its owner's local space (world units, y up).
    RectF LocalBounds() const;

private:
    std::string mName;
    ImagePtr mImage;
    float mPixelsPerUnit;
    Vector2 mPivot;
    RectF mRect;
    SpriteBorder mBorder;
    bool mOpaque = false;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Engine
