#pragma once
// One animation played (or waiting to play) on a track of an AnimationState. Returned
// by SetAnimation / AddAnimation; its settings may be changed until it starts, and its
// callbacks are called from AnimationState::Update (and from SetAnimation / ClearTrack
// for the entries they end).
//
// Times are seconds of this entry's own clock: the state's delta times its time scale
// times the entry's.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/skeleton/BonePose.h"
#include "platform/anim/skeleton/SkeletonClip.h"
#include "platform/engine/Color.h"

namespace Engine {

class TrackEntry {
public:
    TrackEntry(const SkeletonClip& clip, int track, bool loop) : loop(loop), mClip(&clip), mTrack(track) {}

    const SkeletonClip& animation() const { return *mClip; }
    const std::string& name() const { return mClip->name(); }
    int trackIndex() const { return mTrack; }

    // Seconds since it started; below 0 while a delay on an empty track runs out.
    float trackTime() const { return mTrackTime; }
    // Where in the clip it is: wrapped for a looping entry, held at the end otherwise.
    float animationTime() const;
    // How far the crossfade into this entry is, 0 to 1 (1 when there is none).
    float mixAlpha() const { return mMixDuration > 0.0f ? std::min(1.0f, mMixTime / mMixDuration) : 1.0f; }
    // It has started (became the track's current entry).
    bool started() const { return mStarted; }
    // Number of times it reached its end (every loop of a looping entry).
    int completions() const { return mCompletions; }
    // It has ended: replaced, cleared, or followed by the next queued entry.
    bool ended() const { return mEnded; }

    bool loop;
    // Multiplies the state's time for this entry.
    float timeScale = 1.0f;
    // Seconds the crossfade from the previous pose into this one takes (set from the
    // state's mixes when the entry is made; 0 when the track was empty).
    float mixDuration() const { return mMixDuration; }
    void mixDuration(float seconds) { mMixDuration = seconds > 0.0f ? seconds : 0.0f; }
    // For a queued entry: seconds after the previous entry's end before it starts.
    float delay = 0.0f;

    // Called when it becomes the current entry, at each end of the clip (each loop of a
    // looping entry), when it ends, and when its clip passes an event. The state's
    // listeners of the same names are called after the entry's own.
    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&)> onEnd;
    std::function<void(TrackEntry&, const std::string& eventName)> onEvent;

private:
    friend class AnimationState;

    const SkeletonClip* mClip;
    int mTrack;
    float mTrackTime = 0.0f;
    float mMixTime = 0.0f;
    float mMixDuration = 0.0f;
    float mStartsAt = 0.0f;  // for the first queued entry: the current entry's time of its end
    bool mStarted = false;
    bool mEnded = false;
    int mCompletions = 0;
    bool mFresh = true;  // no time has passed yet: events at its start time are still due
    // The pose it crossfades from, taken from the skeleton at the first Apply.
    bool mNeedsSnapshot = false;
    const SkeletonClip* mFromClip = nullptr;
    std::vector<BonePose> mFromBones;
    std::vector<Color> mFromColors;
};

}  // namespace Engine
