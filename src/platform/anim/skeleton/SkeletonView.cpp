#include "platform/anim/skeleton/SkeletonView.h"

#include <algorithm>

#include "platform/anim/skeleton/SkeletonDrawer.h"
#include "platform/engine/Time.h"

namespace Engine {

void SkeletonView::EnsureBuilt() {
    if (!mBuilt) Initialize();
}

void SkeletonView::Initialize() {
    mBuilt = true;
    mInstance.Build(skeletonData, initialSkinName, animationName, loop);
    mInstance.Pose(flipX);
}

void SkeletonView::Clear() {
    EnsureBuilt();
    if (!mInstance.valid()) return;
    mInstance.state()->ClearTracks();
    mInstance.skeleton()->SetToSetupPose();
    animationName.clear();
    mInstance.Advance(animationName, loop, 0.0f);
    mInstance.Pose(flipX);
}

Skeleton* SkeletonView::skeleton() {
    EnsureBuilt();
    return mInstance.skeleton();
}

AnimationState* SkeletonView::state() {
    EnsureBuilt();
    return mInstance.state();
}

namespace {

Affine2D Compose(const Affine2D& a, const Affine2D& b) {
    return {a.Apply(b.origin), a.ApplyVector(b.xAxis), a.ApplyVector(b.yAxis)};
}

// The view box fitted into `r` keeping its proportions, centred; `ySign` -1 for a
// rectangle whose y runs down.
Affine2D Fit(const RectF& box, const RectF& r, float zoom, float ySign) {
    float scale = std::min(r.width() / box.width(), r.height() / box.height()) * zoom;
    Vector2 c = r.center(), b = box.center();
    return {{c.x - b.x * scale, c.y - ySign * b.y * scale}, {scale, 0.0f}, {0.0f, ySign * scale}};
}

}  // namespace

Affine2D SkeletonView::SkeletonToPixels(const RectF& px) const {
    RectF box = mInstance.valid() ? mInstance.skeleton()->data().viewBox() : RectF{-1.0f, -0.1f, 1.0f, 1.9f};
    return Fit(box, px, zoom, -1.0f);
}

Affine2D SkeletonView::SkeletonToLocal(const RectF& localRect) const {
    RectF box = mInstance.valid() ? mInstance.skeleton()->data().viewBox() : RectF{-1.0f, -0.1f, 1.0f, 1.9f};
    return Fit(box, localRect, zoom, 1.0f);
}

void SkeletonView::DrawInPixelRect(DrawContext& ctx, const RectF& pixels, Color tint) {
    DrawInRect(ctx, {pixels.xMin, -pixels.yMax, pixels.xMax, -pixels.yMin}, {{0, 0}, {1, 0}, {0, -1}}, tint);
}

void SkeletonView::DrawInRect(DrawContext& ctx, const RectF& localRect, const Affine2D& localToPixel, Color tint) {
    EnsureBuilt();
    if (!mInstance.valid() || localRect.width() <= 0.0f || localRect.height() <= 0.0f) return;
    mInstance.Pose(flipX);
    Color c{tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a};
    SkeletonDrawer::Draw(ctx, *mInstance.skeleton(), Compose(localToPixel, SkeletonToLocal(localRect)), c);
}

void SkeletonView::Advance(float seconds) {
    EnsureBuilt();
    mInstance.Advance(animationName, loop, seconds * timeScale);
    mInstance.Pose(flipX);
}

void SkeletonView::Awake() { EnsureBuilt(); }

void SkeletonView::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace Engine
