#pragma once
// One animated number over time: keyframes (time in seconds from the clip's start,
// value in the property's own unit) and how to move between them.
#include <vector>

namespace Engine {

// How a curve moves from one key to the next.
// - Linear: straight line between the two values.
// - Step: holds a key's value until the next key's time (flags, sprite swaps).
// - Smooth: cubic Hermite with zero tangents at both keys (eases in and out of each key).
enum class CurveInterpolation { Linear, Step, Smooth };

class AnimationCurve {
public:
    struct Keyframe {
        float time = 0.0f;   // seconds
        float value = 0.0f;
        bool operator==(const Keyframe&) const = default;
    };

    AnimationCurve() = default;
    // Keys must be in time order (equal times allowed: a jump at that time).
    AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation);

    // The value at `time` seconds; before the first key the first value, after the
    // last key the last value; an empty curve is 0. With two keys at one time the
    // later one wins from that time on.
    float Evaluate(float time) const { return Evaluate(time, mInterpolation); }
    // The same keys moved between as `interpolation` says (a flag property steps).
    float Evaluate(float time, CurveInterpolation interpolation) const;

    const std::vector<Keyframe>& keys() const { return mKeys; }
    CurveInterpolation interpolation() const { return mInterpolation; }
    // Time of the last key, 0 for an empty curve.
    float duration() const { return mKeys.empty() ? 0.0f : mKeys.back().time; }

private:
    std::vector<Keyframe> mKeys;
    CurveInterpolation mInterpolation = CurveInterpolation::Linear;
};

}  // namespace Engine
