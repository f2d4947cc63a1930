#pragma once
// A skeleton shown in the user interface (the home screen's two stickman models): the
// same rig, skins and animations as in the world, drawn into a rectangle. The UI canvas
// owns the layout: each frame it asks the view to draw into its element's rectangle, in
// the canvas's draw order, either as target pixels (DrawInPixelRect) or as the
// element's local rectangle with its local-to-pixel map (DrawInRect: turned and scaled
// elements too).
//
// The rig's viewBox (the figure with room for raised arms and hats) is fitted into the
// rectangle keeping its proportions, centred, and scaled by `zoom`.
//
// Fields as in SkeletonAnimation: read when the skeleton is built (Awake, first use,
// Initialize); writing animationName later plays it.
#include <string>

#include "platform/anim/skeleton/SkeletonInstance.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/Affine2D.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RectF.h"

namespace Engine {

class SkeletonView : public Component {
public:
    std::string skeletonData = "stickman";
    std::string initialSkinName = "0_1";
    std::string animationName = "idle";
    bool loop = true;
    float timeScale = 1.0f;
    bool useUnscaledTime = false;
    bool flipX = false;
    Color color = Color::White();
    float zoom = 1.0f;  // 1: the viewBox just fits the rectangle

    // Builds the skeleton again from the fields: skin, setup pose and animation (a new
    // skeleton and state: callbacks set on the old state are gone).
    void Initialize();
    // Empties the tracks and puts the skeleton in its setup pose (a hidden model).
    void Clear();
    // Null when the rig cannot be loaded (logged once).
    Skeleton* skeleton();
    AnimationState* state();

    // Draws the posed skeleton into `pixels` (target pixels, top-left origin), tinted
    // by `tint` (a canvas group's alpha, say) and `color`.
    void DrawInPixelRect(DrawContext& ctx, const RectF& pixels, Color tint = Color::White());
    // Draws it into `localRect` (the element's local units, y up) placed on the target
    // by `localToPixel`.
    void DrawInRect(DrawContext& ctx, const RectF& localRect, const Affine2D& localToPixel, Color tint = Color::White());
    // The maps from skeleton space that those use: into pixels (y down), into a local
    // rectangle (y up).
    Affine2D SkeletonToPixels(const RectF& pixels) const;
    Affine2D SkeletonToLocal(const RectF& localRect) const;

    // Advances as Update does.
    void Advance(float seconds);

    void Awake() override;
    void Update() override;

private:
    void EnsureBuilt();

    SkeletonInstance mInstance;
    bool mBuilt = false;
};

}  // namespace Engine
