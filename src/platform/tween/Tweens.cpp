/*
 * Builds TweenCore records and hands them to the current TweenSystem. The typed To templates
 * reduce their value to floats and end in MakeValue; delayed calls and sequences fill a record
 * directly. All three register through Make, which is the one place that handles a world without a
 * system.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"

namespace Engine {

Tween Tweens::Make(std::shared_ptr<TweenCore> core, const char* what) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::Error(std::string(what) + ": no TweenSystem; the host adds one to the world (World::AddSystem)");
        return Tween();
    }
    return system->Add(std::move(core));
}

Tween Tweens::MakeValue(const Object* target, bool hasTarget, int channels, const float* end, float duration,
                        std::function<void(float*)> getter, std::function<void(const float*)> setter) {
    // The To templates pass 0 channels when an accessor is empty, since the wrapping lambdas would
    // hide that from this function.
    if (channels == 0) {
        Log::Warning("Tweens.To: refused, the getter or the setter is empty");
        return Tween();
    }
    // hasTarget tells a null passed as target from the overload that takes no target, which is
    // allowed.
    if (hasTarget && !target) {
        Log::Warning("Tweens.To: refused, the target is null (already destroyed?)");
        return Tween();
    }
    auto core = std::make_shared<TweenCore>();
    core->property = TweenProperty::Custom;
    core->channels = channels;
    std::copy(end, end + channels, core->endValue);
    // A negative duration becomes 0.
    core->duration = std::max(duration, 0.0f);
    core->ease = sDefaultEase;
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    if (target) {
        core->targetLife = target->Life();
        // This pointer is what Kill and IsTweening compare with.
        core->target = target;
    }
    return Make(std::move(core), "Tweens.To");
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
    auto core = std::make_shared<TweenCore>();
    // Nothing is animated: the record has no getter or setter, just a delay and the callback as
    // its onComplete.
    core->property = TweenProperty::None;
    core->ease = Ease::Linear;
    core->delay = std::max(delay, 0.0f);
    core->onComplete = std::move(callback);
    return Make(std::move(core), "Tweens.DelayedCall");
}

Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<TweenCore>();
    core->isSequence = true;
    core->ease = Ease::Linear;
    // The record is registered like a tween, then its core is wrapped again as a Sequence.
    Tween made = Make(std::move(core), "Tweens.CreateSequence");
    return Sequence(made.core());
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Kill(target, complete) : 0;
}

int Tweens::KillById(int64_t id, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillById(id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenSystem* system = TweenSystem::Current();
    return system && system->IsTweening(target);
}

}  // namespace Engine
