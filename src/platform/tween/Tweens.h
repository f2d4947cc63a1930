#pragma once
// Making tweens of any value, and the point where other modules add their shortcuts.
//
//   // Any float, Vector2, Vector3 or Color reached through a getter and a setter:
//   Tweens::To([this] { return mZoom; }, [this](float z) { mZoom = z; }, 8.0f, 0.5f);
//
//   // The same with a target: the tween belongs to `image` (Tweens::Kill(image) finds it)
//   // and stops silently, never calling the getter, setter or any callback again, once
//   // `image` (or its object) is destroyed:
//   Tweens::To(image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; },
//              0.0f, 0.5f).SetDelay(1.0f).SetUpdate(true);
//
// Extension point. A module that wants its own shortcuts (UI fades, anchored moves,
// sprite colours) writes them on top of the target overload, in a class of its own:
//
//   Tween UiTweens::Fade(CanvasGroup& group, float alpha, float seconds) {
//       CanvasGroup* g = &group;
//       return Tweens::To(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, seconds);
//   }
//
// The accessors may capture raw pointers to the target and to whatever dies with it (its
// object, that object's components and children): they only run while the target lives.
// A tween without a target lives until it ends or is killed, across scene loads, so its
// accessors and callbacks must not capture scene objects: give such a tween a target.
// A null target pointer is refused (an empty handle and a warning), as a target that is
// already gone would be a use-after-free.
//
// The value is read when the tween starts (after its delay), never when it is made.
// Tweens are made in TweenSystem::Current(); with no system the call logs an error and
// returns an empty handle. Tweens that set no ease use the default ease (OutQuad unless
// changed), taken when they are made.
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenValue.h"

namespace Engine {

class Object;
class Sequence;
class TweenCore;

class Tweens {
public:
    template <typename T>
    static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                    T endValue, float duration);
    template <typename T>
    static Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration);

    // Runs `callback` after `delay` seconds (as a tween: SetUpdate(true) for real time).
    static Tween DelayedCall(float delay, std::function<void()> callback);
    // An empty sequence to Append to (Sequence.h).
    static Sequence CreateSequence();

    // TweenSystem::Current()'s Kill, KillById, KillAll and IsTweening; 0 / false without one.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target) { return Kill(target, true); }
    static int KillById(int64_t id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);

    // The ease of tweens that set none (shakes, punches and sequences are linear).
    static Ease defaultEase() { return sDefaultEase; }
    static void defaultEase(Ease ease) { sDefaultEase = ease; }

    // Registers a record made by a shortcut: the default ease, the current system.
    // Returns an empty handle (and logs) without a system.
    static Tween Make(std::shared_ptr<TweenCore> core, const char* what);

private:
    static Tween MakeValue(const Object* target, bool hasTarget, int channels, const float* end, float duration,
                           std::function<void(float*)> getter, std::function<void(const float*)> setter);

    static inline Ease sDefaultEase = Ease::OutQuad;
};

template <typename T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                 T endValue, float duration) {
    static_assert(TweenValue<T>::kChannels >= 1 && TweenValue<T>::kChannels <= 4, "a tween value has 1 to 4 channels");
    float end[4] = {};
    TweenValue<T>::ToFloats(endValue, end);
    if (!getter || !setter) return MakeValue(nullptr, false, 0, end, duration, nullptr, nullptr);
    return MakeValue(
        nullptr, false, TweenValue<T>::kChannels, end, duration,
        [g = std::move(getter)](float* out) { TweenValue<T>::ToFloats(g(), out); },
        [s = std::move(setter)](const float* in) { s(TweenValue<T>::FromFloats(in)); });
}

template <typename T>
Tween Tweens::To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    static_assert(TweenValue<T>::kChannels >= 1 && TweenValue<T>::kChannels <= 4, "a tween value has 1 to 4 channels");
    float end[4] = {};
    TweenValue<T>::ToFloats(endValue, end);
    if (!getter || !setter) return MakeValue(target, true, 0, end, duration, nullptr, nullptr);
    return MakeValue(
        target, true, TweenValue<T>::kChannels, end, duration,
        [g = std::move(getter)](float* out) { TweenValue<T>::ToFloats(g(), out); },
        [s = std::move(setter)](const float* in) { s(TweenValue<T>::FromFloats(in)); });
}

}  // namespace Engine
