#pragma once
// Keys of one animated value with one to four channels (an angle; x and y; a colour's
// r, g, b, a), each key with the curve that leads to the next one. Values are
// interpolated channel by channel as they are: an angle from 0 to -360 turns a full
// circle backwards.
#include <cstddef>
#include <vector>

#include "platform/anim/skeleton/CurveType.h"

namespace Engine {

class KeyframeTrack {
public:
    static constexpr int kMaxChannels = 4;

    // `channels` 1..4.
    explicit KeyframeTrack(int channels = 1);

    int channels() const { return mChannels; }
    size_t keyCount() const { return mTimes.size(); }
    bool empty() const { return mTimes.empty(); }
    float KeyTime(size_t index) const { return mTimes[index]; }
    const float* KeyValues(size_t index) const { return &mValues[index * static_cast<size_t>(mChannels)]; }
    // Time of the last key (0 when empty).
    float lastTime() const { return mTimes.empty() ? 0.0f : mTimes.back(); }

    // Appends a key; times must not decrease (two keys at one time make a jump).
    // `values` holds channels() numbers; `curve` leads from this key to the next.
    void AddKey(float time, const float* values, CurveType curve = CurveType::Linear);

    // The values at `time` (seconds) into `out` (channels() numbers): the first key's
    // before it, the last key's after it. Nothing is written when there are no keys.
    void Evaluate(float time, float* out) const;

private:
    int mChannels;
    std::vector<float> mTimes;
    std::vector<float> mValues;
    std::vector<CurveType> mCurves;
};

}  // namespace Engine
