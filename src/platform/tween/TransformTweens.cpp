/*
 * Builds the tween records for a transform and passes them to Tweens::Make, without changing the
 * transform itself. The public methods choose the property; Vector, Single and Wave add three end
 * values, one end value or the swing settings to what Record sets for all of them. The rotation
 * methods with a mode write it into the record after Make has returned.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/Tweens.h"

namespace Engine {
namespace {

// The record holds the transform as a plain pointer, which does not keep it alive, so the game
// object's life block is stored beside it. The default ease is copied now: changing it later does
// not touch tweens already made.
std::shared_ptr<TweenCore> Record(Transform& transform, TweenProperty property, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->property = property;
    core->transform = &transform;
    core->duration = std::max(duration, 0.0f);
    core->ease = Tweens::defaultEase();
    if (GameObject* go = transform.gameObject()) {
        core->targetLife = go->Life();
        core->target = go;
    }
    return core;
}

Tween Vector(Transform& transform, TweenProperty property, Vector3 end, float duration) {
    auto core = Record(transform, property, duration);
    core->channels = 3;
    core->endValue[0] = end.x;
    core->endValue[1] = end.y;
    core->endValue[2] = end.z;
    return Tweens::Make(std::move(core), "TransformTweens");
}

Tween Single(Transform& transform, TweenProperty property, float end, float duration) {
    auto core = Record(transform, property, duration);
    core->channels = 1;
    core->endValue[0] = end;
    return Tweens::Make(std::move(core), "TransformTweens");
}

Tween Wave(Transform& transform, TweenShape shape, float duration, float strength, float vibrato, float randomness,
           bool fadeOut, float elasticity) {
    auto core = Record(transform, TweenProperty::LocalRotation, duration);
    core->shape = shape;
    // Replaces the default ease from Record, so another default does not bend the swings. A
    // SetEase on the returned handle comes later and wins.
    core->ease = Ease::Linear;
    // Strength keeps its sign, while a negative vibrato becomes 0 and an elasticity of 1.5 becomes
    // 1.
    core->waveStrength = strength;
    core->waveVibrato = std::max(vibrato, 0.0f);
    core->waveRandomness = randomness;
    core->waveFadeOut = fadeOut;
    core->waveElasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Tweens::Make(std::move(core), "TransformTweens");
}

}  // namespace

Tween TransformTweens::Move(Transform& t, Vector3 end, float duration) {
    return Vector(t, TweenProperty::Position, end, duration);
}
Tween TransformTweens::MoveX(Transform& t, float endX, float duration) {
    return Single(t, TweenProperty::PositionX, endX, duration);
}
Tween TransformTweens::MoveY(Transform& t, float endY, float duration) {
    return Single(t, TweenProperty::PositionY, endY, duration);
}
Tween TransformTweens::LocalMove(Transform& t, Vector3 end, float duration) {
    return Vector(t, TweenProperty::LocalPosition, end, duration);
}
Tween TransformTweens::LocalMoveX(Transform& t, float endX, float duration) {
    return Single(t, TweenProperty::LocalPositionX, endX, duration);
}
Tween TransformTweens::LocalMoveY(Transform& t, float endY, float duration) {
    return Single(t, TweenProperty::LocalPositionY, endY, duration);
}
Tween TransformTweens::Scale(Transform& t, float end, float duration) {
    return Vector(t, TweenProperty::LocalScale, {end, end, end}, duration);
}
Tween TransformTweens::Scale(Transform& t, Vector3 end, float duration) {
    return Vector(t, TweenProperty::LocalScale, end, duration);
}
Tween TransformTweens::ScaleX(Transform& t, float endX, float duration) {
    return Single(t, TweenProperty::LocalScaleX, endX, duration);
}
Tween TransformTweens::ScaleY(Transform& t, float endY, float duration) {
    return Single(t, TweenProperty::LocalScaleY, endY, duration);
}

Tween TransformTweens::Rotate(Transform& t, float angle, float duration, RotateMode mode) {
    Tween tween = Single(t, TweenProperty::Rotation, angle, duration);
    // An empty handle has no record to write to. Setting the mode this late works because the
    // tween first advances in the next frame.
    if (tween.core()) tween.core()->rotateMode = mode;
    return tween;
}

Tween TransformTweens::LocalRotate(Transform& t, float angle, float duration, RotateMode mode) {
    Tween tween = Single(t, TweenProperty::LocalRotation, angle, duration);
    if (tween.core()) tween.core()->rotateMode = mode;
    return tween;
}

Tween TransformTweens::ShakeRotation(Transform& t, float duration, float strength, float vibrato, float randomness,
                                     bool fadeOut) {
    return Wave(t, TweenShape::Shake, duration, strength, vibrato, randomness, fadeOut, 0.0f);
}

Tween TransformTweens::ShakeRotation(Transform& t, float duration, Vector3 strength, float vibrato, float randomness,
                                     bool fadeOut) {
    // The float z picks the float overload, so this does not call itself. A strength of (20, 0, 0)
    // asks for a shake of 0 degrees.
    return ShakeRotation(t, duration, strength.z, vibrato, randomness, fadeOut);
}

// With the default vibrato and elasticity, a punch of 30 over 0.5 s has round(10 × 0.5) = 5
// swings: out to 30, then amplitudes of 22.5, 15 and 7.5, then home.
Tween TransformTweens::PunchRotation(Transform& t, float punch, float duration, float vibrato, float elasticity) {
    // Wave takes the duration before the strength, the reverse of this method; both are floats, so
    // a swap would compile unnoticed.
    return Wave(t, TweenShape::Punch, duration, punch, vibrato, 0.0f, false, elasticity);
}

Tween TransformTweens::PunchRotation(Transform& t, Vector3 punch, float duration, float vibrato, float elasticity) {
    return PunchRotation(t, punch.z, duration, vibrato, elasticity);
}

}  // namespace Engine
