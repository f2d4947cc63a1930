/*
 * Carries out the handle's operations as checks and field writes on the shared record in mCore;
 * the playing itself is done by that record. Queries give a neutral answer (false or 0) for an
 * empty handle. Kill, Pause and Play refuse an ended record first, then one owned by a sequence,
 * then ask Live(), which ends a record whose target is gone. Set-up calls fetch the record through
 * Editable, change its fields and return the handle, so a refused call still chains.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenCore.h"

namespace Engine {
namespace {

// True means the caller must give up: a tween with a parent is moved by that sequence, so
// controlling it alone would break the shared timeline. The warning is logged here, and callers
// add none for this case.
bool Nested(const TweenCore& c, const char* what) {
    if (!c.parent) return false;
    Log::Warning(std::string("Tween.") + what + ": this tween plays inside a sequence; control the sequence instead");
    return true;
}

}  // namespace

// Not a pure query: Live() silently ends a record whose target is gone. For a nested tween that
// applies to the sequence, while the child's own target is merely tested.
bool Tween::IsActive() const {
    if (!mCore) return false;
    if (mCore->parent) return !mCore->ended && mCore->parent->Live() && !mCore->TargetGone();
    return mCore->Live();
}

bool Tween::IsPlaying() const {
    if (!IsActive()) return false;
    // A nested tween follows the sequence's pause flag; its own is ignored.
    const TweenCore* owner = mCore->parent ? mCore->parent : mCore.get();
    return !owner->paused;
}

bool Tween::IsComplete() const { return mCore && mCore->completed; }

void Tween::Kill(bool complete) {
    // `ended` is tested before Nested, so an old handle to a finished tween stays quiet instead of
    // logging.
    if (!mCore || mCore->ended || Nested(*mCore, "Kill")) return;
    // With the target gone, Live() has just ended the record without callbacks, and OnKill must
    // not run after that.
    if (!mCore->Live()) return;
    // A local reference: the callbacks may drop the caller's handle.
    std::shared_ptr<TweenCore> keep = mCore;
    if (complete)
        keep->Complete();
    else
        keep->Kill();
}

void Tween::Complete() { Kill(true); }

void Tween::Pause() {
    if (mCore && !mCore->ended && !Nested(*mCore, "Pause") && mCore->Live()) mCore->paused = true;
}

void Tween::Play() {
    if (mCore && !mCore->ended && !Nested(*mCore, "Play") && mCore->Live()) mCore->paused = false;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!mCore) return 0.0f;
    const double d = mCore->LoopDuration();
    double p = mCore->position;
    if (!includeLoops && d > 0.0) {
        p = std::fmod(p, d);
        // A tween that ended on a loop boundary reports a full loop instead of 0: with 2 s loops
        // and position 6, fmod gives 0 and the answer is 2.
        if (p == 0.0 && mCore->position > 0.0 && mCore->ended) p = d;
    }
    return static_cast<float>(p);
}

float Tween::Duration(bool includeLoops) const {
    if (!mCore) return 0.0f;
    return static_cast<float>(includeLoops ? mCore->TotalDuration() : mCore->LoopDuration());
}

// Position 5 with 2 s loops gives floor(2.5) = 2, capped at the number of plays. Zero-length loops
// have no position to divide, so they count as all done or none.
int Tween::CompletedLoops() const {
    if (!mCore) return 0;
    const double d = mCore->LoopDuration();
    const int plays = mCore->loops < 0 ? std::numeric_limits<int>::max() : std::max(mCore->loops, 1);
    if (d <= 0.0) return mCore->completed ? plays : 0;
    return std::min(plays, static_cast<int>(std::floor(mCore->position / d)));
}

TweenCore* Tween::Editable(const char* what) const {
    if (!mCore || mCore->ended) return nullptr;
    // Assigning a std::function while it runs would destroy the closure being executed, so every
    // set-up call is refused until the callback returns.
    if (mCore->inCallback > 0) {
        Log::Warning(std::string("Tween.") + what + ": refused from inside the same tween's callback; set it up before it starts");
        return nullptr;
    }
    return mCore.get();
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Editable("SetEase")) {
        if (c->isSequence) {
            Log::Warning("Tween.SetEase: a sequence runs in linear time; ease its tweens instead");
            return *this;
        }
        // Choosing a named ease drops any custom curve, which would otherwise take precedence in
        // EasedAt.
        c->ease = ease;
        c->customEase = nullptr;
        c->hasCustomEase = false;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    SetEase(ease);
    // The call above has already warned about a sequence, so the shape parameters are skipped here
    // without a second message.
    if (TweenCore* c = Editable("SetEase"); c && !c->isSequence) {
        c->overshoot = overshoot;
        c->period = period;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenCore* c = Editable("SetEase")) {
        if (c->isSequence) {
            Log::Warning("Tween.SetEase: a sequence runs in linear time; ease its tweens instead");
            return *this;
        }
        c->customEase = std::move(curve);
        // An empty function clears the flag, and the tween falls back to the named ease it had
        // before.
        c->hasCustomEase = static_cast<bool>(c->customEase);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = Editable("SetDelay")) {
        // `started` is tested first, so one refusal logs one message: Nested writes its own, the
        // line below covers the other case.
        if (c->started || Nested(*c, "SetDelay")) {
            if (c->started) Log::Warning("Tween.SetDelay: ignored, the tween has started");
            return *this;
        }
        // Negative values and NaN both fail the comparison and become 0.
        c->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenCore* c = Editable("SetLoops")) {
        if (Nested(*c, "SetLoops")) return *this;
        if (c->isSequence && type != LoopType::Restart) {
            Log::Warning("Tween.SetLoops: a sequence only loops by restarting");
            type = LoopType::Restart;
        }
        // Normalised so that the record holds -1 for endless or a count of at least 1: -5 becomes
        // -1, 0 becomes 1, 3 stays 3.
        c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenCore* c = Editable("SetUpdate")) c->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool isRelative) {
    if (TweenCore* c = Editable("SetRelative")) {
        // Begin turns the flag into start and change values once, so setting it later would have
        // no effect.
        if (c->started || c->isSequence) {
            Log::Warning(c->started ? "Tween.SetRelative: ignored, the tween has started"
                                    : "Tween.SetRelative: a sequence has no value of its own");
            return *this;
        }
        c->relative = isRelative;
    }
    return *this;
}

Tween& Tween::From() {
    if (TweenCore* c = Editable("From")) {
        if (c->started || c->isSequence) {
            Log::Warning(c->started ? "Tween.From: ignored, the tween has started"
                                    : "Tween.From: a sequence has no value of its own");
            return *this;
        }
        c->from = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Editable("OnComplete")) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* c = Editable("OnUpdate")) {
        c->onUpdate = std::move(callback);
        // The flag mirrors the function so that StepTo can skip the call on each frame; both must
        // change together.
        c->hasOnUpdate = static_cast<bool>(c->onUpdate);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenCore* c = Editable("OnKill")) c->onKill = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    return SetTargetLife(target ? target->Life() : nullptr, target);
}

Tween& Tween::SetTargetLife(const std::shared_ptr<ObjectLife>& life, const Object* target) {
    if (TweenCore* c = Editable("SetTarget")) {
        c->targetLife = life;
        // Without a life block nothing could tell when the object dies, so the raw pointer is not
        // kept either.
        c->target = life ? target : nullptr;
        // A handle that was already empty: the object is gone, so is the tween.
        if (c->TargetGone()) c->EndSilently();
    }
    return *this;
}

Tween& Tween::SetId(int64_t id) {
    if (TweenCore* c = Editable("SetId")) c->id = id;
    return *this;
}

STICKDUO_ENUM(LoopType, {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo},
              {"Incremental", LoopType::Incremental});
STICKDUO_ENUM(RotateMode, {"Fast", RotateMode::Fast}, {"FastBeyond360", RotateMode::FastBeyond360},
              {"Add", RotateMode::Add});

}  // namespace Engine
