/*
 * Drives a skeleton instance as a scene component: the clock advances its animation, the pose
 * follows, and drawing and bone queries carry skeleton space through the object's transform.
 * Building happens once, on whichever comes first of Awake, an accessor or Advance; Initialize
 * forces it again.
 */
#include "platform/anim/skeleton/SkeletonAnimation.h"

#include "platform/anim/skeleton/RigBindings.h"
#include "platform/anim/skeleton/SkeletonDrawer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Engine {

void SkeletonAnimation::EnsureBuilt() {
    if (!mBuilt) Initialize();
}

void SkeletonAnimation::Initialize() {
    // Set before building, so a rig that fails to load is not tried again by every accessor call.
    mBuilt = true;
    mInstance.Build(skeletonData, initialSkinName, animationName, loop);
    mInstance.Pose(flipX);
}

Skeleton* SkeletonAnimation::skeleton() {
    EnsureBuilt();
    return mInstance.skeleton();
}

AnimationState* SkeletonAnimation::state() {
    EnsureBuilt();
    return mInstance.state();
}

Affine2D SkeletonAnimation::SkeletonToWorld() const { return Affine2D::Of(transform()); }

Vector2 SkeletonAnimation::GetBoneWorldPosition(const std::string& boneName) {
    Skeleton* s = skeleton();
    const Bone* b = s ? s->FindBone(boneName) : nullptr;
    Affine2D m = SkeletonToWorld();
    // Without a skeleton or a matching bone, the object's own origin is returned.
    return b ? m.Apply(b->worldPosition()) : m.origin;
}

void SkeletonAnimation::Advance(float seconds) {
    EnsureBuilt();
    // Only the animation clock is scaled: 0.02 seconds at timeScale 0.5 advance it by 0.01.
    mInstance.Advance(animationName, loop, seconds * timeScale);
    mInstance.Pose(flipX);
}

void SkeletonAnimation::Awake() { EnsureBuilt(); }

void SkeletonAnimation::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

bool SkeletonAnimation::WorldBounds(RectF& out) const {
    const RectF& b = mInstance.bounds();
    if (!mInstance.valid() || b.IsEmpty() || color.a <= 0.0f) return false;
    Affine2D m = SkeletonToWorld();
    out = RectF::Empty();
    // All four corners are needed because the object may be turned: x -1..1, y 0..2 under a
    // quarter turn counter-clockwise becomes x -2..0, y -1..1.
    out.Encapsulate(m.Apply({b.xMin, b.yMin}));
    out.Encapsulate(m.Apply({b.xMax, b.yMin}));
    out.Encapsulate(m.Apply({b.xMin, b.yMax}));
    out.Encapsulate(m.Apply({b.xMax, b.yMax}));
    return true;
}

void SkeletonAnimation::Draw(DrawContext& ctx) {
    if (!mInstance.valid()) return;
    // Skin, animation or facing may have changed since Update: pose again (cheap).
    mInstance.Pose(flipX);
    SkeletonDrawer::Draw(ctx, *mInstance.skeleton(), SkeletonToWorld(), color);
}

STICKDUO_COMPONENT(SkeletonAnimation) {
    // The casts retype pointers to inherited members as pointers to members of this class.
    type.Field("sortingLayer", static_cast<std::string SkeletonAnimation::*>(&SkeletonAnimation::sortingLayer))
        .Field("orderInLayer", static_cast<int SkeletonAnimation::*>(&SkeletonAnimation::orderInLayer));
    BindRigFields(type, {&SkeletonAnimation::initialSkinName, "initialSkinName", &SkeletonAnimation::animationName, "animationName"})
        .Field(FIELD(loop))
        .Field(FIELD(timeScale))
        .Field(FIELD(useUnscaledTime))
        .Field(FIELD(flipX))
        .Field(FIELD(color));
}

}  // namespace Engine
