/*
 * Keeps a skeleton and its animation state together through building, advancing and posing. Build
 * creates both from the same rig data or leaves both null, so testing one of them is enough.
 * Advance moves the animation state, and Pose then carries it over to the bones and bounds.
 */
#include "platform/anim/skeleton/SkeletonInstance.h"

#include "platform/anim/skeleton/SkeletonDrawer.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"

namespace Engine {

bool SkeletonInstance::Build(const std::string& dataName, const std::string& skin, const std::string& animation, bool loop) {
    Reset();
    auto data = SkeletonLibrary::Default().Get(dataName);
    if (!data) return false;
    mSkeleton = std::make_unique<Skeleton>(data);
    mState = std::make_unique<AnimationState>(data);
    if (!skin.empty()) mSkeleton->SetSkin(skin);
    mSkeleton->SetToSetupPose();
    if (!animation.empty()) mState->SetAnimation(0, animation, loop);
    mSeenAnimation = animation;
    Pose(false);
    return true;
}

void SkeletonInstance::Reset() {
    mSkeleton.reset();
    mState.reset();
    mSeenAnimation.clear();
    mBounds = RectF::Empty();
}

void SkeletonInstance::Advance(std::string& animationName, bool loop, float seconds) {
    if (!mState) return;
    if (animationName != mSeenAnimation) {
        mSeenAnimation = animationName;
        if (animationName.empty()) mState->ClearTrack(0);
        else mState->SetAnimation(0, animationName, loop);
    }
    mState->Update(seconds);
    // An animation that took over on the track shows up here; recording it as seen keeps the next
    // call from starting it again.
    if (auto current = mState->GetCurrent(0)) animationName = current->name();
    mSeenAnimation = animationName;
}

void SkeletonInstance::Pose(bool flipX) {
    if (!mSkeleton) return;
    mSkeleton->flipX(flipX);
    mState->Apply(*mSkeleton);
    // The bounds are measured from world transforms, so these must follow the pose just applied.
    mSkeleton->UpdateWorldTransform();
    mBounds = SkeletonDrawer::Bounds(*mSkeleton);
}

}  // namespace Engine
