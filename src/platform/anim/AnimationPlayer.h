#pragma once
// Plays keyframed clips on its object and the object's descendants, one at a time,
// with a queue of clips that start when the one before them ends.
//
//   player->Play("Open");          // stops the others, clears the queue, starts at 0
//   player->PlayQueued("Idle");    // starts the moment "Open" ends (same frame)
//
// Time advances in Update by Time::deltaTime, or by Time::unscaledDeltaTime with
// ignoreTimeScale (so a screen transition runs while the game is paused). Each frame
// the running clip's curves are sampled and written to their properties; a property
// whose value did not change is not written. When a Once clip ends, its last pose is
// written, the next queued clip starts with the time left over from that frame, and
// onClipEnd runs. Loop, PingPong and ClampForever clips never end by themselves: a clip
// queued behind one waits until Play or Stop.
// Targets are found when a clip starts; a missing child or an unknown property is
// logged once per player and skipped. Properties are left as they are on Stop.
// Like every component, the player only advances while it is active and enabled: a
// curve that switches off the player's own object ("active" on path "") pauses it.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationProperties.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace Engine {

class AnimationPlayer : public Component {
public:
    // Data (set before Awake).
    std::vector<std::string> clips;  // clip names, loaded from ClipLibrary::Shared()
    std::string clip;                // the default clip: Play() and playAutomatically; playable even if not in `clips`
    bool playAutomatically = true;   // play `clip` at Start
    bool ignoreTimeScale = false;    // advance in real time (runs while Time::timeScale is 0)

    // A Once clip ended (its name). It may call Play, PlayQueued or Stop.
    std::function<void(const std::string& clipName)> onClipEnd;
    // The running clip passed one of its events. It may call Play, PlayQueued or Stop.
    std::function<void(const std::string& clipName, const std::string& eventName)> onEvent;

    // Makes a clip made in code playable by its name (replacing one of that name).
    void AddClip(std::shared_ptr<const AnimationClip> animationClip);
    // A playable clip by name (added, or named by `clips`/`clip`), or nullptr.
    const AnimationClip* GetClip(const std::string& name);

    // Plays the default clip / `name` from 0 at once (its first pose is written now):
    // stops the running clip and drops the queue. False (logged, nothing changes) for a
    // name this player does not have.
    bool Play();
    bool Play(const std::string& name);
    // Starts `name` when the running clip and every clip queued before it have ended;
    // at once when nothing plays. False (logged) for an unknown name.
    bool PlayQueued(const std::string& name);
    // Stops the running clip and drops the queue.
    void Stop();

    // The running clip is `name` (a queued one is not running yet).
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const { return mPlaying; }
    // Name of the running clip, "" when none.
    std::string currentClip() const;
    // Seconds the running clip has played (with wrapping: not its clip time).
    float time() const { return mPlaying ? static_cast<float>(mCurrent.elapsed) : 0.0f; }
    size_t queuedCount() const { return mQueue.size(); }
    // Writes the running clip's pose at its current time now, without advancing.
    void Sample();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Advances by `seconds` now, as Update does (tests, tools).
    void Advance(double seconds);

private:
    struct Binding {
        Ref<GameObject> target;
        const AnimationProperties::Accessor* accessor = nullptr;
        const AnimationCurve* curve = nullptr;
    };
    struct Running {
        std::shared_ptr<const AnimationClip> clip;
        double elapsed = 0.0;
        double eventsUpTo = -1.0;  // events at or before this elapsed time have fired
        std::vector<Binding> bindings;
    };

    std::shared_ptr<const AnimationClip> Resolve(const std::string& name);
    void Begin(std::shared_ptr<const AnimationClip> animationClip, double elapsed);
    void Apply(const Running& running, double clipTime) const;
    // Fires the events passed up to `upTo`; false when a callback took over the player.
    bool FireEvents(double upTo);
    void LogOnce(LogLevel level, const std::string& key, const std::string& message);
    std::string Where() const;

    std::map<std::string, std::shared_ptr<const AnimationClip>> mClips;
    bool mPlaying = false;
    Running mCurrent;
    std::deque<std::shared_ptr<const AnimationClip>> mQueue;
    std::set<std::string> mLogged;
    uint64_t mGeneration = 0;  // bumped by Play/Stop, so callbacks that call them are noticed
};

}  // namespace Engine
