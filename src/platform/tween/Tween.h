#pragma once
// A handle to a running tween (a value type: copy it, keep it in a field, drop it).
//
// Handles are checked: once the tween has ended (completed, killed, its target
// destroyed, its TweenSystem gone) every operation is a no-op and the queries say so.
// A default Tween is empty and behaves the same way.
//
// Made by Tweens::To, TransformTweens and the other modules' shortcuts, then set up
// fluently in the same statement:
//
//   TransformTweens::LocalMoveY(gate, 3.7f, 0.7f).SetEase(Ease::InExpo).OnComplete([this] { Opened(); });
//
// Timing: a tween made in frame N first advances in frame N + 1 (at the tween point of
// the frame, after LateUpdate), by that frame's delta; so its time equals the game time
// since it was made, like a routine's wait. Its delay runs first; when the delay is over
// it reads its start value (the value at that moment, not when it was made) and plays
// for `duration` seconds per loop, the rest of the frame's time carried over.
// Set-up calls belong before the tween starts: SetDelay, SetRelative and From are read
// when it starts and ignored afterwards; eases, loops and callbacks may change later,
// but a callback cannot be replaced from inside one of the same tween's callbacks.
//
// Callbacks run on the main thread from the tween point of the frame, or at once from
// Kill/Complete: OnUpdate after every write, then on completion OnComplete and OnKill
// (in that order, once each). A killed tween runs OnKill only. A tween whose target is
// destroyed stops without running any callback (they usually capture the destroyed
// object): see Tweens.h. Callbacks may start, kill and complete tweens, their own too.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"

namespace Engine {

class TweenCore;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : mCore(std::move(core)) {}

    // Waiting for its delay or playing (paused too), target alive.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Reached its end (also through Complete/Kill(true)); false when killed.
    bool IsComplete() const;

    // Stops it where it is (OnKill), or with `complete` jumps to the end first (see
    // Complete). A no-op on an ended tween.
    void Kill(bool complete = false);
    // Jumps to the final value (for endless loops: the end of the current loop), runs
    // OnUpdate once with it, then OnComplete and OnKill. A tween still in its delay
    // reads its start value first.
    void Complete();
    void Pause();
    void Play();

    // Seconds played after the delay (all loops, or in the current loop).
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of every loop (infinity for endless loops); 0 when empty.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // --- Set-up (returns this handle for chaining) ---
    // Curve of the progress; with the shape parameters of Back and Flash (Easing.h).
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot, float period = Easing::kDefaultPeriod);
    // A curve of its own: progress in [0, 1] to eased progress.
    Tween& SetEase(std::function<float(float)> curve);
    // Seconds before it starts (scaled or real time, as the tween runs).
    Tween& SetDelay(float seconds);
    // `count` plays in all (0 and 1: once), -1 endless.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Real time: runs while the time scale is 0 (pause menus, the revive countdown).
    Tween& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool isRelative = true);
    // Plays from the given value to the current one (relative: from current + value).
    Tween& From();
    Tween& OnComplete(std::function<void()> callback);
    // After every write of the value.
    Tween& OnUpdate(std::function<void()> callback);
    // Once, when it ends for any reason but the destruction of its target.
    Tween& OnKill(std::function<void()> callback);
    // The object it belongs to: Tweens::Kill(target) finds it, and it stops silently
    // when the object is destroyed. A Ref whose object is already gone stops it at once;
    // an empty Ref or nullptr leaves it without a target.
    Tween& SetTarget(const Object* target);
    template <typename T>
    Tween& SetTarget(const Ref<T>& target) {
        return SetTargetLife(target.LifeBlock(), target.Raw());
    }
    // A number of the caller's choosing for Tweens::KillById (0 = none).
    Tween& SetId(int64_t id);

    const std::shared_ptr<TweenCore>& core() const { return mCore; }
    explicit operator bool() const { return IsActive(); }

protected:
    // The record, when the tween can still be set up; nullptr (and a warning naming
    // `what`) when it has ended or is driven by a sequence.
    TweenCore* Editable(const char* what) const;
    Tween& SetTargetLife(const std::shared_ptr<ObjectLife>& life, const Object* target);

    std::shared_ptr<TweenCore> mCore;
};

}  // namespace Engine
