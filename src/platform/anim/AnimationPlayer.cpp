/*
 * Plays one clip at a time by adding up elapsed seconds, writing poses and reporting events. Begin
 * turns a clip's curves into bindings once, so Apply can write a pose each frame without searching
 * for objects again. Advance applies the pose, fires the events passed, and on a finished clip
 * hands over to the next in the queue. Callbacks may call back into the player in the middle of
 * this, so taking over raises mGeneration, and the code that ran the callback stops when the
 * number has changed. While nothing plays, mCurrent.clip is null and the queue is empty.
 */
#include "platform/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ClipLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {

// A frame never passes more than this many end-of-clip hand-overs (clips shorter than
// a frame chained back to back); the rest waits for the next frame.
constexpr int kMaxHandOversPerFrame = 64;
// Bounds the events one event fires in one frame (a tiny looping clip).
constexpr int kMaxRepeatsPerFrame = 256;

// `at` counts elapsed time rather than clip time, so firings from several passes of a loop can be
// sorted into the order they happened.
struct Firing {
    double at;     // elapsed seconds
    size_t index;  // into the clip's events
};

// Adds first + k * period (k >= 0) for every k with lo < value <= hi.
void Repeats(double first, double period, double lo, double hi, size_t index, std::vector<Firing>& out) {
    // Starts at the last repeat not after `lo`, which the loop then skips. With first 0.25, period
    // 1, lo 2.5 and hi 3.5, k starts at 2: 2.25 is skipped, 3.25 is added and 4.25 ends the loop.
    // The period must be above 0.
    double k = lo < first ? 0.0 : std::floor((lo - first) / period);
    for (int n = 0; n < kMaxRepeatsPerFrame; ++n, k += 1.0) {
        double at = first + k * period;
        if (at > hi) return;
        if (at > lo) out.push_back({at, index});
    }
}

}  // namespace

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> animationClip) {
    // Running and queued clips hold their own shared pointers, so replacing a name affects later
    // lookups and not what is already playing.
    if (animationClip) mClips[animationClip->name()] = std::move(animationClip);
}

// The raw pointer stays valid because mClips keeps the clip, until AddClip replaces that name.
const AnimationClip* AnimationPlayer::GetClip(const std::string& name) { return Resolve(name).get(); }

// Clips already held win, so one added in code hides a file of the same name. Other names reach
// the library only if this player lists them. A failed load is not remembered: the next call tries
// again, but logs nothing new.
std::shared_ptr<const AnimationClip> AnimationPlayer::Resolve(const std::string& name) {
    if (auto it = mClips.find(name); it != mClips.end()) return it->second;
    bool listed = name == clip || std::find(clips.begin(), clips.end(), name) != clips.end();
    if (!listed || name.empty()) return nullptr;
    std::string error;
    auto loaded = ClipLibrary::Shared().TryLoad(name, &error);
    if (!loaded) {
        LogOnce(LogLevel::Error, "load " + name, Where() + ": clip \"" + name + "\" cannot be loaded: " + error);
        return nullptr;
    }
    mClips[name] = loaded;
    return loaded;
}

std::string AnimationPlayer::Where() const {
    return "AnimationPlayer on " + (gameObject() ? gameObject()->Path() : std::string("(detached)"));
}

void AnimationPlayer::LogOnce(LogLevel level, const std::string& key, const std::string& message) {
    if (mLogged.insert(key).second) Log::Write(level, message);
}

void AnimationPlayer::Awake() {
    // Load the named clips now, so a broken name shows at start-up, not at first play.
    for (const auto& name : clips) Resolve(name);
    if (!clip.empty()) Resolve(clip);
}

void AnimationPlayer::Start() {
    if (gameObject()->IsDestroying()) return;  // a duplicate removed in its own Awake
    // A clip started before Start, for example from another component's Awake, is left running.
    if (playAutomatically && !clip.empty() && !mPlaying) Play(clip);
}

void AnimationPlayer::Update() {
    if (!mPlaying) return;
    Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

bool AnimationPlayer::Play() {
    if (clip.empty()) {
        LogOnce(LogLevel::Warning, "no default", Where() + ": Play() without a default clip");
        return false;
    }
    return Play(clip);
}

bool AnimationPlayer::Play(const std::string& name) {
    auto found = Resolve(name);
    if (!found) {
        LogOnce(LogLevel::Warning, "unknown " + name, Where() + ": no clip \"" + name + "\"");
        return false;
    }
    // Comes after the lookup, so an unknown name leaves the running clip and the queue as they
    // were.
    ++mGeneration;
    mQueue.clear();
    Begin(std::move(found), 0.0);
    // Writes the pose only; events at time 0 fire on the next Advance.
    Apply(mCurrent, 0.0);
    return true;
}

bool AnimationPlayer::PlayQueued(const std::string& name) {
    auto found = Resolve(name);
    if (!found) {
        LogOnce(LogLevel::Warning, "unknown " + name, Where() + ": no clip \"" + name + "\"");
        return false;
    }
    // Queueing behind a running clip does not raise mGeneration, so a callback that does this lets
    // the current Advance carry on. When idle the clip starts here and counts as a takeover.
    if (mPlaying) {
        mQueue.push_back(std::move(found));
        return true;
    }
    ++mGeneration;
    Begin(std::move(found), 0.0);
    Apply(mCurrent, 0.0);
    return true;
}

void AnimationPlayer::Stop() {
    ++mGeneration;
    mQueue.clear();
    mPlaying = false;
    mCurrent = Running{};
}

bool AnimationPlayer::IsPlaying(const std::string& name) const {
    return mPlaying && mCurrent.clip->name() == name;
}

std::string AnimationPlayer::currentClip() const { return mPlaying ? mCurrent.clip->name() : std::string(); }

void AnimationPlayer::Sample() {
    if (mPlaying) Apply(mCurrent, mCurrent.clip->ClipTime(mCurrent.elapsed));
}

// Does not touch mGeneration: Advance calls this for its own hand-overs and would mistake them for
// a takeover by a callback.
void AnimationPlayer::Begin(std::shared_ptr<const AnimationClip> animationClip, double elapsed) {
    Running r;
    r.clip = std::move(animationClip);
    r.elapsed = elapsed;
    for (const auto& c : r.clip->curves()) {
        const AnimationProperties::Accessor* accessor = AnimationProperties::Find(c.property);
        if (!accessor) {
            LogOnce(LogLevel::Error, "property " + r.clip->name() + "|" + c.property,
                    Where() + ": clip \"" + r.clip->name() + "\": unknown property \"" + c.property + "\" (curve skipped)");
            continue;
        }
        Transform* t = transform().Find(c.path);
        if (!t) {
            LogOnce(LogLevel::Warning, "path " + r.clip->name() + "|" + c.path,
                    Where() + ": clip \"" + r.clip->name() + "\": no object \"" + c.path + "\" below it (curve skipped)");
            continue;
        }
        // The curve pointer points into the clip's own list, which the shared pointer in the same
        // Running keeps alive.
        r.bindings.push_back({Ref<GameObject>(t->gameObject()), accessor, &c.curve});
    }
    mCurrent = std::move(r);
    mPlaying = true;
}

void AnimationPlayer::Apply(const Running& running, double clipTime) const {
    const float t = static_cast<float>(clipTime);
    for (const Binding& b : running.bindings) {
        // A target destroyed since the clip started comes back null and is skipped.
        GameObject* go = b.target.Get();
        if (!go) continue;
        // Curves added in code may ask for Linear on a stepped property, so stepping is enforced
        // here too.
        float value = b.accessor->stepped ? b.curve->Evaluate(t, CurveInterpolation::Step) : b.curve->Evaluate(t);
        if (b.accessor->get && b.accessor->get(go) == value) continue;
        if (b.accessor->set) b.accessor->set(go, value);
    }
}

bool AnimationPlayer::FireEvents(double upTo) {
    Running& r = mCurrent;
    const auto clipRef = r.clip;  // callbacks may replace the running clip
    const auto& events = clipRef->events();
    const double lo = r.eventsUpTo;
    // Recorded before the early return and the callbacks, so events passed while no handler is set
    // are dropped rather than fired later.
    r.eventsUpTo = upTo;
    if (events.empty() || !onEvent) return true;

    const double length = clipRef->length();
    std::vector<Firing> due;
    for (size_t i = 0; i < events.size(); ++i) {
        const double e = events[i].time;
        if (length <= 0.0) {
            // Repeats would divide by a zero period here. `lo` is negative only on the first call,
            // so each event fires once.
            if (lo < 0.0 && upTo >= 0.0) due.push_back({0.0, i});
            continue;
        }
        switch (clipRef->wrapMode()) {
            case WrapMode::Once:
            case WrapMode::ClampForever:
                if (lo < e && e <= upTo) due.push_back({e, i});
                break;
            case WrapMode::Loop: Repeats(e, length, lo, upTo, i, due); break;
            case WrapMode::PingPong:
                Repeats(e, 2.0 * length, lo, upTo, i, due);  // forwards
                // With length 2, an event at 0.5 fires at 0.5, 3.5, 4.5 and 7.5. Events at either
                // end are left out, since the forward pass already covers the turning points and
                // they would fire twice.
                if (e > 0.0 && e < length) Repeats(2.0 * length - e, 2.0 * length, lo, upTo, i, due);  // backwards
                break;
        }
    }
    // The list is grouped by event so far; sorting puts it in playing order, and events due at the
    // same moment keep the clip's order.
    std::stable_sort(due.begin(), due.end(), [](const Firing& a, const Firing& b) { return a.at < b.at; });
    const uint64_t generation = mGeneration;
    for (const Firing& f : due) {
        onEvent(clipRef->name(), events[f.index].name);
        if (mGeneration != generation) return false;
    }
    return true;
}

void AnimationPlayer::Advance(double seconds) {
    if (!mPlaying) return;
    const uint64_t generation = mGeneration;
    // A negative step counts as 0, so playback does not run backwards.
    mCurrent.elapsed += std::max(0.0, seconds);
    for (int handOvers = 0; handOvers < kMaxHandOversPerFrame; ++handOvers) {
        const auto running = mCurrent.clip;
        const bool finished = running->IsFinishedAt(mCurrent.elapsed);
        // The tolerance can end a clip slightly early. Raising 0.4999995 to a length of 0.5 lets
        // an event at 0.5 still fire.
        const double upTo = finished ? std::max<double>(running->length(), mCurrent.elapsed) : mCurrent.elapsed;
        Apply(mCurrent, running->ClipTime(upTo));
        if (!FireEvents(upTo)) return;
        if (!finished) return;

        // A clip of length 0.5 that reached 0.53 starts the next one 0.03 seconds in; the next
        // turn of the loop writes that pose and fires its events.
        const double leftover = std::max(0.0, mCurrent.elapsed - running->length());
        if (mQueue.empty()) {
            mPlaying = false;
            mCurrent = Running{};
        } else {
            auto next = std::move(mQueue.front());
            mQueue.pop_front();
            Begin(std::move(next), leftover);
        }
        // Runs after the switch, so the callback sees the next clip or an idle player, and a Play
        // or Stop made there is not overwritten.
        if (onClipEnd) {
            onClipEnd(running->name());
            if (mGeneration != generation) return;  // the callback played or stopped something itself
        }
        if (!mPlaying) return;
    }
}

namespace {

void CheckClip(const std::string& name, LoadContext& ctx) {
    std::string error;
    if (!ClipLibrary::Shared().TryLoad(name, &error)) ctx.Fail("clip \"" + name + "\": " + error);
}

}  // namespace

// The clips named are loaded while the scene is built, so a missing or broken clip file
// fails the scene load with an error naming the scene, object and field.
STICKDUO_COMPONENT(AnimationPlayer) {
    type.Custom("clips",
                [](AnimationPlayer& p, const nlohmann::json& j, LoadContext& ctx) {
                    FieldCodec<std::vector<std::string>>::Read(j, p.clips, ctx);
                    // Each entry gets its own field path, such as "clips[1]", so a failure names
                    // the exact entry; the base path is put back afterwards.
                    const std::string base = ctx.field;
                    for (size_t i = 0; i < p.clips.size(); ++i) {
                        ctx.field = base + "[" + std::to_string(i) + "]";
                        CheckClip(p.clips[i], ctx);
                    }
                    ctx.field = base;
                })
        .Custom("clip",
                [](AnimationPlayer& p, const nlohmann::json& j, LoadContext& ctx) {
                    FieldCodec<std::string>::Read(j, p.clip, ctx);
                    // An empty name means there is no default clip, so there is nothing to load.
                    if (!p.clip.empty()) CheckClip(p.clip, ctx);
                })
        .Field(FIELD(playAutomatically))
        .Field(FIELD(ignoreTimeScale));
}

}  // namespace Engine
