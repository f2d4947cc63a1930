#pragma once
// Plays a skeleton's animations by name on tracks (the stickman uses track 0): one
// current entry per track and a queue of entries that follow it, with a short
// crossfade whenever one animation takes over from another.
//
//   state.SetAnimation(0, "win3", false);          // now, replacing what plays
//   state.AddAnimation(0, "victory", true, 0.0f);  // when "win3" ends
//   state.Update(Time::deltaTime());               // advance the clocks, fire callbacks
//   state.Apply(skeleton);                         // pose the bones
//
// Queue timing: a queued entry starts `delay` seconds after the entry before it ends;
// a looping entry "ends" at the end of the loop it is in when the queued entry becomes
// next; a finished one-shot entry holds its last pose until then. Time left over in the
// frame in which an entry ends carries into the next one, so timing does not drift.
// Added to an empty track, an entry starts at once and holds its first pose for `delay`.
//
// Crossfade: when an entry takes over, the skeleton's pose at that moment (taken at the
// next Apply) is blended into the new animation over the entry's mixDuration
// (defaultMix or a SetMix pair; none when the track was empty). Track 0 poses every
// bone: bones its animation does not key go to the setup pose. Higher tracks pose only
// the bones their animations key, over what the lower tracks did.
//
// Callbacks (the entry's, then the state's) run at the end of Update, SetAnimation,
// AddAnimation and ClearTrack, in the order things happened; they may set, queue or
// clear animations. Entries are shared pointers: holding one after it ended is safe.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/skeleton/Skeleton.h"
#include "platform/anim/skeleton/SkeletonData.h"
#include "platform/anim/skeleton/TrackEntry.h"

namespace Engine {

class AnimationState {
public:
    static constexpr int kMaxTracks = 4;

    // `data` must not be null.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *mData; }

    // Multiplies every track's time (0 pauses, 2 plays twice as fast).
    float timeScale() const { return mTimeScale; }
    void timeScale(float scale) { mTimeScale = scale > 0.0f ? scale : 0.0f; }
    // Crossfade seconds between any two animations without a SetMix of their own.
    float defaultMix() const { return mDefaultMix; }
    void defaultMix(float seconds) { mDefaultMix = seconds > 0.0f ? seconds : 0.0f; }
    void SetMix(const std::string& from, const std::string& to, float seconds);
    float GetMix(const std::string& from, const std::string& to) const;

    // Plays `name` now on `track` (0..kMaxTracks-1), ending the current entry and
    // dropping the queue. nullptr (with a warning, nothing changes) for an unknown name
    // or track.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues `name` after the last entry of `track` (see the timing above).
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    // Ends the current entry and drops the queue; the skeleton keeps its pose.
    void ClearTrack(int track);
    void ClearTracks();

    // The current entry, or nullptr.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // Name of the current animation of a track, "" when it is empty.
    std::string CurrentAnimationName(int track = 0) const;
    // Entries waiting behind the current one.
    size_t QueueLength(int track) const;

    // Advances every track by `deltaSeconds` × timeScale, starting queued entries when
    // due, then runs the callbacks.
    void Update(float deltaSeconds);
    // Writes the animations' pose at their current times into the skeleton's bones and
    // slots (world transforms are left to Skeleton::UpdateWorldTransform). The skeleton
    // must be of this state's rig (another is refused with an error).
    void Apply(Skeleton& skeleton);

    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&)> onEnd;
    std::function<void(TrackEntry&, const std::string& eventName)> onEvent;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    enum class Kind { Start, Complete, End, Event };
    struct Pending {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        std::string event;
    };

    Track* TrackAt(int track, const char* operation);
    const SkeletonClip* Clip(const std::string& name);
    float MixFor(const SkeletonClip* from, const SkeletonClip& to) const;
    void SetCurrent(Track& track, std::shared_ptr<TrackEntry> entry, const std::shared_ptr<TrackEntry>& from);
    void End(const std::shared_ptr<TrackEntry>& entry);
    void ScheduleNext(Track& track);
    void Advance(const std::shared_ptr<TrackEntry>& entry, float newTime, float delta);
    void FireEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool includeFrom);
    void ApplyTrack(int index, TrackEntry& entry, Skeleton& skeleton);
    void Drain();

    std::shared_ptr<const SkeletonData> mData;
    Track mTracks[kMaxTracks];
    float mTimeScale = 1.0f;
    float mDefaultMix = 0.1f;
    std::map<std::pair<std::string, std::string>, float> mMixes;
    std::vector<Pending> mPending;
    bool mDraining = false;
    std::set<std::string> mWarned;
    bool mWarnedRig = false;
    std::vector<BonePose> mScratch;  // per-Apply pose, kept to avoid allocating each frame
};

}  // namespace Engine
