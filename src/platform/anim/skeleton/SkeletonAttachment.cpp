/*
 * Keeps one attachment's shapes and makes its sprites lazily: either sprite getter runs Rasterize
 * when needed, which fills both sprites together from the stored shapes, outline and resolution.
 */
#include "platform/anim/skeleton/SkeletonAttachment.h"

#include "platform/anim/skeleton/AttachmentRasterizer.h"

namespace Engine {

// mLocalBounds is computed from the members, as `shapes` has been moved from by then, so it must
// stay declared after mShapes and mOutlineWidth.
SkeletonAttachment::SkeletonAttachment(std::string name, std::vector<AttachmentShape> shapes, Affine2D placement,
                                       float outlineWidth, Color outlineColor, float pixelsPerUnit)
    : mName(std::move(name)),
      mShapes(std::move(shapes)),
      mPlacement(placement),
      mOutlineWidth(outlineWidth > 0.0f ? outlineWidth : 0.0f),
      mOutlineColor(outlineColor),
      mPixelsPerUnit(pixelsPerUnit),
      mLocalBounds(AttachmentRasterizer::Bounds(mShapes, mOutlineWidth)) {}

const SpritePtr& SkeletonAttachment::sprite() const {
    if (!mRasterized) Rasterize();
    return mSprite;
}

const SpritePtr& SkeletonAttachment::outlineSprite() const {
    if (!mRasterized) Rasterize();
    return mOutline;
}

void SkeletonAttachment::Rasterize() const {
    mRasterized = true;
    auto result = AttachmentRasterizer::Rasterize(mName, mShapes, mOutlineWidth, mOutlineColor, mPixelsPerUnit);
    mSprite = std::move(result.fill);
    mOutline = std::move(result.outline);
}

}  // namespace Engine
