#pragma once
// A picture that a slot shows on its bone: vector shapes placed on the bone by an
// offset, a turn and a scale, with colours already resolved for one skin. It is
// rasterised once, the first time it is drawn, into a sprite whose pivot is the
// attachment's origin; drawing it is then one textured quad under the bone's world
// transform. Attachments with the same shapes and colours are shared between skins,
// so they are rasterised once for all of them.
//
// An attachment with an outline also gets an outline sprite: every shape grown by
// `outlineWidth` in `outlineColor`. The drawer paints the outlines of a group of slots
// before their fills, so a run of limbs reads as one figure with one contour.
#include <string>
#include <vector>

#include "platform/anim/skeleton/AttachmentShape.h"
#include "platform/engine/Color.h"
#include "platform/render/Affine2D.h"
#include "platform/render/RectF.h"
#include "platform/render/Sprite.h"

namespace Engine {

class SkeletonAttachment {
public:
    SkeletonAttachment(std::string name, std::vector<AttachmentShape> shapes, Affine2D placement, float outlineWidth,
                       Color outlineColor, float pixelsPerUnit);

    const std::string& name() const { return mName; }
    const std::vector<AttachmentShape>& shapes() const { return mShapes; }
    // Attachment space to bone space.
    const Affine2D& placement() const { return mPlacement; }
    float outlineWidth() const { return mOutlineWidth; }
    Color outlineColor() const { return mOutlineColor; }
    bool hasOutline() const { return mOutlineWidth > 0.0f; }
    // Pixels of the rasterised sprites per world unit.
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    // What the sprites cover in attachment space (strokes and outline included).
    const RectF& localBounds() const { return mLocalBounds; }

    // The rasterised sprites (made on first use); the outline is null without one.
    const SpritePtr& sprite() const;
    const SpritePtr& outlineSprite() const;
    bool isRasterized() const { return mRasterized; }

private:
    void Rasterize() const;

    std::string mName;
    std::vector<AttachmentShape> mShapes;
    Affine2D mPlacement;
    float mOutlineWidth;
    Color mOutlineColor;
    float mPixelsPerUnit;
    RectF mLocalBounds;
    mutable bool mRasterized = false;
    mutable SpritePtr mSprite;
    mutable SpritePtr mOutline;
};

}  // namespace Engine
