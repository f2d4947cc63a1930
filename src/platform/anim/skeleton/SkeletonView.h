#pragma once
// A skeleton as a UI element (the home screen's two stickman models, a skin card's
// figure): the same rig, skins and animations as the world's SkeletonAnimation, drawn
// by the canvas like an Image. Put it on an object with a RectTransform under a Canvas
// ("SkeletonView" in scene data): it draws in the canvas's order (after its parents and
// earlier siblings, before later ones), faded by the CanvasGroups above it and tinted
// by `color` and the toolkit's tint, and it takes pointers over its whole rect like any
// graphic (raycastTarget).
//
// Fitting: the rig's setup pose (its default skin, so that changing skins never
// resizes the figure) is scaled to fit the rect keeping its proportions, times `zoom`.
// `figurePivot` pins the figure: the point at that fraction of the setup pose's box
// sits at the same fraction of the rect, and a zoom grows the figure about it. The
// default (0.5, 0) stands the figure's soles on the rect's bottom edge, centred. The
// mapping depends on the rect only, never on the pose, so a jump or a flip leaves
// the rect and comes back instead of shrinking the figure.
//
// Time: Update advances the animations by the frame's scaled seconds (real seconds with
// `unscaledTime`, for a pause menu or a panel shown while the game is paused), times
// `timeScale`.
//
// Fields are read when the skeleton is built (Awake, or the first use of skeleton(),
// state() or a method below; Initialize builds it again). After that:
// - `animation` reads the animation of track 0 as of the last change or Update; writing
//   another name plays it (looping when `loop`) at the next Update, "" clears the track;
// - `skin` reads the skin worn; writing another name wears it at the next Update (an
//   unknown one is refused with a warning and the field goes back to the skin worn);
// - timeScale, unscaledTime, flipX, zoom and figurePivot take effect at once.
#include <memory>
#include <string>

#include "platform/anim/skeleton/SkeletonInstance.h"
#include "platform/anim/skeleton/TrackEntry.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Affine2D.h"
#include "platform/render/RectF.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class SkeletonView : public Graphic {
public:
    std::string skeletonData = "stickman";  // rig name in the skeleton library
    std::string skin = "0_1";               // "" = the rig's default skin
    std::string animation = "idle";         // track 0; "" = none
    bool loop = true;
    float timeScale = 1.0f;                 // 0 freezes the figure
    bool unscaledTime = false;              // plays on while the game is paused
    bool flipX = false;                     // face left
    float zoom = 1.0f;                      // 1: the setup pose just fits the rect
    Vector2 figurePivot{0.5f, 0.0f};        // fractions of the setup pose's box and of the rect

    // Null when the rig cannot be loaded (logged once).
    Skeleton* skeleton();
    AnimationState* state();
    // Builds the skeleton again from the fields: skin, setup pose and animation (a new
    // skeleton and state: callbacks set on the old state are gone).
    void Initialize();

    // Wears the skin `name` ("" = the rig's default). False, with a warning and the
    // current skin kept, for a name the rig does not have.
    bool SetSkin(const std::string& name);
    // Plays `name` on track 0 now, replacing what plays and dropping the queue (see
    // AnimationState::SetAnimation); `animation` and `loop` follow. nullptr (with a
    // warning, nothing changes) for an unknown name.
    std::shared_ptr<TrackEntry> SetAnimation(const std::string& name, bool loop);
    // Queues `name` on track 0 `delay` seconds after the last entry ends (at once on an
    // empty track). nullptr for an unknown name.
    std::shared_ptr<TrackEntry> AddAnimation(const std::string& name, bool loop, float delay = 0.0f);
    // Bones and slots back to the setup pose: what shows while no animation plays, and
    // the pose the next animation crossfades from.
    void SetToSetupPose();
    // Empties every track and takes the setup pose (a model that stands still).
    void Clear();

    // Advances as Update does, by `seconds` of the view's clock (before timeScale).
    void Advance(float seconds);

    // The map from skeleton space (units of the rig, y up, origin at the feet) into a
    // rect of this element's local space (canvas units, y up), as fitted above. Bone
    // positions go through it to place effects on the figure.
    Affine2D SkeletonToLocal(const RectF& localRect);
    // Skeleton-space box of the rig's setup pose that the fit uses (mirrored with flipX).
    RectF FitBounds();

    void Awake() override;
    void Update() override;
    void DrawGraphic(UIDrawContext& ctx, const RectF& rect, const Affine2D& localToPixel) override;

private:
    void EnsureBuilt();
    // Applies a `skin` or `animation` written since the last look.
    void ApplyFieldChanges();
    // The fields read what the skeleton wears and track 0 plays now.
    void ReadBack();

    SkeletonInstance mInstance;
    bool mBuilt = false;
    std::string mWornSkin;     // what `skin` was last synced to
    std::string mTrack0;       // what `animation` was last synced to
    RectF mSetupBounds = RectF::Empty();
    bool mPoseDirty = false;   // changed since the last pose: pose again before drawing
};

}  // namespace Engine
