/*
 * Plays skeleton clips on a fixed number of tracks, each with a current entry and a queue of
 * followers, and blends from one entry to the next. Update moves the track times and decides when
 * queued entries take over; Apply writes the resulting pose into a skeleton, lower tracks first.
 * Track changes do not call the callbacks directly: they append notifications to mPending, and
 * Drain delivers them once the tracks are consistent. A blend starts from a copy of the pose the
 * skeleton holds at the first Apply after the switch.
 */
#include "platform/anim/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Engine {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : mData(std::move(data)) {}

// A mix has a direction: setting it from A to B leaves B to A at the default.
void AnimationState::SetMix(const std::string& from, const std::string& to, float seconds) {
    mMixes[{from, to}] = std::max(0.0f, seconds);
}

float AnimationState::GetMix(const std::string& from, const std::string& to) const {
    auto it = mMixes.find({from, to});
    return it == mMixes.end() ? mDefaultMix : it->second;
}

float AnimationState::MixFor(const SkeletonClip* from, const SkeletonClip& to) const {
    return from ? GetMix(from->name(), to.name()) : 0.0f;
}

AnimationState::Track* AnimationState::TrackAt(int track, const char* operation) {
    if (track >= 0 && track < kMaxTracks) return &mTracks[track];
    Log::Warning(std::string("AnimationState::") + operation + ": no track " + std::to_string(track) + " (tracks are 0 to " +
                 std::to_string(kMaxTracks - 1) + ")");
    return nullptr;
}

const SkeletonClip* AnimationState::Clip(const std::string& name) {
    const SkeletonClip* clip = mData->FindAnimation(name);
    // The insert succeeds only the first time, so a missing name is logged once and not on every
    // call.
    if (!clip && mWarned.insert(name).second)
        Log::Warning("Skeleton \"" + mData->name() + "\" has no animation \"" + name + "\"");
    return clip;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    Track* t = TrackAt(track, "SetAnimation");
    const SkeletonClip* clip = t ? Clip(name) : nullptr;
    // Returning before the queue is touched leaves the track playing as it was when the track or
    // name is unknown.
    if (!clip) return nullptr;
    t->queue.clear();  // never started: they end silently
    std::shared_ptr<TrackEntry> from = t->current;
    auto entry = std::make_shared<TrackEntry>(*clip, track, loop);
    entry->mixDuration(MixFor(from ? from->mClip : nullptr, *clip));
    // Queued before SetCurrent adds the Start, so listeners hear the old entry end before the new
    // one starts.
    if (from) End(from);
    SetCurrent(*t, entry, from);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Track* t = TrackAt(track, "AddAnimation");
    const SkeletonClip* clip = t ? Clip(name) : nullptr;
    if (!clip) return nullptr;
    auto entry = std::make_shared<TrackEntry>(*clip, track, loop);
    entry->delay = std::max(0.0f, delay);
    if (!t->current) {
        // On an empty track the delay becomes negative time: a delay of 0.5 starts at -0.5, and
        // Advance fires no events until zero is reached. The Start notification still goes out at
        // once.
        entry->mTrackTime = -entry->delay;
        SetCurrent(*t, entry, nullptr);
    } else {
        // The mix depends on the entry that will play just before this one, which is the last in
        // the queue if there is one.
        const SkeletonClip* before = t->queue.empty() ? t->current->mClip : t->queue.back()->mClip;
        entry->mixDuration(MixFor(before, *clip));
        t->queue.push_back(entry);
        // Only the front of the queue has a start time; later entries get theirs when SetCurrent
        // makes their predecessor current.
        if (t->queue.size() == 1) ScheduleNext(*t);
    }
    Drain();
    return entry;
}

void AnimationState::ClearTrack(int track) {
    Track* t = TrackAt(track, "ClearTrack");
    if (!t) return;
    t->queue.clear();
    if (t->current) {
        End(t->current);
        t->current.reset();
    }
    Drain();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < kMaxTracks; ++i) ClearTrack(i);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < kMaxTracks ? mTracks[track].current : nullptr;
}

std::string AnimationState::CurrentAnimationName(int track) const {
    auto e = GetCurrent(track);
    return e ? e->name() : std::string{};
}

size_t AnimationState::QueueLength(int track) const {
    return track >= 0 && track < kMaxTracks ? mTracks[track].queue.size() : 0;
}

void AnimationState::SetCurrent(Track& track, std::shared_ptr<TrackEntry> entry, const std::shared_ptr<TrackEntry>& from) {
    entry->mStarted = true;
    // The pose to blend from is taken at the next Apply (the mix time may still be set
    // until then).
    entry->mNeedsSnapshot = from != nullptr;
    entry->mFromClip = from ? from->mClip : nullptr;
    track.current = entry;
    mPending.push_back({Kind::Start, entry, {}});
    ScheduleNext(track);
}

void AnimationState::End(const std::shared_ptr<TrackEntry>& entry) {
    if (entry->mEnded) return;
    entry->mEnded = true;
    mPending.push_back({Kind::End, entry, {}});
}

// Sets when the front of the queue may start, in the current entry's track time. A looping entry
// finishes the loop it is in: with a duration of 2 and a time of 4.5 the end is 6. One that does
// not loop ends at its duration, or now if that has passed.
void AnimationState::ScheduleNext(Track& track) {
    if (!track.current || track.queue.empty()) return;
    const TrackEntry& cur = *track.current;
    TrackEntry& next = *track.queue.front();
    const float d = cur.mClip->duration();
    const float now = std::max(0.0f, cur.mTrackTime);
    float end;
    if (d <= 0.0f) end = now;
    else if (cur.loop) end = (std::floor(now / d) + 1.0f) * d;
    else end = std::max(d, now);
    next.mStartsAt = end;  // its delay is added when it is due, so it may still change
}

void AnimationState::Update(float deltaSeconds) {
    const float scaled = std::max(0.0f, deltaSeconds) * mTimeScale;
    for (Track& track : mTracks) {
        float remaining = scaled;
        // Each pass plays the current entry up to the start of the next one, if due.
        for (int guard = 0; track.current && guard < 64; ++guard) {
            std::shared_ptr<TrackEntry> e = track.current;
            const float scale = std::max(0.0f, e->timeScale);
            const float target = e->mTrackTime + remaining * scale;
            // The delay is read again on each pass, so a change made while the entry waits still
            // counts.
            const float due = track.queue.empty() ? 0.0f : track.queue.front()->mStartsAt + std::max(0.0f, track.queue.front()->delay);
            if (track.queue.empty() || target < due) {
                Advance(e, target, remaining * scale);
                break;
            }
            std::shared_ptr<TrackEntry> next = track.queue.front();
            // If the due time has already passed, the switch happens at the current time, so track
            // time never runs backwards here.
            const float at = std::max(e->mTrackTime, due);
            const float used = at - e->mTrackTime;
            Advance(e, at, used);
            // Time left over goes to the next entry, converted back from track time. With 1 second
            // remaining, scale 2, time 0.5 and due 1.5, used is 1 and 0.5 seconds remain.
            remaining = scale > 0.0f ? std::max(0.0f, remaining - used / scale) : 0.0f;
            track.queue.pop_front();
            End(e);
            SetCurrent(track, next, e);
        }
    }
    Drain();
}

// Moves an entry to newTime and queues the events and completions passed on the way. The fresh
// flag lets an event exactly at the starting time fire on the first step; later steps leave out
// their start, which the previous step already covered.
void AnimationState::Advance(const std::shared_ptr<TrackEntry>& e, float newTime, float delta) {
    const float old = e->mTrackTime;
    e->mTrackTime = newTime;
    if (delta > 0.0f) e->mMixTime += delta;
    if (newTime < 0.0f) return;  // still waiting out a delay
    const bool fresh = e->mFresh;
    e->mFresh = false;
    const float d = e->mClip->duration();
    const float t0 = std::max(0.0f, old), t1 = newTime;
    auto complete = [&] {
        ++e->mCompletions;
        mPending.push_back({Kind::Complete, e, {}});
    };
    // A clip without length completes once, even when looping, and this also avoids dividing by
    // zero below.
    if (d <= 0.0f) {
        if (e->mCompletions == 0) {
            FireEvents(e, 0.0f, 0.0f, true);
            complete();
        }
        return;
    }
    if (!e->loop) {
        if (t0 > d || (t0 == d && !fresh)) return;  // finished already: holds its last pose
        FireEvents(e, t0, std::min(t1, d), fresh);
        if (t1 >= d && e->mCompletions == 0) complete();
        return;
    }
    // A looping entry: one segment per loop the step passes through.
    float first = std::floor(t0 / d);
    const float last = std::floor(t1 / d);
    if (last - first > 64.0f) first = last - 64.0f;  // a step of many loops reports the last few
    // With a duration of 1, a step from 0.8 to 2.3 covers 0.8 to 1, then 0 to 1, then 0 to 0.3,
    // and completes twice. A segment entered by wrapping includes its start, so an event at time 0
    // fires in each loop.
    for (float k = first; k <= last; k += 1.0f) {
        float start = std::max(t0, k * d), end = std::min(t1, (k + 1.0f) * d);
        bool wrapStart = k * d > t0;
        if (end > start || wrapStart || (fresh && k == first)) FireEvents(e, start - k * d, end - k * d, fresh || wrapStart);
        if ((k + 1.0f) * d <= t1 && (k + 1.0f) * d > t0) complete();
    }
}

void AnimationState::FireEvents(const std::shared_ptr<TrackEntry>& e, float from, float to, bool includeFrom) {
    for (const auto& ev : e->mClip->events()) {
        // Stopping here relies on the clip's events being sorted by time.
        if (ev.time > to) break;
        if (ev.time > from || (includeFrom && ev.time == from)) mPending.push_back({Kind::Event, e, ev.name});
    }
}

void AnimationState::Drain() {
    // A callback that calls back into this class returns here, and the loop already running
    // delivers what it added.
    if (mDraining) return;
    mDraining = true;
    struct Reset {
        AnimationState* s;
        // Runs on an exception too, so a throwing callback cannot leave draining blocked;
        // notifications not yet delivered are then dropped.
        ~Reset() {
            s->mDraining = false;
            s->mPending.clear();
        }
    } reset{this};
    // Callbacks may queue more; they are appended and run in this same loop.
    for (size_t i = 0; i < mPending.size(); ++i) {
        // A copy, because a callback may append to mPending and move its elements.
        Pending p = mPending[i];
        TrackEntry& e = *p.entry;
        switch (p.kind) {
            case Kind::Start:
                if (e.onStart) e.onStart(e);
                if (onStart) onStart(e);
                break;
            case Kind::Complete:
                if (e.onComplete) e.onComplete(e);
                if (onComplete) onComplete(e);
                break;
            case Kind::End:
                if (e.onEnd) e.onEnd(e);
                if (onEnd) onEnd(e);
                break;
            case Kind::Event:
                if (e.onEvent) e.onEvent(e, p.event);
                if (onEvent) onEvent(e, p.event);
                break;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    if (skeleton.bones().size() != mData->bones().size() || skeleton.slots().size() != mData->slots().size()) {
        if (!mWarnedRig) Log::Error("AnimationState of \"" + mData->name() + "\" applied to a skeleton of another rig: ignored");
        mWarnedRig = true;
        return;
    }
    for (int i = 0; i < kMaxTracks; ++i)
        if (mTracks[i].current) ApplyTrack(i, *mTracks[i].current, skeleton);
}

void AnimationState::ApplyTrack(int index, TrackEntry& e, Skeleton& skeleton) {
    auto& bones = skeleton.bones();
    auto& slots = skeleton.slots();
    const auto& setup = skeleton.data().setupPoses();
    const size_t boneCount = bones.size();
    // Without a mix duration no snapshot is taken, mFromBones stays empty and the new pose applies
    // in full at once.
    if (e.mNeedsSnapshot && e.mMixDuration > 0.0f) {
        e.mFromBones.resize(boneCount);
        for (size_t b = 0; b < boneCount; ++b) e.mFromBones[b] = bones[b].pose;
        e.mFromColors.resize(slots.size());
        for (size_t s = 0; s < slots.size(); ++s) e.mFromColors[s] = slots[s].color;
    }
    e.mNeedsSnapshot = false;
    const bool mixing = !e.mFromBones.empty();
    const float alpha = mixing ? e.mixAlpha() : 1.0f;
    const SkeletonClip& clip = *e.mClip;
    const SkeletonClip* fromClip = e.mFromClip;
    const float time = e.animationTime();

    mScratch.resize(boneCount);
    // Track 0 starts from the setup pose, so bones its clip does not key return there. Higher
    // tracks start from what the lower ones left.
    for (size_t b = 0; b < boneCount; ++b) mScratch[b] = index == 0 ? setup[b] : bones[b].pose;
    clip.ApplyBones(time, setup, mScratch);
    for (size_t b = 0; b < boneCount; ++b) {
        const int bi = static_cast<int>(b);
        // A higher track also writes bones that only the previous clip keyed, so they blend back
        // to the lower tracks' pose instead of jumping.
        if (index != 0 && !clip.KeysBone(bi) && !(fromClip && fromClip->KeysBone(bi))) continue;
        bones[b].pose = mixing && alpha < 1.0f ? BonePose::Lerp(e.mFromBones[b], mScratch[b], alpha) : mScratch[b];
    }

    for (const auto& t : clip.slotTimelines()) {
        // Attachments cannot be blended, so they switch at once, while colours follow alpha: from
        // 1 to 0.2 at alpha 0.25 gives 0.8.
        Slot& slot = slots[static_cast<size_t>(t.slot)];
        if (const std::string* name = SkeletonClip::AttachmentAt(t, time); name && *name != slot.attachmentName())
            skeleton.SetAttachment(slot, *name);
        if (!t.color.empty()) {
            float v[4];
            t.color.Evaluate(time, v);
            Color c{v[0], v[1], v[2], v[3]};
            slot.color = mixing && alpha < 1.0f ? Color::Lerp(e.mFromColors[static_cast<size_t>(t.slot)], c, alpha) : c;
        }
    }
    if (fromClip) {
        // What only the previous animation drove goes back to the setup pose.
        for (const auto& t : fromClip->slotTimelines()) {
            if (clip.KeysSlot(t.slot)) continue;
            Slot& slot = slots[static_cast<size_t>(t.slot)];
            if (!t.attachment.empty() && slot.attachmentName() != slot.data().attachment)
                skeleton.SetAttachment(slot, slot.data().attachment);
            if (!t.color.empty())
                slot.color = mixing && alpha < 1.0f ? Color::Lerp(e.mFromColors[static_cast<size_t>(t.slot)], slot.data().color, alpha)
                                                    : slot.data().color;
        }
    }
    // Once the blend is over the snapshot and previous clip are dropped, so later calls no longer
    // reset that clip's slots. Without a mix this happens after a single reset.
    if (!mixing || alpha >= 1.0f) {
        e.mFromBones.clear();
        e.mFromColors.clear();
        e.mFromClip = nullptr;
    }
}

}  // namespace Engine
