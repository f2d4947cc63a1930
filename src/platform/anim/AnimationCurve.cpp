/*
 * Finds the segment around a time by binary search and blends its two keys, relying on the keys'
 * time order without checking it.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : mKeys(std::move(keys)), mInterpolation(interpolation) {}

float AnimationCurve::Evaluate(float time, CurveInterpolation interpolation) const {
    if (mKeys.empty()) return 0.0f;
    if (time < mKeys.front().time) return mKeys.front().value;
    // From here on the time lies between two keys, so next is neither begin nor end and both
    // neighbours exist.
    if (time >= mKeys.back().time) return mKeys.back().value;
    // First key strictly after `time`; the one before it is the segment's start.
    auto next = std::upper_bound(mKeys.begin(), mKeys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == CurveInterpolation::Step) return a.value;
    float s = (time - a.time) / (b.time - a.time);  // b.time > time >= a.time
    // At s = 0.25 this gives 0.0625 * 2.5 = 0.15625.
    if (interpolation == CurveInterpolation::Smooth) s = s * s * (3.0f - 2.0f * s);
    return a.value + (b.value - a.value) * s;
}

}  // namespace Engine
