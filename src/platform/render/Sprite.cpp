/*
 * Turns a rectangle of an image into a sprite, settling its defaults and its opacity once in the
 * constructor so that later calls only read them.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace Engine {

Sprite::Sprite(std::string name, ImagePtr image, float pixelsPerUnit, Vector2 pivot, RectF rect, SpriteBorder border)
    : mName(std::move(name)),
      mImage(std::move(image)),
      mPixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      mPivot(pivot),
      mRect(rect),
      mBorder(border) {
    if ((mRect.width() <= 0.0f || mRect.height() <= 0.0f) && mImage)
        mRect = RectF(0, 0, static_cast<float>(mImage->width()), static_cast<float>(mImage->height()));
    if (mImage && !mImage->empty()) {
        mOpaque = true;
        int x0 = static_cast<int>(mRect.xMin), y0 = static_cast<int>(mRect.yMin);
        int x1 = static_cast<int>(mRect.xMax), y1 = static_cast<int>(mRect.yMax);
        // Only pixels inside both the rectangle and the image are read; the first alpha below 255
        // ends both loops.
        for (int y = std::max(0, y0); y < std::min(y1, mImage->height()) && mOpaque; ++y)
            for (int x = std::max(0, x0); x < std::min(x1, mImage->width()); ++x)
                if (mImage->data()[(static_cast<size_t>(y) * mImage->width() + x) * 4 + 3] != 255) {
                    mOpaque = false;
                    break;
                }
    }
}

// A 200 by 100 pixel rectangle at 100 pixels a unit with pivot (0.5, 0) is 2 by 1 units and spans
// x -1 to 1, y 0 to 1.
RectF Sprite::LocalBounds() const {
    Vector2 s = size();
    return {-mPivot.x * s.x, -mPivot.y * s.y, (1.0f - mPivot.x) * s.x, (1.0f - mPivot.y) * s.y};
}

}  // namespace Engine
