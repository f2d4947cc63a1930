#pragma once
// Runs every tween: a FrameSystem the host adds to the world, advancing tweens at the
// tween point of the frame (LateFrame: after LateUpdate, before the commit point), each
// by the frame's scaled delta or, when set to, by its real (unscaled) delta.
//
// Order: tweens advance in the order they were made; of those that complete in one
// frame, the callbacks run in that order. A tween made in frame N (anywhere: Update, a
// routine, a scene load, another tween's callback) joins at frame N + 1.
//
// Killing during the pass is safe: a killed tween is skipped and dropped after the pass,
// and its callbacks and their captures are released then (never while one runs).
// Tweens keep running while their target object is inactive; only its destruction
// stops them (silently), so a scene load ends the tweens of the scene's objects.
// Destroying the system ends every tween silently.
//
// One system at a time is current (the newest alive); Tweens and TransformTweens make
// their tweens in it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Object;
class TweenCore;

class TweenSystem : public FrameSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The newest system alive, or nullptr.
    static TweenSystem* Current();

    void LateFrame(World& world, float deltaTime, float unscaledDeltaTime) override;

    // Takes a new record (made by the builders) into the next frame's pass.
    Tween Add(std::shared_ptr<TweenCore> core);

    // Kill (or, with `complete`, complete) every top-level tween whose target is
    // `target` / whose id is `id` / every one. Returns how many were ended.
    int Kill(const Object* target, bool complete = false);
    int KillById(int64_t id, bool complete = false);
    int KillAll(bool complete = false);
    // Whether a tween on `target` is active.
    bool IsTweening(const Object* target) const;
    // Active top-level tweens and sequences (nested tweens count with their sequence).
    size_t ActiveCount() const;

private:
    template <typename Match>
    int EndMatching(Match match, bool complete);
    void Compact();

    static TweenSystem* sCurrent;
    TweenSystem* mPrevious = nullptr;
    std::vector<std::shared_ptr<TweenCore>> mRunning;
    std::vector<std::shared_ptr<TweenCore>> mPending;  // made since the last pass began
};

}  // namespace Engine
