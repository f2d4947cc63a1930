/*
 * Moves a tween or a sequence through its life: Advance uses up the delay, Begin reads the start
 * values, and StepTo moves the position, writes the value and finishes at the total duration. A
 * plain tween's position becomes a loop and a local time in WriteAt, then an eased value in Apply
 * and a property write in Write. A sequence instead runs its time-sorted items in SeqRun, moving
 * its tweens with ChildGoto and rewinding them between loops. `finishing` and `ended` guard
 * against callbacks that kill or complete the tween while it is being stepped.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Mathf.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Transform.h"

namespace Engine {
namespace {

// A turn folded into (-180, 180].
float Shortest(float degrees) {
    // fmod keeps the sign and leaves less than one turn, so a single correction is enough: 270
    // becomes -90, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

bool IsRotation(TweenProperty p) { return p == TweenProperty::Rotation || p == TweenProperty::LocalRotation; }

}  // namespace

// Has a side effect: a record whose target is gone is ended here, without callbacks.
bool TweenCore::Live() {
    if (ended) return false;
    if (TargetGone()) {
        EndSilently();
        return false;
    }
    return true;
}

double TweenCore::LoopDuration() const { return isSequence ? seqEnd : static_cast<double>(duration); }

// Endless loops give infinity, so the `p >= total` tests never finish them.
double TweenCore::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return LoopDuration() * std::max(loops, 1);
}

void TweenCore::Call(const std::function<void()>& f) {
    if (!f) return;
    // A counter rather than a flag, because callbacks nest: an OnUpdate that calls Complete runs
    // OnComplete inside itself, and the record must stay locked until the outer one returns.
    ++inCallback;
    f();
    --inCallback;
}

void TweenCore::Advance(double seconds) {
    if (ended) return;
    if (!started) {
        waited += seconds;
        if (waited < delay) return;
        // With a delay of 0.5, 0.48 already waited and a frame of 0.05, the tween starts 0.03 s
        // into its play.
        seconds = waited - delay;  // what is left of this frame after the delay
        Begin();
        StepTo(position + seconds);
        return;
    }
    // Nothing moves in a frame without time (a paused game): no write, no OnUpdate.
    if (seconds <= 0.0 && TotalDuration() > 0.0) return;
    StepTo(position + seconds);
}

void TweenCore::Begin() {
    started = true;
    // Zero-length loops repeated forever would never end a frame: play them once.
    if (loops < 0 && LoopDuration() <= 0.0) loops = 1;
    // A sequence has no value of its own; its tweens read theirs in ChildGoto when their time
    // comes.
    if (isSequence) return;

    float cur[kMaxChannels] = {};
    Read(cur);
    if (shape != TweenShape::Lerp) {
        std::copy(cur, cur + kMaxChannels, start);
        // The wave is a list of n + 1 offsets from the start value, one at each swing's end. The
        // first and last stay 0, so the motion begins and ends on the start value. Vibrato 10 over
        // 0.5 s gives 5 swings.
        const int n = std::max(2, static_cast<int>(std::lround(waveVibrato * duration)));
        wave.assign(static_cast<size_t>(n) + 1, 0.0f);
        if (shape == TweenShape::Shake) {
            // Randomness 90 gives q = 0.5, so a swing keeps between half and all of its faded
            // strength.
            const float q = std::clamp(waveRandomness, 0.0f, 180.0f) / 180.0f;
            float sign = Random::Value() < 0.5f ? 1.0f : -1.0f;
            for (int i = 1; i < n; ++i) {
                float fade = waveFadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
                wave[static_cast<size_t>(i)] = sign * waveStrength * fade * (1.0f - q * Random::Value());
                sign = -sign;
            }
        } else {
            // For strength 10, elasticity 1 and n = 5 the offsets are 0, 10, -7.5, 5, -2.5, 0. The
            // minimum of 2 swings keeps this index short of the closing 0.
            wave[1] = waveStrength;
            for (int i = 2; i < n; ++i) {
                float decay = 1.0f - static_cast<float>(i - 1) / static_cast<float>(n - 1);
                wave[static_cast<size_t>(i)] = (i % 2 == 1 ? 1.0f : -1.0f) * waveStrength * waveElasticity * decay;
            }
        }
        return;
    }

    const bool rotation = IsRotation(property);
    const bool add = relative || (rotation && rotateMode == RotateMode::Add);
    for (int c = 0; c < channels; ++c) {
        float a, b;
        // From swaps the two ends: with a current value of 10 and an end value of 3 it plays 3 to
        // 10, or 13 to 10 when relative.
        if (from) {
            a = add ? cur[c] + endValue[c] : endValue[c];
            b = cur[c];
        } else {
            a = cur[c];
            b = add ? cur[c] + endValue[c] : endValue[c];
        }
        start[c] = a;
        change[c] = b - a;
    }
    // The shortest way ends exactly on the angle asked for; the start is taken as its
    // equivalent within half a turn of it (the same look, a different number).
    if (rotation && !add && rotateMode == RotateMode::Fast) {
        // From 350 to 10 the raw change of -340 folds to 20, and the start becomes -10, so the
        // tween turns 20 degrees forward and lands on exactly 10.
        change[0] = Shortest(change[0]);
        start[0] = (from ? cur[0] : endValue[0]) - change[0];
    }
}

void TweenCore::StepTo(double p) {
    if (isSequence) {
        SeqStepTo(p);
        return;
    }
    const double total = TotalDuration();
    const bool finish = p >= total;
    // Set before the last write and its OnUpdate, so a Kill or Complete from that callback does
    // nothing and the normal finish below goes on.
    if (finish) finishing = true;
    position = finish ? total : p;
    WriteAt(position);
    if (hasOnUpdate) Call(onUpdate);
    // OnUpdate may have destroyed the target, which can end the record silently; OnComplete must
    // not follow then.
    if (finish && !ended) Finish();
}

void TweenCore::WriteAt(double p) {
    const double d = duration;
    if (p < d) {  // the first loop: most tweens, most of the time
        Apply(0, p);
        return;
    }
    // No time to divide by: write the end of the last loop directly. Apply takes the progress as 1
    // for a zero duration.
    if (d <= 0.0) {
        Apply(std::max(loops, 1) - 1, 0.0);
        return;
    }
    // The loop found last time is tried first, which saves a division on most calls. The range
    // test also catches a position that moved back, as after a rewind.
    int loop = loopIndex;
    double base = loop * d;
    if (p < base || p >= base + d) {
        loop = static_cast<int>(std::floor(p / d));
        base = loop * d;
        loopIndex = loop;
    }
    double local = p - base;
    // At the very end the division points one loop too far: 6 s of three 2 s loops gives loop 3.
    // It is turned into the end of loop 2, otherwise the last write would be a start value.
    if (loops >= 0 && loop >= std::max(loops, 1)) {
        loop = std::max(loops, 1) - 1;
        local = d;
    }
    Apply(loop, local);
}

float TweenCore::EasedAt(float t) const {
    return hasCustomEase ? customEase(std::clamp(t, 0.0f, 1.0f)) : Easing::Evaluate(ease, t, overshoot, period);
}

// Eases between neighbouring offsets with a half cosine, so each swing slows down before it turns.
// With 5 swings, e = 0.3 gives s = 1.5, halfway between offsets 1 and 2. The index stops at n - 1
// so that e = 1 still has a right-hand neighbour and lands on it.
float TweenCore::WaveAt(float e) const {
    const int n = static_cast<int>(wave.size()) - 1;
    if (n < 1) return 0.0f;
    const float s = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(n);
    const int i = std::min(static_cast<int>(s), n - 1);
    const float f = s - static_cast<float>(i);
    const float smooth = (1.0f - std::cos(f * Mathf::Pi)) * 0.5f;
    const float a = wave[static_cast<size_t>(i)];
    return a + (wave[static_cast<size_t>(i) + 1] - a) * smooth;
}

void TweenCore::Apply(int loop, double local) {
    float t = duration > 0.0f ? static_cast<float>(local) / duration : 1.0f;
    // Reversed before easing, so the way back retraces the same curve: 0.25 into an odd loop shows
    // the value of 0.75.
    if (loopType == LoopType::Yoyo && (loop % 2) != 0) t = 1.0f - t;
    const float e = EasedAt(t);
    float v[kMaxChannels];
    if (shape == TweenShape::Lerp) {
        // Each incremental loop starts where the previous one ended: with start 0 and change 5,
        // loop 2 runs from 10 to 15.
        const float k = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        for (int c = 0; c < channels; ++c) v[c] = start[c] + change[c] * (e + k);
    } else {
        v[0] = start[0] + WaveAt(e);
    }
    Write(v);
}

// Fills only the channels the property has, so the caller must clear the buffer first, as Begin
// does.
void TweenCore::Read(float* out) const {
    switch (property) {
        case TweenProperty::None: return;
        case TweenProperty::Custom:
            if (getter) getter(out);
            return;
        case TweenProperty::Position:
        case TweenProperty::LocalPosition:
        case TweenProperty::LocalScale: {
            Vector3 v = property == TweenProperty::Position        ? transform->position()
                        : property == TweenProperty::LocalPosition ? transform->localPosition()
                                                                   : transform->localScale();
            out[0] = v.x;
            out[1] = v.y;
            out[2] = v.z;
            return;
        }
        case TweenProperty::PositionX: out[0] = transform->position().x; return;
        case TweenProperty::PositionY: out[0] = transform->position().y; return;
        case TweenProperty::LocalPositionX: out[0] = transform->localPosition().x; return;
        case TweenProperty::LocalPositionY: out[0] = transform->localPosition().y; return;
        case TweenProperty::LocalScaleX: out[0] = transform->localScale().x; return;
        case TweenProperty::LocalScaleY: out[0] = transform->localScale().y; return;
        case TweenProperty::Rotation: out[0] = transform->rotation(); return;
        case TweenProperty::LocalRotation: out[0] = transform->localRotation(); return;
    }
}

void TweenCore::Write(const float* v) {
    switch (property) {
        case TweenProperty::None: return;
        case TweenProperty::Custom:
            if (setter) setter(v);
            return;
        case TweenProperty::Position: transform->position({v[0], v[1], v[2]}); return;
        case TweenProperty::LocalPosition: transform->localPosition({v[0], v[1], v[2]}); return;
        case TweenProperty::LocalScale: transform->localScale({v[0], v[1], v[2]}); return;
        case TweenProperty::PositionX:
        case TweenProperty::PositionY: {
            Vector3 p = transform->position();
            (property == TweenProperty::PositionX ? p.x : p.y) = v[0];
            transform->position(p);
            return;
        }
        case TweenProperty::LocalPositionX:
        case TweenProperty::LocalPositionY: {
            Vector3 p = transform->localPosition();
            (property == TweenProperty::LocalPositionX ? p.x : p.y) = v[0];
            transform->localPosition(p);
            return;
        }
        case TweenProperty::LocalScaleX:
        case TweenProperty::LocalScaleY: {
            Vector3 s = transform->localScale();
            (property == TweenProperty::LocalScaleX ? s.x : s.y) = v[0];
            transform->localScale(s);
            return;
        }
        case TweenProperty::Rotation: transform->rotation(v[0]); return;
        case TweenProperty::LocalRotation: transform->localRotation(v[0]); return;
    }
}

void TweenCore::Complete() {
    // `finishing` stops a second Complete from a callback of the first one.
    if (finishing || !Live()) return;
    finishing = true;
    // A tween still in its delay has no start values yet.
    if (!started) Begin();
    if (isSequence) {
        if (loops >= 0) {
            SeqStepTo(TotalDuration());  // runs every element left, then Finish
            return;
        }
        // An endless sequence has no total to step to, so only the current loop is played out. Any
        // callback in it may end the sequence, hence the check that follows.
        SeqRun(LoopDuration());
        if (ended) return;
    } else if (loops < 0) {
        const double d = duration;
        // With 2 s loops and position 5 this is loop 2, and the value written is that loop's end.
        // The position itself is left unchanged.
        const int loop = d > 0.0 ? static_cast<int>(std::floor(position / d)) : 0;
        Apply(loop, d);
    } else {
        position = TotalDuration();
        WriteAt(position);
    }
    Call(onUpdate);
    if (!ended) Finish();
}

void TweenCore::Finish() {
    // Both flags are set before the callbacks, so a Kill or Complete from inside them returns at
    // once and OnKill cannot run twice. Nested tweens are ended last, which puts their OnKill
    // after the sequence's own.
    ended = true;
    completed = true;
    Call(onComplete);
    Call(onKill);
    EndChildren(true);
}

void TweenCore::Kill() {
    // Once the final step has begun, a kill is ignored and the completion carries on.
    if (ended || finishing) return;
    ended = true;
    Call(onKill);
    EndChildren(true);
}

// Ends without callbacks, nested ones included, because they may capture the destroyed target.
void TweenCore::EndSilently() {
    if (ended) return;
    ended = true;
    EndChildren(false);
}

void TweenCore::EndChildren(bool callKill) {
    for (auto& item : items) {
        if (!item.tween || item.tween->ended) continue;
        // Nested tweens get `ended` here and not in ChildGoto, since a later loop may have to play
        // them again.
        item.tween->ended = true;
        item.tween->parent = nullptr;  // its handles may outlive this record
        if (callKill) item.tween->Call(item.tween->onKill);
    }
}

// Frees what the callbacks capture. A closure holding a handle to its own tween keeps the record
// alive through a shared_ptr cycle until this runs. It must not be called while one of these
// functions is executing.
void TweenCore::ReleaseCallbacks() {
    onComplete = nullptr;
    onUpdate = nullptr;
    onKill = nullptr;
    getter = nullptr;
    setter = nullptr;
    customEase = nullptr;
    hasOnUpdate = false;
    hasCustomEase = false;
    for (auto& item : items) {
        item.callback = nullptr;
        if (item.tween) item.tween->ReleaseCallbacks();
    }
}

void TweenCore::AddItem(SequenceItem item) {
    // upper_bound places an item after those with the same time, which keeps insertion order
    // between equals.
    auto at = std::upper_bound(items.begin(), items.end(), item.time,
                               [](double t, const SequenceItem& i) { return t < i.time; });
    // Worked out before the item is moved into the list below.
    double end = item.time + (item.tween ? item.tween->TotalDuration() : 0.0);
    seqEnd = std::max(seqEnd, end);
    items.insert(at, std::move(item));
}

// --- Sequences ---

void TweenCore::SeqStepTo(double p) {
    const double d = LoopDuration();
    const double total = TotalDuration();
    const bool finish = p >= total;
    if (finish) p = total;
    const int plays = std::max(loops, 1);
    if (d <= 0.0) {
        // Only zero-length elements: every play fires them all at once.
        for (int k = 0; k < plays; ++k) {
            SeqRun(0.0);
            if (ended) return;
            // No rewind after the last play, so the tweens stay on their end values.
            if (k + 1 < plays && !SeqRewind()) return;
        }
        position = total;
    } else {
        for (;;) {
            int loop = static_cast<int>(std::floor(position / d));
            if (loops >= 0 && loop >= plays) loop = plays - 1;
            const double loopEnd = (loop + 1) * d;
            const bool last = loops >= 0 && loop == plays - 1;
            if (p < loopEnd || last) {
                SeqRun(p - loop * d);
                if (ended) return;
                position = p;
                break;
            }
            SeqRun(d);
            if (ended) return;
            if (!SeqRewind()) return;
            position = loopEnd;
        }
    }
    // Set only after the elements have run, so in a normal step an element's callback can still
    // kill the sequence.
    if (finish) finishing = true;
    Call(onUpdate);
    if (finish && !ended) Finish();
}

void TweenCore::SeqRun(double local) {
    // Elements cannot be added once a sequence runs, so indices stay valid while
    // callbacks run.
    for (size_t i = 0; i < items.size(); ++i) {
        SequenceItem& item = items[i];
        // Unfinished tweens are visited again on every step, while finished elements wait for
        // SeqRewind to clear `done`.
        if (item.done || local < item.time) continue;
        if (item.callback) {
            // Marked before the call: if the callback completes the sequence, SeqRun is entered
            // again and must not run this item twice.
            item.done = true;
            Call(item.callback);
        } else {
            TweenCore& child = *item.tween;
            if (child.TargetGone()) {
                EndSilently();
                return;
            }
            // The local time may lie past the tween's end; ChildGoto clamps it.
            child.ChildGoto(local - item.time);
            if (child.completed) item.done = true;
        }
        if (ended) return;
    }
}

bool TweenCore::SeqRewind() {
    // Latest first, so that of two tweens on one property the earlier one's start wins.
    for (size_t i = items.size(); i-- > 0;) {
        SequenceItem& item = items[i];
        item.done = false;
        // A tween that has not started has read no start value, so there is nothing to restore.
        if (!item.tween || !item.tween->started) continue;
        if (item.tween->TargetGone()) {
            EndSilently();
            return false;
        }
        // Clearing `completed` lets OnComplete run again in the next loop. `started` stays set, so
        // Begin is not repeated and the first start values are reused. The direct WriteAt runs no
        // OnUpdate.
        item.tween->completed = false;
        item.tween->position = 0.0;
        item.tween->WriteAt(0.0);
    }
    return true;
}

// The nested counterpart of StepTo: it moves to an absolute time and marks the tween completed
// without ending it, so that it can be rewound. The `completed` test keeps OnComplete to one run
// per loop.
void TweenCore::ChildGoto(double local) {
    if (!started) Begin();
    const double total = TotalDuration();
    const bool finish = local >= total;
    position = finish ? total : local;
    WriteAt(position);
    Call(onUpdate);
    if (finish && !completed) {
        completed = true;
        Call(onComplete);
    }
}

}  // namespace Engine
