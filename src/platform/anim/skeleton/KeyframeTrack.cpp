/*
 * Stores keys in parallel arrays and samples them between neighbours. Evaluate finds its keys by
 * binary search, so it relies on AddKey being called in time order.
 */
#include "platform/anim/skeleton/KeyframeTrack.h"

#include <algorithm>

namespace Engine {

KeyframeTrack::KeyframeTrack(int channels) : mChannels(std::clamp(channels, 1, kMaxChannels)) {}

void KeyframeTrack::AddKey(float time, const float* values, CurveType curve) {
    mTimes.push_back(time);
    mValues.insert(mValues.end(), values, values + mChannels);
    mCurves.push_back(curve);
}

void KeyframeTrack::Evaluate(float time, float* out) const {
    const size_t n = mTimes.size();
    if (n == 0) return;
    const size_t c = static_cast<size_t>(mChannels);
    // The first key after `time`: the value lies between it and the one before.
    size_t next = static_cast<size_t>(std::upper_bound(mTimes.begin(), mTimes.end(), time) - mTimes.begin());
    // With two keys at one time the search lands past both, so from that moment the later one
    // counts.
    if (next == 0 || next == n) {
        const float* v = &mValues[(next == 0 ? 0 : n - 1) * c];
        std::copy(v, v + c, out);
        return;
    }
    size_t prev = next - 1;
    const float* a = &mValues[prev * c];
    const float* b = &mValues[next * c];
    float span = mTimes[next] - mTimes[prev];
    // Keys at 1 s and 3 s sampled at 1.5 s give u = 0.25, which Smooth bends to a weight of
    // 0.15625.
    float u = span > 0.0f ? (time - mTimes[prev]) / span : 1.0f;
    float w = ApplyCurve(mCurves[prev], std::clamp(u, 0.0f, 1.0f));
    for (size_t i = 0; i < c; ++i) out[i] = a[i] + (b[i] - a[i]) * w;
}

}  // namespace Engine
