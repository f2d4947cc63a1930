/*
 * Keeps a rectangular hole in a screen overlay by sizing four border images around it. The public
 * operations pass through LockNow, FocusControlNow or FocusCanvasPointNow, which show the overlay,
 * refresh the cached rects and the container's bounds, and then place the hole. LateUpdate derives
 * the borders from wherever the hole is, so those operations never touch the borders' sizes
 * themselves. A single routine handle, mPostCheck, holds the repetition that Lock or a control
 * focus may start. A separate path cuts a sprite's silhouette into a new image and gives it to the
 * hole.
 */
#include "tutorial/HoledLayerMask.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

using namespace Engine;

namespace Utilities::Components {
namespace {

using Axis = RectTransform::Axis;

void SetSize(RectTransform& rt, Vector2 size) {
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

// A missing image gives an empty reference instead of a failure, which is why every user of the
// cached rects tests them first.
Ref<RectTransform> RectOf(const Ref<UIImage>& image) {
    UIImage* img = image.Get();
    return Ref<RectTransform>(img ? img->rectTransform() : nullptr);
}

// The negative of a sprite's silhouette: `w` x `h` pixels of `source` from (x0, y0),
// transparent where they have any opacity, opaque white where they have none.
std::shared_ptr<Image> NegativeSilhouette(const Image& source, int x0, int y0, int w, int h) {
    auto out = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y) {
        // The source is read as tightly packed rows of four bytes per pixel, while the output is
        // stepped by its own pitch. With a source 64 wide, x0 = 8, y0 = 2 and y = 1, the row
        // starts at byte (3 * 64 + 8) * 4 = 800. Nothing here checks the range, so the caller must
        // have verified that the rectangle lies inside the image.
        const uint8_t* from = source.data() + (static_cast<size_t>(y0 + y) * source.width() + x0) * 4;
        uint8_t* to = out->data() + static_cast<size_t>(y) * out->pitch();
        for (int x = 0; x < w; ++x, from += 4, to += 4) {
            // Only an alpha of exactly 0 counts as empty: a pixel with alpha 1 already becomes
            // fully transparent in the result, so soft edges belong to the silhouette.
            const uint8_t v = from[3] == 0 ? 255 : 0;
            to[0] = to[1] = to[2] = to[3] = v;
        }
    }
    return out;
}

}  // namespace

// LateUpdate works from these cached references, not from the image fields. Each operation that
// shows the overlay takes them again, so an image assigned since the last call is picked up there.
void HoledLayerMask::CacheRects() {
    mRectHole = RectOf(imgHole);
    mRectBorderLeft = RectOf(imgLeft);
    mRectBorderRight = RectOf(imgRight);
    mRectBorderTop = RectOf(imgTop);
    mRectBorderBot = RectOf(imgBot);
}

// Without a container the bounds collapse to an empty rectangle.
void HoledLayerMask::ComputeBounds() {
    const RectTransform* c = rectContainer.Get();
    if (!c) {
        mBounds = {};
        return;
    }
    const Vector2 a = c->anchoredPosition();
    const Vector2 s = c->rect().size();
    // Moves from the pivot to the middle. A container of 800 x 600 at (0, 0) with pivot (0, 0) has
    // its centre at (400, 300) and bounds from (0, 0) to (800, 600); with pivot (0.5, 0.5) the
    // centre stays at (0, 0).
    const Vector2 centre{a.x - s.x * c->pivot.x + s.x * 0.5f, a.y - s.y * c->pivot.y + s.y * 0.5f};
    mBounds = RectF::FromCenterSize(centre, s);
}

void HoledLayerMask::OnEnable() {
    CacheRects();
    ComputeBounds();
    // Each pivot sits on the border's outer edge, the one lying on the container's edge, so a
    // change of size moves the inner edge towards or away from the hole. CacheRects must have run
    // before this.
    if (RectTransform* top = mRectBorderTop.Get()) top->pivot = {0.5f, 1.0f};
    if (RectTransform* bot = mRectBorderBot.Get()) bot->pivot = {0.5f, 0.0f};
    if (RectTransform* left = mRectBorderLeft.Get()) left->pivot = {0.0f, 0.5f};
    if (RectTransform* right = mRectBorderRight.Get()) right->pivot = {1.0f, 0.5f};
}

void HoledLayerMask::LateUpdate() {
    RectTransform* hole = mRectHole.Get();
    if (!hole) return;
    // This comes before the borders are measured, so they fit the size the hole has just taken
    // from its target.
    if (const RectTransform* target = mCurrentTarget.Get(); target && !mTweening) {
        const Vector2 size = target->rect().size();
        const Vector3 scale = target->transform().localScale();
        SetSize(*hole, {size.x * scale.x, size.y * scale.y});
    }

    const Vector2 at = hole->anchoredPosition();
    const Vector2 size = hole->rect().size();
    const float holeLeft = at.x - size.x * 0.5f, holeRight = at.x + size.x * 0.5f;
    const float holeBot = at.y - size.y * 0.5f, holeTop = at.y + size.y * 0.5f;
    // Example across x: bounds from -400 to 400, a hole 200 wide at x = 100. Its edges are 0 and
    // 200, so left is 400 wide and right 200, and 400 + 200 + 200 fills the 800. With the hole at
    // x = 350 its right edge is 450, and right gets 0 instead of -50.
    auto across = [](float v) { return std::max(v, 0.0f); };
    if (RectTransform* left = mRectBorderLeft.Get()) {
        // The side borders are only as tall as the hole, and the top and bottom ones span the full
        // width and so cover the corners. That way the four meet without overlapping, which would
        // show as darker patches in a translucent colour.
        SetSize(*left, {across(holeLeft - mBounds.xMin), size.y});
        left->anchoredPosition({left->anchoredPosition().x, at.y});
    }
    if (RectTransform* right = mRectBorderRight.Get()) {
        SetSize(*right, {across(mBounds.xMax - holeRight), size.y});
        right->anchoredPosition({right->anchoredPosition().x, at.y});
    }
    if (RectTransform* top = mRectBorderTop.Get()) SetSize(*top, {mBounds.width(), across(mBounds.yMax - holeTop)});
    if (RectTransform* bot = mRectBorderBot.Get()) SetSize(*bot, {mBounds.width(), across(holeBot - mBounds.yMin)});
}

void HoledLayerMask::Active(bool value) {
    enabled(value);
    if (GameObject* go = gameObject()) go->SetActive(value);
}

void HoledLayerMask::SetColor(Color color) {
    // The hole is left out: a sprite shape given to it keeps the colour it took in
    // CreateHoleFromSprite until that is called again.
    for (const Ref<UIImage>* border : {&imgLeft, &imgRight, &imgTop, &imgBot})
        if (UIImage* img = border->Get()) img->color = color;
}

void HoledLayerMask::HoleTakesNoTouches() {
    if (UIImage* img = imgHole.Get()) img->raycastTarget = false;
}

// Also fit to call when nothing runs: the handle of a finished routine is simply dropped.
void HoledLayerMask::StopPostCheck() {
    if (mPostCheck.IsRunning()) StopCoroutine(mPostCheck);
    mPostCheck = {};
}

// ---- No hole ------------------------------------------------------------------------

void HoledLayerMask::LockNow() {
    Active(true);
    CacheRects();
    ComputeBounds();
    // With a target still set, the next LateUpdate would give the hole that control's size again
    // and open the lock.
    mCurrentTarget.Reset();
    if (RectTransform* hole = mRectHole.Get()) {
        hole->transform().position({0.0f, 0.0f, 0.0f});
        SetSize(*hole, {0.0f, 0.0f});
        hole->anchoredPosition({0.0f, 0.0f});
    }
    HoleTakesNoTouches();
}

void HoledLayerMask::Lock(bool pPostChecking) {
    // A focus repetition left running would set its target and move the hole again on the next
    // frame, undoing the lock.
    StopPostCheck();
    LockNow();
    if (pPostChecking) mPostCheck = StartCoroutine(RepeatLock());
}

// Repeats LockNow rather than Lock, because Lock begins by stopping the stored routine, which is
// this one. The wait comes first, so together with the caller's own call the lock is applied six
// times.
Routine HoledLayerMask::RepeatLock() {
    for (int i = 0; i < kPostCheckFrames; ++i) {
        co_await NextFrame();
        LockNow();
    }
}

// ---- A control, followed --------------------------------------------------------------

void HoledLayerMask::FocusControlNow(RectTransform& target) {
    Active(true);
    CacheRects();
    ComputeBounds();
    mCurrentTarget = &target;
    RectTransform* hole = mRectHole.Get();
    if (!hole) return;
    const Vector2 size = target.rect().size();
    // Puts the hole's pivot on the control's pivot in world space. The anchored position read
    // below results from this, so the order matters.
    hole->transform().position(target.transform().position());
    SetSize(*hole, size);
    const Vector2 at = hole->anchoredPosition();
    // For a control of 200 x 100 with pivot (0, 0) whose pivot falls at anchored (50, 20), the
    // hole's middle goes to (150, 70). With pivot (0.5, 0.5) the correction is zero.
    hole->anchoredPosition({at.x - size.x * target.pivot.x + size.x * 0.5f, at.y - size.y * target.pivot.y + size.y * 0.5f});
}

void HoledLayerMask::FocusToTargetImmediately(RectTransform* pTarget, bool pPostChecking) {
    StopPostCheck();
    // A null control ends a running repetition but leaves the overlay, the hole and the current
    // target as they are.
    if (!pTarget) {
        Log::Warning("HoledLayerMask " + gameObject()->Path() + ": no control to focus on");
        return;
    }
    FocusControlNow(*pTarget);
    HoleTakesNoTouches();
    if (pPostChecking) mPostCheck = StartCoroutine(RepeatFocus(Ref<RectTransform>(pTarget)));
}

// The reference is held by value in the routine and looked up anew each frame, so a control
// destroyed in the meantime ends the repetition instead of leaving a dangling pointer.
Routine HoledLayerMask::RepeatFocus(Ref<RectTransform> target) {
    for (int i = 0; i < kPostCheckFrames; ++i) {
        co_await NextFrame();
        RectTransform* t = target.Get();
        if (!t) co_return;
        FocusControlNow(*t);
        HoleTakesNoTouches();
    }
}

void HoledLayerMask::FocusToTarget(RectTransform* pTarget, float /*pTime*/) {
    StopPostCheck();
    if (!pTarget) {
        Log::Warning("HoledLayerMask " + gameObject()->Path() + ": no control to focus on");
        return;
    }
    FocusControlNow(*pTarget);
    HoleTakesNoTouches();
}

// ---- A canvas point -------------------------------------------------------------------

bool HoledLayerMask::FocusCanvasPointNow(Vector3 world, Vector2 size, const RectTransform* pMainCanvas,
                                         const Camera* pWorldCamera) {
    // Camera and canvas are both settled before anything is shown or moved, so a failure in either
    // leaves the overlay as it was. A missing hole is noticed only after the overlay is shown.
    const Camera* camera = pWorldCamera ? pWorldCamera : Camera::main();
    if (!camera) {
        Log::Warning("HoledLayerMask " + gameObject()->Path() + ": no camera to find the stage point with");
        return false;
    }
    const RectTransform* canvasRect = pMainCanvas;
    if (!canvasRect)
        if (const RectTransform* c = rectContainer.Get())
            if (Canvas* canvas = c->gameObject()->GetComponentInParent<Canvas>()) canvasRect = canvas->rectTransform();
    if (!canvasRect) {
        Log::Warning("HoledLayerMask " + gameObject()->Path() + ": no canvas to place the hole in");
        return false;
    }
    Active(true);
    CacheRects();
    ComputeBounds();
    RectTransform* hole = mRectHole.Get();
    if (!hole) return false;
    const Vector2 point = CanvasUtility::WorldToCanvas(*camera, world, *canvasRect);
    hole->transform().localPosition({point.x, point.y, 0.0f});
    SetSize(*hole, size);
    HoleTakesNoTouches();
    return true;
}

void HoledLayerMask::FocusToTargetImmediately(const SpriteRenderer* pTarget, const RectTransform* pMainCanvas,
                                              const Camera* pWorldCamera, Vector2 pOFfset) {
    // Null is refused here because the overload below accepts it and takes it to mean the given
    // world point.
    if (!pTarget) {
        Log::Warning("HoledLayerMask " + gameObject()->Path() + ": no sprite to focus on");
        return;
    }
    FocusToTargetImmediately(pTarget, pTarget->transform().position(), pMainCanvas, pWorldCamera, pOFfset);
}

void HoledLayerMask::FocusToTargetImmediately(const SpriteRenderer* pTarget, Vector3 posTarget,
                                              const RectTransform* pMainCanvas, const Camera* pWorldCamera,
                                              Vector2 pOFfset) {
    StopPostCheck();
    Vector3 world = posTarget;
    Vector2 size = pOFfset;
    // A given sprite's own position replaces posTarget. A sprite of 0.5 x 2 units at scale 1 with
    // pOFfset (10, 10) gives a hole of 60 x 210; a renderer without a sprite adds nothing to
    // pOFfset.
    if (pTarget) {
        world = pTarget->transform().position();
        const Vector3 scale = pTarget->transform().lossyScale();
        const SpritePtr sprite = pTarget->sprite();
        const Vector2 units = sprite ? sprite->size() : Vector2{};
        size = {pOFfset.x + scale.x * units.x * 100.0f, pOFfset.y + scale.y * units.y * 100.0f};
    }
    FocusCanvasPointNow(world, size, pMainCanvas, pWorldCamera);
}

void HoledLayerMask::FocusToTargetImmediately(const RectTransform* pTarget, const RectTransform* pMainCanvas,
                                              const Camera* pWorldCamera, Vector2 pOFfset) {
    StopPostCheck();
    if (!pTarget) {
        Log::Warning("HoledLayerMask " + gameObject()->Path() + ": no control to focus on");
        return;
    }
    const Vector3 scale = pTarget->transform().lossyScale();
    // The control's rect size is not read, so pOFfset carries nearly all of the size: scale (1, 1)
    // with pOFfset (120, 80) gives 121 x 81.
    FocusCanvasPointNow(pTarget->transform().position(), {scale.x + pOFfset.x, scale.y + pOFfset.y}, pMainCanvas,
                        pWorldCamera);
}

RectTransform* HoledLayerMask::GetHoleTransform() const {
    // The cached rect is empty until CacheRects has first run; the image itself then supplies the
    // answer.
    if (RectTransform* hole = mRectHole.Get()) return hole;
    const UIImage* img = imgHole.Get();
    return img ? img->rectTransform() : nullptr;
}

// ---- A hole of a sprite's shape ---------------------------------------------------------

void HoledLayerMask::CreateHoleFromSprite(const SpritePtr& spriteToClone) {
    UIImage* hole = imgHole.Get();
    if (!hole) {
        Log::Error("HoledLayerMask " + gameObject()->Path() + ": no hole image to give a sprite's shape to");
        return;
    }
    // Every failure also removes the shape an earlier call gave the hole, so a stale silhouette
    // does not stay on screen.
    auto fail = [&](const std::string& why) {
        hole->SetSprite(nullptr);
        hole->color = Color::Clear();
        Log::Error("HoledLayerMask " + gameObject()->Path() + ": cannot make a hole of the sprite " +
                   (spriteToClone ? "\"" + spriteToClone->name() + "\"" : std::string("(none)")) + ": " + why);
    };
    if (!spriteToClone) return fail("there is no sprite");
    const ImagePtr& source = spriteToClone->image();
    if (!source || source->empty()) return fail("it has no pixels");
    const RectF& r = spriteToClone->rect();
    const int w = static_cast<int>(r.width()), h = static_cast<int>(r.height());
    const int x0 = static_cast<int>(r.xMin), y0 = static_cast<int>(r.yMin);
    if (w <= 0 || h <= 0) return fail("its rectangle is empty");
    // NegativeSilhouette relies on this check to stay inside the source's pixels.
    if (x0 < 0 || y0 < 0 || x0 + w > source->width() || y0 + h > source->height())
        return fail("its rectangle reaches outside its image");

    auto sprite = std::make_shared<Sprite>(spriteToClone->name() + " (hole)", NegativeSilhouette(*source, x0, y0, w, h),
                                           spriteToClone->pixelsPerUnit(), spriteToClone->pivot(), RectF{},
                                           spriteToClone->border());
    // The type must be read before the next line, which moves the sprite away and leaves the
    // pointer null.
    hole->type = sprite->border().IsZero() ? ImageType::Simple : ImageType::Sliced;
    hole->SetSprite(std::move(sprite));
    if (const UIImage* left = imgLeft.Get()) hole->color = left->color;
}

// Leaves the hole as a failed CreateHoleFromSprite does; its rect and the borders are not changed.
void HoledLayerMask::ClearSpriteMask() {
    if (UIImage* hole = imgHole.Get()) {
        hole->SetSprite(nullptr);
        hole->color = Color::Clear();
    }
}

// The methods are registered under string names, so renaming one in C++ does not change the name
// it is found by.
STICKDUO_COMPONENT(HoledLayerMask) {
    type.Field(FIELD(rectContainer))
        .Field(FIELD(imgHole))
        .Field(FIELD(imgLeft))
        .Field(FIELD(imgRight))
        .Field(FIELD(imgTop))
        .Field(FIELD(imgBot))
        .Field(FIELD(testTarget))
        .Method("Active", &HoledLayerMask::Active)
        .Method("Lock", &HoledLayerMask::Lock)
        .Method("ClearSpriteMask", &HoledLayerMask::ClearSpriteMask);
}

}  // namespace Utilities::Components
