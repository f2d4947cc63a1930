#pragma once
// Draws a posed skeleton: each slot's attachment sprite under its bone's world
// transform, in slot order. Runs of consecutive slots that share an outline group paint
// all their outline sprites first and then their fills, so the limbs of a group join
// into one figure with one contour.
#include "platform/anim/skeleton/Skeleton.h"
#include "platform/engine/Color.h"
#include "platform/render/Affine2D.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RectF.h"

namespace Engine {

class SkeletonDrawer {
public:
    // `toTarget` maps skeleton space into the context's space: world units for a camera
    // pass, pixels (y down) for an overlay. `tint` multiplies every colour.
    static void Draw(DrawContext& ctx, const Skeleton& skeleton, const Affine2D& toTarget, Color tint = Color::White());
    // What Draw would cover, in skeleton space (empty when nothing is shown). Needs the
    // world transforms to be up to date; rasterises nothing.
    static RectF Bounds(const Skeleton& skeleton);
};

}  // namespace Engine
