#pragma once
// A screen overlay that darkens everything but one hole, so that a tutorial can point the
// player at a single control or stage object and take the touches everywhere else.
//
// The overlay is five images in rectContainer: the hole (imgHole) and four borders round
// it (imgLeft, imgRight, imgTop, imgBot) in the overlay colour, which take touches. Every
// frame the borders are sized to fill the container's area around the hole, so moving or
// resizing the hole is all it takes to move the spotlight. Every operation that sets a
// hole switches the hole's raycastTarget off, so a finger inside it reaches what lies
// below.
//
// Layout the data must give (canvas units throughout):
// - the hole on a point anchor at the container's centre, its pivot at its middle;
// - imgTop and imgBot anchored at the middle of the container's top and bottom edges,
//   imgLeft and imgRight at the middle of its left and right edges. Their pivots are set
//   when the component is enabled: top (0.5, 1), bottom (0.5, 0), left (0, 0.5),
//   right (1, 0.5).
//
// Bounds: the container's rectangle in its parent's anchored coordinates: centre at its
// anchoredPosition moved from its pivot to its middle (x - w px + w/2, y - h py + h/2),
// size its rect's. The hole's anchoredPosition is measured against them, so the container
// must be centred on the anchors it hangs from (stretched over its canvas with no margin,
// as the prefab HoledLayerMask is). Taken on enable and by every operation that shows
// the overlay.
//
// Each frame (LateUpdate, so that a hole set in Update or by a routine is drawn with its
// borders in the same frame):
// 1. with a current target (the control the hole follows): hole size := the target's
//    rect size times its local scale, per axis. Only the size follows; the position is
//    set by the operations (see post-checking).
// 2. with the hole at anchored (x, y) of size (w, h), and the bounds from (minX, minY) to
//    (maxX, maxY): left := (x - w/2 - minX, h) and right := (maxX - x - w/2, h), both
//    moved to the hole's anchored y (their x stays); top := (bounds width,
//    maxY - y - h/2) and bottom := (bounds width, y - h/2 - minY). A border that would be
//    less than 0 across (a hole reaching past the container's edge) is 0.
//
// Post-checking: Lock and the control's FocusToTargetImmediately with pPostChecking true
// repeat themselves (without it) on each of the next five frames, after that frame's
// routines, so the hole follows a layout that settles after the first frame. Every Lock or
// focus ends a repetition still running from an earlier call, and hiding the overlay ends
// it too.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/RectF.h"
#include "platform/render/Sprite.h"

namespace Engine {
class Camera;
class RectTransform;
class SpriteRenderer;
class UIImage;
}  // namespace Engine

namespace Utilities::Components {

class HoledLayerMask : public Engine::Component {
public:
    static constexpr int kPostCheckFrames = 5;

    // Level data.
    Engine::Ref<Engine::RectTransform> rectContainer;  // the area the overlay covers
    Engine::Ref<Engine::UIImage> imgHole;
    Engine::Ref<Engine::UIImage> imgLeft;
    Engine::Ref<Engine::UIImage> imgRight;
    Engine::Ref<Engine::UIImage> imgTop;
    Engine::Ref<Engine::UIImage> imgBot;
    Engine::Ref<Engine::RectTransform> testTarget;  // a control to try the mask on; no operation reads it

    void OnEnable() override;
    void LateUpdate() override;

    // Enables or disables the component and shows or hides its object.
    void Active(bool value);
    // The overlay colour: the colour of the four borders.
    void SetColor(Engine::Color color);

    // Shows the overlay with no hole: no current target, the hole at anchored (0, 0) and
    // 0 x 0, so the borders cover the whole container.
    void Lock(bool pPostChecking);

    // Shows the overlay with the hole over a control, following it (the control becomes
    // the current target): the hole goes to the control's world position, takes its
    // rect size, and is moved by the control's pivot so that it covers the control's
    // rectangle whatever the pivot: anchored (x - w px + w/2, y - h py + h/2).
    void FocusToTargetImmediately(Engine::RectTransform* pTarget, bool pPostChecking);
    // Shows the overlay with the hole over a sprite of the stage; the current target is
    // left as it was. The hole's local position is the sprite's canvas point: the
    // viewport point (vx, vy) of its world position seen by pWorldCamera (the main camera
    // when null) in pMainCanvas's rect of size (W, H) (the container's canvas when null),
    // (vx W - W/2, vy H - H/2). Its size is pOFfset plus the sprite's size in world units
    // times the renderer's world scale times 100, per axis. Nothing happens without a
    // target or a camera (logged).
    void FocusToTargetImmediately(const Engine::SpriteRenderer* pTarget, const Engine::RectTransform* pMainCanvas,
                                  const Engine::Camera* pWorldCamera, Engine::Vector2 pOFfset);
    // The same; with a null pTarget the hole goes over the world point posTarget and its
    // size is pOFfset alone.
    void FocusToTargetImmediately(const Engine::SpriteRenderer* pTarget, Engine::Vector3 posTarget,
                                  const Engine::RectTransform* pMainCanvas, const Engine::Camera* pWorldCamera,
                                  Engine::Vector2 pOFfset);
    // The hole at a control's canvas point: as for a sprite, from the control's world
    // position; its size is the control's world scale plus pOFfset, per axis. The
    // current target is left as it was.
    void FocusToTargetImmediately(const Engine::RectTransform* pTarget, const Engine::RectTransform* pMainCanvas,
                                  const Engine::Camera* pWorldCamera, Engine::Vector2 pOFfset);
    // The hole over a control, following it, at once (pTime, in seconds, changes nothing).
    void FocusToTarget(Engine::RectTransform* pTarget, float pTime);

    // The hole's rectangle (null without imgHole).
    Engine::RectTransform* GetHoleTransform() const;

    // Gives the hole the shape of a sprite: a new sprite the size of spriteToClone's
    // rectangle (in whole pixels, truncated), opaque white wherever the source is fully
    // transparent and fully transparent wherever it has any opacity, with the source's
    // pivot, pixels per unit and border, drawn by imgHole in imgLeft's colour (sliced
    // when the border is not zero). The hole's rect still decides where and how big it
    // is. A null sprite, one without pixels, or a rectangle outside its image leaves the
    // hole with no sprite and a clear colour, and logs the error.
    void CreateHoleFromSprite(const Engine::SpritePtr& spriteToClone);
    // No sprite on the hole, colour clear.
    void ClearSpriteMask();

    // The control the hole follows (null when none).
    Engine::RectTransform* currentTarget() const { return mCurrentTarget.Get(); }
    // The container's rectangle as last taken (see the header comment).
    const Engine::RectF& bounds() const { return mBounds; }

private:
    void CacheRects();
    void ComputeBounds();
    void LockNow();
    void FocusControlNow(Engine::RectTransform& target);
    // The hole at `world`'s canvas point with `size`; false (logged) without a camera or a canvas.
    bool FocusCanvasPointNow(Engine::Vector3 world, Engine::Vector2 size, const Engine::RectTransform* pMainCanvas,
                             const Engine::Camera* pWorldCamera);
    void HoleTakesNoTouches();
    void StopPostCheck();
    Engine::Routine RepeatLock();
    Engine::Routine RepeatFocus(Engine::Ref<Engine::RectTransform> target);

    Engine::Ref<Engine::RectTransform> mRectHole;
    Engine::Ref<Engine::RectTransform> mRectBorderLeft;
    Engine::Ref<Engine::RectTransform> mRectBorderRight;
    Engine::Ref<Engine::RectTransform> mRectBorderTop;
    Engine::Ref<Engine::RectTransform> mRectBorderBot;
    Engine::Ref<Engine::RectTransform> mCurrentTarget;
    bool mTweening = false;  // while true the hole's size does not follow the target
    Engine::RectF mBounds;
    Engine::RoutineHandle mPostCheck;
};

}  // namespace Utilities::Components
