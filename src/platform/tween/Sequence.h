#pragma once
// Tweens and callbacks on one timeline, played as one tween (panel pops, chained moves).
//
//   Tweens::CreateSequence()
//       .Append(TransformTweens::Scale(panel, 1.1f, 0.15f))
//       .Append(TransformTweens::Scale(panel, 1.0f, 0.1f))
//       .Join(TransformTweens::LocalRotate(panel, 0.0f, 0.1f))
//       .AppendCallback([this] { ShowButtons(); })
//       .SetUpdate(true);
//
// Building: Append puts a tween after the end of everything so far, Join starts it with
// the tween last appended, Insert at a time of its own; AppendInterval adds a pause,
// AppendCallback / InsertCallback a call. A tween's own delay is kept (it starts that much
// later); its own loops play inside the sequence (endless loops are played once, with a
// warning); its SetUpdate and Pause are the sequence's business. Only tweens made in this
// frame and not yet running can be added, and only until the sequence starts running
// (the frame after it was made): later calls are refused with a warning.
//
// Playing: the sequence runs in linear time with its own delay and loops (Restart only:
// each loop rewinds its tweens to the start values they read when they first started).
// Its tweens read their start values when their time comes, so a tween after another
// one on the same property starts where the first ended. In a frame that crosses several
// elements they run in the order of their start times (insertion order between equals),
// each tween's OnUpdate / OnComplete in between; nested tweens' OnComplete runs once per
// loop, their OnKill when the sequence ends, after its own OnComplete and OnKill.
// The nested handles are queries only: kill, complete or pause the sequence.
// Completing a sequence runs every element left (callbacks included). The sequence stops
// silently when its target or the target of any of its tweens is destroyed.
#include <functional>

#include "platform/tween/Tween.h"

namespace Engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The Tween set-up calls, returning the sequence for chaining.
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) { Tween::SetLoops(count, type); return *this; }
    Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
    Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
    Sequence& OnUpdate(std::function<void()> callback) { Tween::OnUpdate(std::move(callback)); return *this; }
    Sequence& OnKill(std::function<void()> callback) { Tween::OnKill(std::move(callback)); return *this; }
    Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
    template <typename T>
    Sequence& SetTarget(const Ref<T>& target) { Tween::SetTarget(target); return *this; }
    Sequence& SetId(int64_t id) { Tween::SetId(id); return *this; }

private:
    // The sequence record when it can still take elements, else nullptr (logged).
    TweenCore* Building(const char* what) const;
    // `tween`'s record when it can join, else nullptr (logged).
    TweenCore* Adoptable(const Tween& tween, const char* what) const;
    void Place(TweenCore& seq, TweenCore& child, const Tween& tween, double at, bool asAppend);
};

}  // namespace Engine
