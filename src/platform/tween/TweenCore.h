#pragma once
// Internal: the record of one tween or sequence, shared by the TweenSystem that runs it
// and by every Tween handle to it. Game code uses Tween, Sequence, Tweens and
// TransformTweens; other engine modules that add their own shortcuts use Tweens::To.
//
// A record ends exactly once: completed (OnUpdate with the final value, OnComplete,
// OnKill), killed (OnKill), or silently (its target was destroyed or its system went
// away: no callback at all, and the getter/setter are never called again).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"

namespace Engine {

class Transform;
class TweenSystem;
class TweenCore;

// What a tween reads and writes.
enum class TweenProperty : uint8_t {
    None,    // a timer: nothing is read or written
    Custom,  // getter and setter
    Position, PositionX, PositionY,
    LocalPosition, LocalPositionX, LocalPositionY,
    LocalScale, LocalScaleX, LocalScaleY,
    Rotation, LocalRotation,
};

// How the written value follows the eased progress.
enum class TweenShape : uint8_t {
    Lerp,   // start + (end - start) × eased progress
    Shake,  // start + random alternating offsets that end at 0
    Punch,  // start + a swing to the punch and decaying swings back to 0
};

// One element of a sequence, in the order of its start time.
struct SequenceItem {
    double time = 0.0;                 // start in the sequence's loop (a tween's own delay included)
    std::shared_ptr<TweenCore> tween;  // a nested tween, or
    std::function<void()> callback;    // a callback
    bool done = false;                 // fired / reached its end, in this loop
};

class TweenCore {
public:
    static constexpr int kMaxChannels = 4;

    // Fields read every frame come first, so a running tween touches few cache lines.
    // --- Frame state ---
    bool ended = false;
    bool paused = false;
    bool started = false;    // delay over, start values read
    bool unscaled = false;   // runs in real time
    bool finishing = false;  // on its way to completing: Kill and Complete change nothing now
    bool isSequence = false;
    bool hasOnUpdate = false;     // onUpdate is set (saves reading it every frame)
    bool hasCustomEase = false;   // customEase is set
    TweenProperty property = TweenProperty::None;
    TweenShape shape = TweenShape::Lerp;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int channels = 1;
    int loops = 1;           // plays; -1 endless
    float duration = 0.0f;   // seconds, one loop
    float delay = 0.0f;      // seconds before the start
    double waited = 0.0;     // seconds of delay spent
    double position = 0.0;   // seconds played after the delay, loops included
    int loopIndex = 0;       // the loop `position` was last written in (saves a division a frame)
    float start[kMaxChannels] = {};
    float change[kMaxChannels] = {};
    float overshoot = Easing::kDefaultOvershoot;
    float period = Easing::kDefaultPeriod;
    Transform* transform = nullptr;  // for transform properties; valid while the target lives
    std::shared_ptr<ObjectLife> targetLife;
    std::function<void()> onUpdate;
    std::function<float(float)> customEase;
    std::function<void(const float*)> setter;
    std::vector<float> wave;  // shake / punch keyframes (offsets), first and last 0

    // --- Settings (made by the builders; read when the tween starts) ---
    float endValue[kMaxChannels] = {};  // the end, or the offset when relative / the start when from
    std::function<void(float*)> getter;
    RotateMode rotateMode = RotateMode::Fast;
    bool relative = false;
    bool from = false;
    bool waveFadeOut = true;
    float waveStrength = 0.0f;     // degrees
    float waveVibrato = 10.0f;     // swings per second
    float waveRandomness = 90.0f;  // 0..180
    float waveElasticity = 1.0f;   // 0..1
    const Object* target = nullptr;
    int64_t id = 0;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // --- Other state ---
    TweenSystem* system = nullptr;
    TweenCore* parent = nullptr;  // the sequence that drives it
    uint64_t createdFrame = 0;
    bool joined = false;     // taken into the system's running list (or into a sequence)
    bool completed = false;  // reached its end (for a nested tween: in this loop)
    int inCallback = 0;      // depth of this record's own callbacks on the stack
    std::vector<SequenceItem> items;
    double seqEnd = 0.0;      // end of the last element
    double lastInsert = 0.0;  // where the last Append put its tween (Join starts there)

    // --- Operations ---
    bool TargetGone() const { return targetLife && !targetLife->alive; }
    // Not ended; a record whose target is gone ends silently here.
    bool Live();
    double LoopDuration() const;
    // Infinite for endless loops.
    double TotalDuration() const;
    // Runs `seconds` of its clock (delay first); callbacks as it goes.
    void Advance(double seconds);
    // Jumps to the end (of the current loop when endless) and ends completed.
    void Complete();
    // Ends where it is; OnKill.
    void Kill();
    // Ends without any callback (target destroyed, system gone).
    void EndSilently();
    // Drops every callback and accessor (their captures); only outside its callbacks.
    void ReleaseCallbacks();
    // Sequence building: adds an element in start-time order.
    void AddItem(SequenceItem item);

private:
    void Begin();
    void StepTo(double p);
    void WriteAt(double p);
    void Apply(int loop, double local);
    float EasedAt(float t) const;
    float WaveAt(float e) const;
    void Read(float* out) const;
    void Write(const float* v);
    void Finish();
    void EndChildren(bool callKill);
    void Call(const std::function<void()>& f);
    // Sequences.
    void SeqStepTo(double p);
    void SeqRun(double local);
    bool SeqRewind();
    void ChildGoto(double local);
};

}  // namespace Engine
