#pragma once
// A skeleton with its animation state, built from a rig name: what the world component
// (SkeletonAnimation) and the UI component (SkeletonView) both hold. It follows an
// `animationName` field the way those components expose it: writing a new name plays
// it, and after each advance the field reads the animation that plays now.
#include <memory>
#include <string>

#include "platform/anim/skeleton/AnimationState.h"
#include "platform/anim/skeleton/Skeleton.h"
#include "platform/render/RectF.h"

namespace Engine {

class SkeletonInstance {
public:
    // Loads `dataName` from the default library, wears `skin` ("" = the rig's default
    // skin), takes the setup pose and plays `animation` on track 0 ("" = nothing).
    // False (logged by the library) when the rig cannot be loaded; the instance is
    // then empty.
    bool Build(const std::string& dataName, const std::string& skin, const std::string& animation, bool loop);
    void Reset();
    bool valid() const { return mSkeleton != nullptr; }

    Skeleton* skeleton() const { return mSkeleton.get(); }
    AnimationState* state() const { return mState.get(); }

    // Plays `animationName` on track 0 when it differs from the name last seen ("" clears
    // the track), then advances by `seconds` and writes the current name back.
    void Advance(std::string& animationName, bool loop, float seconds);
    // Applies the animations and updates the world transforms and bounds.
    void Pose(bool flipX);
    // Skeleton-space bounds of the last pose.
    const RectF& bounds() const { return mBounds; }

private:
    std::unique_ptr<Skeleton> mSkeleton;
    std::unique_ptr<AnimationState> mState;
    std::string mSeenAnimation;
    RectF mBounds = RectF::Empty();
};

}  // namespace Engine
