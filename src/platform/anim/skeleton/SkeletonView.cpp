/*
 * Keeps a skeleton in step with the public fields of a UI element and draws it fitted to the
 * element's rect. Edits to `skin` and `animation` are found by comparing them with the copies last
 * synced, which Advance does before it steps the clock, reads the fields back and poses. The
 * setters act at once but leave the pose marked dirty, and DrawGraphic poses again when it finds
 * that mark, so a change made after Update still shows in the same frame.
 */
#include "platform/anim/skeleton/SkeletonView.h"

#include <algorithm>

#include "platform/anim/AnimationProperties.h"
#include "platform/anim/skeleton/RigBindings.h"
#include "platform/anim/skeleton/SkeletonDrawer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIDrawContext.h"

namespace Engine {
namespace {

// What the fit falls back to for a rig that shows nothing in its setup pose.
constexpr RectF kFallbackBounds{-1.0f, -0.1f, 1.0f, 1.9f};

}  // namespace

void SkeletonView::EnsureBuilt() {
    if (!mBuilt) Initialize();
}

void SkeletonView::Initialize() {
    // Set first and kept even when the build fails, so a rig that cannot be loaded is not tried
    // again on each use; only another Initialize does that.
    mBuilt = true;
    mSetupBounds = RectF::Empty();
    if (mInstance.Build(skeletonData, skin, animation, loop)) {
        // The bare figure in its setup pose: the same box whatever the skin, so a new
        // costume never resizes the model.
        Skeleton bare(mInstance.skeleton()->sharedData());
        // The order matters: Bounds reads the world transforms, which are right only once they are
        // computed from the setup pose.
        bare.SetToSetupPose();
        bare.UpdateWorldTransform();
        mSetupBounds = SkeletonDrawer::Bounds(bare);
    }
    // The field takes the name actually worn, so "" turns into the default skin's name. With
    // mWornSkin equal to it, the next Advance sees no change.
    if (Skeleton* s = mInstance.skeleton()) skin = s->skinName();
    mWornSkin = skin;
    ReadBack();
    mPoseDirty = true;
}

Skeleton* SkeletonView::skeleton() {
    EnsureBuilt();
    return mInstance.skeleton();
}

AnimationState* SkeletonView::state() {
    EnsureBuilt();
    return mInstance.state();
}

// Afterwards the field and mTrack0 are equal, so a name written but not yet played is overwritten.
// That is why ApplyFieldChanges starts the animation before calling this.
void SkeletonView::ReadBack() {
    if (AnimationState* s = mInstance.state()) animation = s->CurrentAnimationName(0);
    mTrack0 = animation;
}

bool SkeletonView::SetSkin(const std::string& name) {
    EnsureBuilt();
    Skeleton* s = mInstance.skeleton();
    if (!s) return false;
    const std::string wanted = name.empty() ? s->data().defaultSkin().name() : name;
    const bool worn = s->SetSkin(wanted);
    // Read back after a refusal too; otherwise the unknown name would still differ from mWornSkin
    // and be tried again at every Advance.
    skin = mWornSkin = s->skinName();
    mPoseDirty = true;
    return worn;
}

std::shared_ptr<TrackEntry> SkeletonView::SetAnimation(const std::string& name, bool loopIt) {
    EnsureBuilt();
    AnimationState* s = mInstance.state();
    if (!s) return nullptr;
    auto entry = s->SetAnimation(0, name, loopIt);
    // A refused name leaves `loop` alone, since the old animation goes on playing.
    if (entry) loop = loopIt;
    ReadBack();  // also drops a name written into `animation` and not played yet
    mPoseDirty = true;
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonView::AddAnimation(const std::string& name, bool loopIt, float delay) {
    EnsureBuilt();
    AnimationState* s = mInstance.state();
    if (!s) return nullptr;
    auto entry = s->AddAnimation(0, name, loopIt, delay);
    ReadBack();
    mPoseDirty = true;
    return entry;
}

void SkeletonView::SetToSetupPose() {
    EnsureBuilt();
    if (Skeleton* s = mInstance.skeleton()) {
        s->SetToSetupPose();
        mPoseDirty = true;
    }
}

void SkeletonView::Clear() {
    EnsureBuilt();
    if (!mInstance.valid()) return;
    mInstance.state()->ClearTracks();
    mInstance.skeleton()->SetToSetupPose();
    ReadBack();
    mPoseDirty = true;
}

// Needs a valid instance, because the state is used here without a null test; Advance checks that
// first.
void SkeletonView::ApplyFieldChanges() {
    if (skin != mWornSkin) SetSkin(skin);
    if (animation != mTrack0) {
        if (animation.empty()) mInstance.state()->ClearTrack(0);
        else mInstance.state()->SetAnimation(0, animation, loop);
        ReadBack();  // an unknown name leaves the track as it was, and the field says so
    }
}

void SkeletonView::Advance(float seconds) {
    EnsureBuilt();
    if (!mInstance.valid()) return;
    ApplyFieldChanges();
    // Runs after the field changes, so a newly named animation already gets this frame's time.
    // ReadBack follows because the update may have moved on to a queued entry, and the pose comes
    // last to show the result.
    mInstance.state()->Update(seconds * timeScale);
    ReadBack();
    mInstance.Pose(flipX);
    mPoseDirty = false;
}

RectF SkeletonView::FitBounds() {
    EnsureBuilt();
    // A box without width or height would make SkeletonToLocal divide by zero, so it is replaced
    // as well as an empty one. With flipX, a box from -0.2 to 0.5 becomes -0.5 to 0.2.
    RectF b = mSetupBounds.IsEmpty() || mSetupBounds.width() <= 0.0f || mSetupBounds.height() <= 0.0f ? kFallbackBounds
                                                                                                    : mSetupBounds;
    // The figure mirrors about its origin.
    return flipX ? RectF{-b.xMax, b.yMin, -b.xMin, b.yMax} : b;
}

Affine2D SkeletonView::SkeletonToLocal(const RectF& r) {
    const RectF b = FitBounds();
    // The smaller ratio makes both dimensions fit. A box 2 by 2 in a rect 100 by 300 gives min(50,
    // 150) = 50 at zoom 1.
    const float s = std::min(r.width() / b.width(), r.height() / b.height()) * zoom;
    const Vector2 onFigure{b.xMin + b.width() * figurePivot.x, b.yMin + b.height() * figurePivot.y};
    const Vector2 onRect{r.xMin + r.width() * figurePivot.x, r.yMin + r.height() * figurePivot.y};
    // The offset puts the figure's pivot on the rect's. With that scale of 50, a box from (-1,
    // -0.1) and a rect from (0, 0), the default pivot gives (50, 0) - (0, -5) = (50, 5), so soles
    // at y = -0.1 land on 0.
    return {onRect - onFigure * s, {s, 0.0f}, {0.0f, s}};
}

void SkeletonView::Awake() { EnsureBuilt(); }

void SkeletonView::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void SkeletonView::DrawGraphic(UIDrawContext& ctx, const RectF& rect, const Affine2D& localToPixel) {
    const Color tint = DrawColor(ctx.alpha);
    if (tint.a <= 0.0f || rect.width() <= 0.0f || rect.height() <= 0.0f) return;
    EnsureBuilt();
    Skeleton* s = mInstance.skeleton();
    if (!s) return;
    // A skin, an animation or the facing changed since Update: pose again.
    if (mPoseDirty || s->flipX() != flipX) {
        // `flipX` is a plain field, and writing it does not set mPoseDirty, hence the comparison
        // with the skeleton's own facing.
        mInstance.Pose(flipX);
        mPoseDirty = false;
    }
    SkeletonDrawer::Draw(ctx.draw(), *s, Affine2D::Compose(localToPixel, SkeletonToLocal(rect)), tint);
    // The whole figure counts as one call, however many slots were drawn.
    ++ctx.drawCalls;
}

// `color` and `raycastTarget` are inherited, so taking their address yields a pointer to a base
// class member; the casts make it one of SkeletonView.
STICKDUO_COMPONENT(SkeletonView) {
    BindRigFields(type, {&SkeletonView::skin, "skin", &SkeletonView::animation, "animation"})
        .Field(FIELD(loop))
        .Field(FIELD(timeScale))
        .Field(FIELD(unscaledTime))
        .Field(FIELD(flipX))
        .Field(FIELD(zoom))
        .Field(FIELD(figurePivot))
        .Field("color", static_cast<Color SkeletonView::*>(&SkeletonView::color))
        .Field("raycastTarget", static_cast<bool SkeletonView::*>(&SkeletonView::raycastTarget));
}

// A model faded by an intro clip, as an Image is.
STICKDUO_REGISTRATIONS {
    AnimationProperties::Register(
        "SkeletonView.color.a",
        [](GameObject* go) {
            // An object without this component reads as 0 and ignores writes.
            auto* v = go->GetComponent<SkeletonView>();
            return v ? v->color.a : 0.0f;
        },
        [](GameObject* go, float a) {
            if (auto* v = go->GetComponent<SkeletonView>()) v->color.a = a;
        });
}

}  // namespace Engine
